#pragma once

#include "desktop/stampanti.h"
#include "formkit/form.h"
#include "printing/opzioni_stampa.h"

#include <string>

namespace vatrel {

/// Where the ini files keep a task's print options.
struct SezioneOpzSta {
    /// The section; when blank, the program's key, the form's osKeySec and the suffix.
    std::string chiave;
    std::string suffisso;
    /// The keys that are not taken from [Opzioni Stampa], each after a comma: ",FileName,StaVid".
    std::string nonComuni;
};

/// Fills each option from the task's section, else from [Opzioni Stampa], else leaves it. After one
/// bad value it tells the user and leaves them all. It also warns of a printer that is gone or is
/// another session's; a machine without any printer gets no such warning.
void IniOpzSta(VelkOpzioniStampa& opzioni, const Form& form, const SezioneOpzSta& sezione = {},
               const Stampanti& stampanti = StampantiDiSistema());

} // namespace vatrel
