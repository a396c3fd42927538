#pragma once

#include "context/context.h"
#include "import/importazione.h"

#include <string>

namespace vatrel {

/// A payroll file may hold several companies and months; one of each is imported.
struct RichiestaPaghe {
    std::string file;
    std::string azienda; ///< compared as a text: "1" is not "001"
    int anno = 0;
    int mese = 0;
};

/// Makes a registration of each run of records with the same causal and date. Records dated outside
/// the open years are refused, and so is a registration that the journal would refuse: unbalanced,
/// without causal or with a row on no account. The transfer takes over when a registration was
/// stored and none was refused.
EsitoImportazione CaricaMovPaghe(Context& context, const RichiestaPaghe& richiesta);

} // namespace vatrel
