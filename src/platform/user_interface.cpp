#include "platform/user_interface.h"

#include "platform/value.h"

#include <utility>

namespace vatrel {

void UserInterface::MsgErrfrm(const Error& errore, std::string_view prima, std::string_view dopo,
                              std::optional<std::string> titolo) {
    msgCom({.psLabel = concat(prima, TestoErrore(errore), dopo), .pvTitolo = std::move(titolo)});
}

void UserInterface::MsgErrore(const Error& errore, std::string_view prima, std::string_view dopo) {
    MsgBox({.testo = concat(prima, TestoErrore(errore), dopo), .icona = Icona::Esclamazione});
}

} // namespace vatrel
