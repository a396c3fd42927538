#include "frame/messaggi.h"

#include "desktop/guarded.h"
#include "platform/value.h"

namespace vatrel {

void SegnalaErrore(FormKit& kit, const Error& errore, std::string_view prima,
                   std::string_view dopo) {
    const std::string testo = errore.source().empty() ? errore.description() : errore.source();
    const std::string messaggio = concat(prima, TestoErrore(errore.number(), testo), dopo);
    try {
        kit.context.ggMenuClient.InviaComando("MsgBox", "Tutti", Value{messaggio});
    } catch (const Error&) {
        kit.context.user.MsgBox({.testo = messaggio, .icona = Icona::Esclamazione});
    }
    bestEffort([&] { kit.ScaricaFormConn(); });
}

} // namespace vatrel
