#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string_view>

namespace vatrel {

/// Imports a travel agency's journal. Sales, purchases and receipts get their VAT rows and a row on
/// the VAT account; purchases draw their protocol, and sales and receipts raise their register to
/// their own number. Customers and suppliers that the chart lacks are created.
///
/// The rows are written as the file gives them: nothing checks that they balance.
EsitoImportazione CaricaMovAgViaggi(Context& context, std::string_view file);

} // namespace vatrel
