#include "footer/documento.h"

#include "platform/error.h"
#include "platform/text.h"

namespace vatrel::footer {

const DatiIva& CodiceIva::DatiVerificati() const {
    if (!inTabella && !manca())
        throw Error{0, "Codice IVA non presente in tabella: " + codice};
    return dati;
}

bool CodiceIva::manca() const {
    return IsVuoto(codice);
}

} // namespace vatrel::footer
