#pragma once

#include "context/context.h"
#include "journal/invoice_deductions.h"
#include "posting/documento.h"
#include "posting/movimento.h"
#include "posting/regime_iva.h"
#include "posting/tabelle.h"

#include <vector>

namespace vatrel::posting {

/// The movements that follow the main one, of those that the invoice calls for: gifts, advance,
/// discount, withholding tax and pension fund, automatic collection, commission rights.
std::vector<Movimento> MovimentiAccessori(const Context& context, Tabelle& tabelle,
                                          const Documento& documento, const RegimeIva& regime,
                                          AvvisiRitenuta& avvisi);

/// What those movements take off the customer of the footer's totals, the collection apart: the
/// gifts, advance, discount, withholding tax and fund that they book. The footer is the invoice's,
/// in either currency.
Currency DetrattoDalCliente(const Context& context, Tabelle& tabelle, const Documento& documento,
                            const Piede& piede);

/// One of those movements collects the invoice, so that the customer owes nothing.
bool IncassataSubito(const Context& context, Tabelle& tabelle, const Documento& documento);

} // namespace vatrel::posting
