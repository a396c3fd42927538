#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"

#include <optional>
#include <string>
#include <string_view>

// The settings that the menu holds: company parameters, global variables and personal values.

namespace vatrel {

/// Loads the company's and the user's settings into the context, all but the decimals of the
/// currencies, which are in the company's books.
void CaricaImpostazioni(Context& context);

struct ChiavePersonale {
    std::string_view sezione;
    std::string_view chiave;
};

/// The user's own value, or that of the alternative key; no value when neither was ever set.
/// The empty text is a value like any other.
std::optional<std::string> CercaParPersonale(const Context& context, ChiavePersonale chiave,
                                             std::optional<ChiavePersonale> alternativa = {});

/// The user's own value, or the default when it was never set.
std::string LeggiParPersonale(const Context& context, std::string_view sezione,
                              std::string_view chiave, std::string_view predefinito = {});

/// A company parameter ("Fat.ContFatt") or a global variable ("DescAzie"); "" when it is not set.
std::string LeggiVarGlob(const Context& context, std::string_view nome);
void ScriviVarGlob(const Context& context, const std::string& nome, const std::string& valore);

/// One of the company's standing accounts: "IvaVen" is "CauCon.GruppoIvaVen", "CauCon.MastroIvaVen"
/// and "CauCon.ContoIvaVen".
CodiceConto LeggiContoCauCon(const Context& context, std::string_view nome);

std::string PiattaformaOS(const Context& context);

} // namespace vatrel
