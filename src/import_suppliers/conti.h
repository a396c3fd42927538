#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"

#include <string>

// The chart of accounts, as the imports of customers' and suppliers' documents use it.

namespace vatrel {

/// The account's kind; one that the chart lacks counts as a general account.
std::string DecTipoPart(Context& context, const CodiceConto& conto);

/// The account takes goods for resale, whose purchases share out the VAT of a retailer's receipts.
bool SoggettoAVentilazione(Context& context, const CodiceConto& conto);

/// What a file says of the holder of an account.
struct Anagrafica {
    std::string Descrizione;
    std::string Indirizzo;
    std::string CAP;
    std::string Localita;
    std::string Pr;
    std::string PartIva;
};

/// Makes sure that the account exists, and gives its RagRB. A new one takes its kind from the first
/// account of its mastro; in a mastro without accounts none is created, and the flag is empty.
/// An account that exists is never changed. The code is one that LeggiCodiceConto read from the
/// file, which refuses any that is not of the chart's form; a blank one names no account, and the
/// journal's check then undoes its registration with whatever was created for it.
std::string AddClieForn(Context& context, const CodiceConto& conto, const Anagrafica& anagrafica);

} // namespace vatrel
