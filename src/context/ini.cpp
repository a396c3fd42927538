#include "context/ini.h"

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace vatrel {
namespace {

/// The file that holds the key, else the one that takes new keys.
std::optional<std::string> FileDaScrivere(const Context& context, const ScritturaIni& richiesta) {
    if (richiesta.file)
        return richiesta.file;
    if (LeggiIniFile(richiesta.sezione, richiesta.chiave, context.gsFileIni))
        return context.gsFileIni;

    const std::string& parametri = context.gsFileParametri;
    const bool distinto = !parametri.empty() && !sameText(parametri, context.gsFileIni);
    if (distinto && LeggiIniFile(richiesta.sezione, richiesta.chiave, parametri))
        return parametri;
    if (!richiesta.crea)
        return std::nullopt;
    const bool neiParametri = richiesta.fileNuovaChiave == ScritturaIni::FileNuovaChiave::Parametri;
    return distinto && neiParametri ? parametri : context.gsFileIni;
}

bool Applica(const ScritturaIni& richiesta, const std::string& file) {
    switch (richiesta.azione) {
    case ScritturaIni::Azione::CancellaSezione:
        return CancellaSezioneIni(richiesta.sezione, file);
    case ScritturaIni::Azione::CancellaChiave:
        return CancellaChiaveIni(richiesta.sezione, richiesta.chiave, file);
    case ScritturaIni::Azione::Scrivi:
        break;
    }
    return ScriviIniFile(richiesta.sezione, richiesta.chiave, richiesta.valore, file);
}

} // namespace

std::optional<std::string> LeggiIni(const Context& context, std::string_view sezione,
                                    std::string_view chiave) {
    return LeggiIniDueFile(sezione, chiave, context.gsFileIni, context.gsFileParametri);
}

bool ScriviIni(const Context& context, const ScritturaIni& richiesta) {
    const auto fallita = [&](std::string_view quando) {
        if (richiesta.messaggi)
            context.user.MsgBox({concat("Aggiornamento del valore : ", richiesta.valore, CRLF,
                                        "nella sezione : ", richiesta.sezione, CRLF, "parametro : ",
                                        richiesta.chiave, CRLF, "NON RIUSCITO.", CRLF, quando)});
        return false;
    };

    const auto file = FileDaScrivere(context, richiesta);
    if (!file)
        return fallita("durante la ricerca");
    try {
        return Applica(richiesta, *file) || fallita("durante l' aggiornamento(1)");
    } catch (const Error&) {
        return fallita("durante l' aggiornamento(2)");
    }
}

std::string PercorsoDaIni(const Context& context, std::string_view nomeFile,
                          const ChiaviPercorso& chiavi) {
    return CompletaPercorso(
        nomeFile, LeggiIni(context, chiavi.sezioneDrive, chiavi.chiaveDrive).value_or(""),
        LeggiIni(context, chiavi.sezioneCartella, chiavi.chiaveCartella).value_or(""));
}

} // namespace vatrel
