#pragma once

#include "formkit/form.h"
#include "platform/date.h"

#include <optional>
#include <string>
#include <string_view>

// The colours and the checks of a form's fields. A field marked with the error colour keeps it,
// wherever the focus goes, until a check finds it good.

namespace vatrel {

/// Selects the whole text of the form's active control, if it has one.
void SelezionaTesto(Form& form);
void TxtGotFocus(Form& form, TextBox& campo);
void TxtLostFocus(Form& form, TextBox& campo);

struct EsitoData {
    std::optional<Date> data; ///< none for an empty field, and for one that is refused
    std::string messaggio;    ///< why it is refused

    bool valida() const { return messaggio.empty(); }
};

/// Reads the field as a date, and writes a good one back as "dd/mm/yyyy". Empty is good.
EsitoData ControllaDataCampo(TextBox& campo);

/// What is done about a date that is refused.
struct ControlloData {
    bool colora = true;
    bool fuoco = false;
    bool messaggio = false;
    std::optional<Colore> coloreBuono; ///< for a good date, in place of glColNormale
};

/// ControllaDataCampo, which also refuses a date before the user's gsDataMinima.
EsitoData ControllaData(Form& form, TextBox& campo, const ControlloData& controllo = {});

/// True when the field is empty, after telling the user.
bool ControllaObbligatorio(Form& form, TextBox& campo, std::string_view nome, bool fuoco = true);

/// The first field, in the tab order, that is marked as wrong and that the user can put right; null
/// when there is none.
TextBox* ControllaCampiForm(const Form& form);

enum class Intervallo { InOrdine, Rovesciato };

/// A range of dates is reversed only when both fields hold one and the first is the later.
Intervallo ControllaIntervallo(const TextBox& da, const TextBox& a);

/// Acts as if the key had been released in txt(index).
void SimulaKeyUp(Form& form, int index, int tasto);

/// The suite's programs write true as -1; no other number is.
constexpr bool VeroDaIntero(int valore) {
    return valore == -1;
}

/// The mask of a number with so many digits before the decimals: "#,###,##0.00".
std::string FormatoNumero(int cifre, int decimali, bool migliaia);

} // namespace vatrel
