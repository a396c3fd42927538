#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string_view>

namespace vatrel {

/// Imports the tables file that lies beside a movement file, then the movement file itself, each
/// registration raising its VAT register to its protocol; renames both files ".trasf" when every
/// registration is stored.
///
/// A registration that the journal would refuse, unbalanced, without causal or with a row on no
/// account, is refused whole and logged with its lines; the others are stored.
EsitoImportazione CaricaMovimenti(Context& context, std::string_view file);

} // namespace vatrel
