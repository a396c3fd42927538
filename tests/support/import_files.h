#pragma once

#include "support/company.h"

#include <map>
#include <string>
#include <vector>

// The lines of the files to import, and what the tests of every import ask of the work archive.

namespace vatrel::testing {

using Columns = std::map<std::size_t, std::string>;

/// A TAB-separated line from its columns that are not empty, with its line end. The second list
/// changes or adds to the first.
std::string columns(const Columns& filled, const Columns& changed = {});

/// The text with a TAB for each "|".
std::string tabs(std::string text);

/// Causals: "FV" and "NV" for sales and their credit notes, "FA" and "NA" for purchases, "CO" for
/// receipts, "TR" for a carrier's sales and "GC", in foreign currency, for anything else.
/// Sales and receipts put their VAT on 04-01-01, purchases on 01-02-01.
void addImportCausals(Desk& desk);

/// The accounts that the tests' files name, as the journal takes them only from the chart: the VAT
/// accounts of the causals above; the customers 02-01-01, 02-01-03 and 02-01-15; the general
/// accounts 05-01-01, 06-02-01, 04-03-01 and 04-01-07 to 04-01-09. Any that the chart has stays.
void addImportAccounts(Desk& desk);

/// Each registration of the work archive as "NumReg|detail rows|VAT rows".
Rows workArchive(Desk& desk);

/// What the box of a run that stored something, and then stopped or refused something, says after
/// it has named the lines stored.
inline const std::string reloadAdvice = "\r\nPrima di caricare di nuovo un file, toglierne le"
                                        " righe importate qui indicate e nessun'altra.";

} // namespace vatrel::testing
