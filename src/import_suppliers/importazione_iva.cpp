#include "import_suppliers/importazione_iva.h"

#include <algorithm>
#include <array>

namespace vatrel {
namespace {

/// Another user holds a row that the registration needs, or has just changed it.
bool Contesa(const Error& errore) {
    constexpr std::array numeri{errors::noCurrentRow,     errors::rowGone,
                                errors::rowChanged,       errors::saveLocked,
                                errors::invalidOperation, errors::databaseBusy};
    return std::ranges::find(numeri, errore.number()) != numeri.end();
}

} // namespace

bool ImportazioneIva::Registra(const DaRegistrare& registrazione, const Scrittura& scrivi) {
    std::string_view motivo = "senza numero di protocollo";
    for (int tentativi = 1;; ++tentativi) {
        Fase fase = Fase::Righe;
        try {
            SuRiga(registrazione.righe.prima);
            const Esito esito = Tenta(registrazione, scrivi, fase);
            if (esito != Esito::SenzaProtocollo)
                return esito == Esito::Registrata;
        } catch (const Error& errore) {
            if (Contesa(errore)) {
                if (Riprova(tentativi))
                    continue;
                motivo = "con tabella numeratore in uso";
            } else if (fase == Fase::Righe) {
                throw;
            } else {
                context().user.MsgErrfrm(ConPosizione(errore));
                if (fase == Fase::RigaContoIva)
                    context().user.msgCom({.psLabel = "Errore nella creazione riga iva"});
                if (fase != Fase::Protocollo)
                    motivo = "con errore nelle righe iva";
            }
        }
        SuRiga(registrazione.righe.prima);
        Rifiuta(registrazione.nome, motivo, registrazione.righe);
        return false;
    }
}

/// A function of its own, so that the transaction has ended before any box opens.
ImportazioneIva::Esito ImportazioneIva::Tenta(const DaRegistrare& registrazione,
                                              const Scrittura& scrivi, Fase& fase) {
    RegistrazioneAperta aperta{*this, registrazione.dataReg, std::string{registrazione.nome}};
    aperta.FinoARiga(registrazione.righe.ultima);
    for (int rigReg = 1; const int riga : registrazione.righeDettaglio)
        aperta.RigaDelFile(rigReg++, riga);
    const std::optional<ChiaveMovimento> chiave = scrivi(fase);
    if (!chiave)
        return Esito::SenzaProtocollo;
    fase = Fase::Righe;
    aperta.chiave = *chiave;
    return aperta.Conferma() ? Esito::Registrata : Esito::Rifiutata;
}

bool ImportazioneIva::Riprova(int tentativi) {
    constexpr int senzaChiedere = 5;
    return tentativi < senzaChiedere ||
           context().user.msgCom({.psLabel = "Tabella numeratore in uso: riprovo?",
                                  .psCom1 = "&Si",
                                  .pvCom2 = "&No"}) == 1;
}

} // namespace vatrel
