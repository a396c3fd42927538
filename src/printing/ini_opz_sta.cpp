#include "printing/ini_opz_sta.h"

#include "context/ini.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <algorithm>
#include <regex>

namespace vatrel {
namespace {

DestinazioneStampa InDestinazione(std::string_view testo) {
    const int numero = InIntero(testo);
    if (numero < 0 || numero > static_cast<int>(DestinazioneStampa::File))
        throw typeMismatchError(testo);
    return static_cast<DestinazioneStampa>(numero);
}

/// The options with what the ini files say of them. A bad value raises.
VelkOpzioniStampa LeggiOpzioni(VelkOpzioniStampa opzioni, const Form& form,
                               const SezioneOpzSta& sezione) {
    const Context& context = form.context();
    const std::string propria = IsVuoto(sezione.chiave)
                                    ? context.gsKeyPrgPrim + form.osKeySec + sezione.suffisso
                                    : sezione.chiave;
    const auto leggi = [&](const std::string& chiave) {
        auto valore = LeggiIni(context, propria, chiave);
        if (!valore && !containsText(sezione.nonComuni, "," + chiave))
            valore = LeggiIni(context, "Opzioni Stampa", chiave);
        return valore;
    };

    if (const auto valore = leggi("StaVid"))
        opzioni.StaVid = InDestinazione(*valore);
    if (const auto valore = leggi("ForzaVert"))
        opzioni.ForzaVert = InIntero(*valore) != 0;
    for (const auto& [chiave, opzione] : {std::pair{"NomeStampante", &opzioni.NomeStampante},
                                          {"NomePorta", &opzioni.NomePorta},
                                          {"FileForm", &opzioni.FileForm},
                                          {"FileName", &opzioni.FileName},
                                          {"PathDefault", &opzioni.PathDefault},
                                          {"SepCampi", &opzioni.SepCampi}})
        *opzione = leggi(chiave).value_or(*opzione);
    return opzioni;
}

/// A terminal server ends the names of the printers that a session brings along with its number:
/// "Laser (da PC7) nella sessione 3", "Laser (redirected 3)".
bool DiAltraSessione(const std::string& stampante, int sessione) {
    static const std::regex numeroFinale{R"((?:sessione?|redirected|reindirizzat[ao]) (\d+)\)?$)",
                                         std::regex::icase};
    std::smatch trovato;
    // Only the end of the name matters, and the ini may hold one of any length.
    const std::string fine = right(stampante, 32);
    return sessione != 0 && std::regex_search(fine, trovato, numeroFinale) &&
           ProvaInLong(trovato.str(1)) != sessione;
}

void ControllaStampanti(UserInterface& user, VelkOpzioniStampa& opzioni,
                        const Stampanti& stampanti) {
    if (stampanti.installate.empty())
        return;

    const std::string& predefinita = stampanti.predefinita;
    if (std::ranges::none_of(stampanti.installate,
                             [&](const std::string& nome) { return sameText(nome, predefinita); }))
        user.msgCom({.psLabel = "Stampante di default non disponibile"});
    else if (DiAltraSessione(predefinita, stampanti.sessione))
        user.msgCom({.psLabel = "Stampante di default di altra sessione (" + predefinita + ")"});

    if (DiAltraSessione(opzioni.NomeStampante, stampanti.sessione)) {
        user.msgCom({.psLabel = "La stampante (" + opzioni.NomeStampante +
                                ") predefinita appartiene ad un'altra sessione"});
        // It stands on somebody else's desk.
        opzioni.NomeStampante.clear();
        opzioni.NomePorta.clear();
    }
}

} // namespace

void IniOpzSta(VelkOpzioniStampa& opzioni, const Form& form, const SezioneOpzSta& sezione,
               const Stampanti& stampanti) {
    UserInterface& user = form.context().user;
    try {
        opzioni = LeggiOpzioni(opzioni, form, sezione);
    } catch (const Error&) {
        user.msgCom(
            {.psLabel = concat("(IniOpzSta) Problemi nei parametri ", CRLF,
                               "nel file di inizializzazione. ", CRLF, "Uso i valori di default"),
             .pvTitolo = "Errore file ini"});
    }
    ControllaStampanti(user, opzioni, stampanti);
}

} // namespace vatrel
