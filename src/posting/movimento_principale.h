#pragma once

#include "context/context.h"
#include "posting/documento.h"
#include "posting/movimento.h"
#include "posting/regime_iva.h"

namespace vatrel::posting {

/// The invoice's total on the customer, against its revenues and its VAT, with the lines of the
/// VAT register.
Movimento MovimentoPrincipale(const Context& context, const Documento& documento,
                              const RegimeIva& regime);

/// The document that the main movement is booked under: the invoice's own or, where the user has
/// asked for it, the one that a variation note corrects.
RifDocumento DocumentoRegistrato(const Documento& documento);

} // namespace vatrel::posting
