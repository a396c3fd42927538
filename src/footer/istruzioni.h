#pragma once

#include "context/context.h"
#include "footer/calc_piede_fat.h"
#include "footer/documento.h"

#include <string>

// The statements that read a document. Each takes the year and the reference number. A table that
// the catalogue does not know raises.

namespace vatrel::footer {

/// A field that this kind of header does not have is selected as NULL. The caller's columns, if
/// any, follow the footer's.
std::string SqlTestata(Context& context, const ArchivioDocumenti& archivio,
                       std::string_view altriCampi = {});

/// In the order of the rows.
std::string SqlDettagli(Context& context, const ArchivioDocumenti& archivio,
                        const Impostazioni& impostazioni);

/// In the order of the rows.
std::string SqlSpese(Context& context, const ArchivioDocumenti& archivio);

/// The one row of the stamp-duty table; it takes no values.
std::string SqlBolli();

} // namespace vatrel::footer
