#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string_view>

namespace vatrel {

/// Imports a travel agency's journal. Sales, purchases and receipts get their VAT rows and a row on
/// the VAT account; purchases draw their protocol, and sales and receipts raise their register to
/// their own number. Customers and suppliers that the chart lacks are created.
///
/// A registration with a line without its number, or dated outside the open years, is refused
/// before anything of it is written; one that the journal would refuse, unbalanced, without causal
/// or with a row on no account, is undone. Either is logged with its lines, and the run goes on.
EsitoImportazione CaricaMovAgViaggi(Context& context, std::string_view file);

} // namespace vatrel
