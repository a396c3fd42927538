#pragma once

#include "desktop/pel_aiuto.h"
#include "formkit/form.h"

#include <optional>
#include <string_view>

// Look-up and decoding of the code in txt(index), whose description is lab(index).

namespace vatrel {

/// Opens the look-up, with the user's own columns after those asked for. Only F2 to F12 do, and the
/// negative keys of an automatic look-up.
EsitoRicerca ApriHelp(Form& form, int index, Ricerca ricerca);

/// Decodes a field that is being left and gives the code's row. For a code that does not exist the
/// look-up opens by itself, if the user has asked for that and the decoding is not `diretta`.
std::optional<Record> DecodCampo(Form& form, int index, const RichiestaDecod& richiesta,
                                 bool diretta = false);

/// The same for an account of one kind, which is first laid out.
std::optional<Record> DecodContoTxt(Form& form, int index, std::string_view tipoPartita,
                                    bool ricercaAutomatica = true);

/// Lays the account out and selects the text of the active control.
void FormattaContoTxt(Form& form, int index);

} // namespace vatrel
