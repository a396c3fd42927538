#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string_view>

namespace vatrel {

/// Imports the tables file that lies beside a movement file, then the movement file itself, each
/// registration raising its VAT register to its protocol; renames both files ".trasf".
///
/// The exporting program answers for its data: neither year, causal, account nor balance is
/// checked.
EsitoImportazione CaricaMovimenti(Context& context, std::string_view file);

} // namespace vatrel
