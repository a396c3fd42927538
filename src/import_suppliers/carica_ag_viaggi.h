#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string_view>

namespace vatrel {

/// Imports a travel agency's journal. Sales, purchases and receipts get their VAT rows and a row on
/// the VAT account; purchases draw their protocol, and sales and receipts raise their register to
/// their own number. Customers and suppliers that the chart lacks are created.
///
/// A registration that the file does not give whole, a line without its number, a date outside the
/// open years, a causal or an account left out, is refused before anything of it is written; one
/// that the journal would refuse, such as one that does not balance, is undone. Either is logged
/// with its lines, and the run goes on.
EsitoImportazione CaricaMovAgViaggi(Context& context, std::string_view file);

} // namespace vatrel
