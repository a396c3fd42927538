#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string_view>

namespace vatrel {

/// Imports the tables file that lies beside a movement file, then the movement file itself; raises
/// the VAT registers to the protocols imported, and renames both files ".trasf".
///
/// The exporting program answers for its data: neither year, causal, account nor balance is
/// checked.
EsitoImportazione CaricaMovimenti(Context& context, std::string_view file);

} // namespace vatrel
