#pragma once

#include "formkit/form.h"

// The suite's keyboard conventions.

namespace vatrel {

struct OpzioniTasti {
    bool invioSempre = false; ///< Enter moves on even from a grid
    bool multiLinea = true;   ///< Enter may make a new line in a multi-line box
};

/// F1, the user's text macros on Ctrl, find and replace on Ctrl+Alt, and Enter to the next field.
/// True when it took the key.
bool GestTastiForm(Form& form, Tasto tasto, OpzioniTasti opzioni = {});

/// The suite's toolbars come next for a key. No form of this program switches one on, and with its
/// bars off a form takes no key.
inline bool TastiBarreComandi(const Form& /*form*/, Tasto /*tasto*/) {
    return false;
}

/// The character to type: none (0) for Enter and Esc, and a comma for the keypad's point when the
/// user has asked for that.
char16_t FiltraTasto(const FormKit& kit, char16_t carattere);

enum class Direzione { Indietro = -1, Avanti = 1 };

/// Gives the focus to the next tab stop that takes it, round the form's end; false when none does.
bool SpostaFuoco(Form& form, Direzione direzione);

} // namespace vatrel
