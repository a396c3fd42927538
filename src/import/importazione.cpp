#include "import/importazione.h"

#include "import/nomi_file.h"
#include "journal/movement_check.h"
#include "services/fiscal_years.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace vatrel {

RegistrazioneAperta::RegistrazioneAperta(Importazione& importazione, Date dataReg, std::string nome)
    : importazione_{importazione}, transazione_{std::in_place, importazione.context()},
      nome_{std::move(nome)}, righe_{importazione.riga_, importazione.riga_}, dataReg_{dataReg} {}

bool RegistrazioneAperta::Conferma() {
    // The journal would refuse it after the transfer, when the file is long gone; so would a
    // registration half written because its lines were damaged.
    if (const auto difetto = journal::DifettoDelMovimento(importazione_.context(),
                                                          TabelleDi(Archivio::Lavoro), chiave)) {
        transazione_.reset();
        importazione_.Rifiuta(
            nome_, concat("rifiutata: ", difetto->motivo, ", ", difetto->totali()), righe_);
        importazione_.Passo(importazione_.fatti_, importazione_.totale_);
        return false;
    }

    // A failed commit must name the registration that is lost, not the line that ended it.
    const int corrente = std::exchange(importazione_.riga_, righe_.prima);
    transazione_->confirm();
    importazione_.riga_ = corrente;
    importazione_.ConservatoFinoA(righe_.ultima);
    importazione_.ultimaDataReg_ = std::max(importazione_.ultimaDataReg_, dataReg_);
    importazione_.Passo(importazione_.fatti_, importazione_.totale_);
    return true;
}

EsitoImportazione Importazione::Esegui() {
    esito_.msMsgNonTrasf = concat(CRLF, "Movimenti non trasferiti");
    Conclusione conclusione;
    try {
        conclusione = CaricaInAttesa();
    } catch (...) {
        avanzamento_.reset();
        file_.reset();
        // What was refused before the error is not among the registrations that stay.
        context_.user.MsgErrfrm(ConPosizione(Error::current()), {}, Conservato() + Rifiuti());
        return esito_;
    }
    MostraConclusione(conclusione);
    if (conclusione.trasferibile)
        esito_.dataTrasferimento = ultimaDataReg_;
    return esito_;
}

Importazione::Conclusione Importazione::CaricaInAttesa() {
    const BusyPointer attesa{context_.user};
    avanzamento_ = context_.user.NuovoAvanzamento();
    Conclusione conclusione = Carica();
    context_.ggDb.flush();
    avanzamento_->Termina();
    return conclusione;
}

void Importazione::MostraConclusione(const Conclusione& conclusione) {
    if (!conclusione.interrotta)
        esito_.msMsgNonTrasf = "Elaborazione terminata" + Rifiuti() + conclusione.avviso;
    if (!IsVuoto(conclusione.rapporto))
        context_.user.msgCom({.psLabel = conclusione.rapporto, .pbSuona = context_.gbSuonaMsg});
    context_.user.msgCom({.psLabel = esito_.msMsgNonTrasf});
}

std::string Importazione::ApriFile(std::string_view nome, std::string_view titolo,
                                   ContenutoFile contenuto) {
    avanzamento_->Avvia(titolo, "Caricamento movimenti");
    percorso_ = TrovaFile(nome);
    contenuto_ = contenuto;
    riga_ = righeLette_ = conservatoFino_ = 0;
    file_.emplace(percorso_);
    return percorso_;
}

std::optional<std::string_view> Importazione::LeggiRiga() {
    if (!file_)
        return std::nullopt;
    if (righeLette_ == std::numeric_limits<int>::max())
        throw overflowError();
    riga_ = ++righeLette_;
    const auto riga = file_->LeggiRiga();
    if (!riga) {
        file_.reset();
        riga_ = 0;
    }
    return riga;
}

/// The user who takes the stored registrations out of the file and loads it again must know where
/// they end: the one still open when the run stopped is not among them, whole as it may look.
std::string Importazione::Conservato() const {
    if (righeLette_ == 0) // the file could not be opened
        return {};
    const bool tabelle = contenuto_ == ContenutoFile::RigheTabelle;
    const std::string nullaDa =
        concat("dalla riga ", conservatoFino_ + 1, " nulla è stato importato",
               tabelle ? ", e nessuna registrazione" : "");
    if (conservatoFino_ == 0) {
        return concat(CRLF,
                      tabelle ? "Nessuna riga delle tabelle importata"
                              : "Nessuna registrazione importata",
                      ": ", nullaDa);
    }
    return concat(CRLF, tabelle ? "Righe delle tabelle importate" : "Registrazioni importate",
                  " fino alla riga ", conservatoFino_, "; ", nullaDa);
}

void Importazione::Passo(int fatti, int totale) {
    fatti_ = fatti;
    totale_ = totale;
    if (context_.ggDb.transactionDepth() > 0)
        return;
    if (totale > 0)
        avanzamento_->ImpostaTotale(totale);
    avanzamento_->Passo(fatti, "Caricamento movimenti in corso");
}

std::string Importazione::Posizione() const {
    return riga_ == 0 ? percorso_ : concat(percorso_, ", riga ", riga_);
}

Error Importazione::ConPosizione(const Error& errore) const {
    return {errore.number(), errore.description(),
            errore.source().empty() ? Posizione() : errore.source() + " - " + Posizione()};
}

std::string Importazione::Posizione(RigheFile righe) const {
    return righe.ultima <= righe.prima
               ? concat(percorso_, ", riga ", righe.prima)
               : concat(percorso_, ", righe ", righe.prima, "-", righe.ultima);
}

void Importazione::Rifiuta(std::string_view nome, std::string_view motivo, RigheFile righe) {
    AnnotaRifiuto(concat(nome, " ", motivo, " (", Posizione(righe), ")"));
}

void Importazione::AnnotaRifiuto(std::string_view motivo) {
    esito_.msMsgNonTrasf.append(CRLF).append(motivo);
    ++esito_.mlErrNonTrasf;
}

std::optional<int> AnnoDaDataReg(const Context& context, std::optional<Date> dataReg) {
    const EsercizioDellaData esercizio = ControllaDataEsercizio(context, dataReg);
    return esercizio.aperto() ? std::optional{esercizio.anno} : std::nullopt;
}

} // namespace vatrel
