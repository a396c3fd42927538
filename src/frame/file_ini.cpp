#include "frame/file_ini.h"

#include "formkit/qt_user_interface.h"
#include "platform/command_line.h"
#include "platform/conversions.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/value.h"

#include <QCoreApplication>
#include <QDir>

namespace vatrel {
namespace {

constexpr std::string_view parametriGenerali = "Parametri Generali";
constexpr std::string_view daCorreggere =
    "o con informazioni non corrette.\nCorreggere e rieseguire il programma.";

std::optional<std::string> VoceListaIni(const Context& context, int numero) {
    return LeggiIniFile("Lista File Ini", concat("OrdIniDBase", numero), context.gsFileIni);
}

/// The entry of the list that the user picks; 0 for none.
int ChiediNumeroIni(const Context& context) {
    const auto scritto = LeggiIniFile(parametriGenerali, "NumIni", context.gsFileIni);
    const int numIni = ProvaInIntero(scritto.value_or("")).value_or(0);
    if (numIni < 1)
        return 0;

    std::string domanda = concat("Numero di ini scelto", CRLF, "(da 0 a  ", numIni, ")");
    for (int i = 1; i <= numIni; ++i)
        domanda += concat(CRLF, " ", i, " -> ", VoceListaIni(context, i));
    const std::string risposta =
        InputBox({.domanda = domanda, .predefinito = "0", .titolo = "Scelta dell'INI"});
    return ProvaInIntero(risposta).value_or(0);
}

} // namespace

std::optional<std::string> CercaFileIni(const RicercaIni& ricerca) {
    const std::string& nome = ricerca.psNomeIni;
    const auto nellaCartella = [&](const std::string& cartella) {
        return IsVuoto(cartella) ? std::string{} : cartella + nome;
    };
    const std::string programma = QCoreApplication::applicationDirPath().toStdString();

    for (const std::string& candidato : {
             ValoreOpzione(ricerca.rigaComando, "I"),
             LeggiIniFile("Setup", "IniPrincipale", ricerca.psIniInstallazione).value_or(""),
             nellaCartella(ricerca.psCartella1),
             nellaCartella(ricerca.psCartella2),
             nellaCartella(CartellaPredefinita() + "/"),
             nellaCartella(programma + "/main/"),
             nellaCartella(QDir::currentPath().toStdString() + "/"),
             nellaCartella(programma + "/"),
         }) {
        if (!IsVuoto(candidato) && EsisteFile(candidato))
            return nativePath(candidato);
    }
    return std::nullopt;
}

bool ScegliFileParametri(Context& context) {
    const int numero = ChiediNumeroIni(context);
    if (numero < 0)
        return true;

    auto file = numero > 0 ? VoceListaIni(context, numero) : std::nullopt;
    if (!file)
        file = LeggiIniFile(parametriGenerali, "OrdIniDBase", context.gsFileIni);
    if (!file) {
        context.user.MsgBox(
            {.testo = concat("File di inizializzazione non trovato\n", daCorreggere),
             .icona = Icona::Stop});
        return false;
    }
    context.gsFileParametri = *file;
    return true;
}

void MsgIniNonCorretto(Context& context) {
    context.user.MsgBox({.testo = concat("File di inizializzazioni: \n", context.gsFileIni,
                                         "\n non trovato  ", daCorreggere),
                         .icona = Icona::Stop});
}

} // namespace vatrel
