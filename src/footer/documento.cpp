#include "footer/documento.h"

#include "platform/text.h"

namespace vatrel::footer {

bool CodiceIva::manca() const {
    return IsVuoto(codice);
}

} // namespace vatrel::footer
