#include "import/importazione.h"

#include "import/nomi_file.h"
#include "journal/movement_check.h"
#include "services/fiscal_years.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <utility>

namespace vatrel {
namespace {

/// The check names a row by its number in the movement, while the user has the file: a row that
/// came from a line of it is named by that line, any other as the movement's own.
std::string NelFile(const journal::Difetto& difetto, const std::map<int, int>& righeDelFile,
                    const std::map<int, int>& righeIvaDelFile) {
    std::vector<std::string> parti;
    for (const journal::Motivo& motivo : difetto.motivi) {
        const std::map<int, int>& righe = motivo.iva ? righeIvaDelFile : righeDelFile;
        const auto trovata = righe.find(motivo.riga);
        if (motivo.riga == 0)
            parti.push_back(motivo.testo);
        else if (trovata == righe.end())
            parti.push_back(concat(motivo.iva ? "riga IVA " : "riga ", motivo.riga,
                                   " del movimento ", motivo.testo));
        else
            parti.push_back(concat("riga ", trovata->second, " del file ", motivo.testo));
    }
    return join(parti, ", ");
}

/// In order, each line once: those that touch or overlap are one range.
std::vector<RigheFile> Unite(std::vector<RigheFile> righe) {
    std::ranges::sort(righe, {}, &RigheFile::prima);
    std::vector<RigheFile> unite;
    for (RigheFile intervallo : righe) {
        intervallo.ultima = std::max(intervallo.prima, intervallo.ultima);
        if (!unite.empty() && intervallo.prima <= unite.back().ultima + 1)
            unite.back().ultima = std::max(unite.back().ultima, intervallo.ultima);
        else
            unite.push_back(intervallo);
    }
    return unite;
}

/// The lines of `righe`, united, that lie within `entro`.
std::vector<RigheFile> Entro(const std::vector<RigheFile>& righe, RigheFile entro) {
    std::vector<RigheFile> dentro;
    for (const RigheFile& intervallo : righe) {
        const RigheFile parte{std::max(intervallo.prima, entro.prima),
                              std::min(intervallo.ultima, entro.ultima)};
        if (parte.prima <= parte.ultima)
            dentro.push_back(parte);
    }
    return dentro;
}

/// The lines of `righe` that `togliere` does not hold; both united.
std::vector<RigheFile> Meno(const std::vector<RigheFile>& righe,
                            const std::vector<RigheFile>& togliere) {
    std::vector<RigheFile> resto;
    for (const RigheFile& intervallo : righe) {
        long long da = intervallo.prima;
        for (const RigheFile& tolte : togliere) {
            if (tolte.ultima < da || tolte.prima > intervallo.ultima)
                continue;
            if (tolte.prima > da)
                resto.push_back({static_cast<int>(da), tolte.prima - 1});
            da = static_cast<long long>(tolte.ultima) + 1;
        }
        if (da <= intervallo.ultima)
            resto.push_back({static_cast<int>(da), intervallo.ultima});
    }
    return resto;
}

/// "riga 3" or "righe 3-4, 7"; the lines united.
std::string Righe(const std::vector<RigheFile>& righe) {
    std::vector<std::string> elenco;
    elenco.reserve(righe.size());
    for (const RigheFile& intervallo : righe) {
        elenco.push_back(intervallo.prima == intervallo.ultima
                             ? concat(intervallo.prima)
                             : concat(intervallo.prima, "-", intervallo.ultima));
    }
    const bool una = righe.size() == 1 && righe.front().prima == righe.front().ultima;
    return concat(una ? "riga " : "righe ", join(elenco, ", "));
}

/// ", tranne la riga 3", ", tranne le righe 3-4, 7"; empty when there are none.
std::string Tranne(const std::vector<RigheFile>& escluse) {
    if (escluse.empty())
        return {};
    const std::string righe = Righe(escluse);
    return concat(", tranne ", righe.starts_with("riga") ? "la " : "le ", righe);
}

} // namespace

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
            nome_,
            concat("rifiutata: ", NelFile(*difetto, righeDelFile_, righeIvaDelFile_), ", ",
                   difetto->totali()),
            righe_);
        importazione_.Passo(importazione_.fatti_, importazione_.totale_);
        return false;
    }

    // A failed commit must name the registration that is lost, not the line that ended it.
    const int corrente = std::exchange(importazione_.riga_, righe_.prima);
    transazione_->confirm();
    importazione_.riga_ = corrente;
    importazione_.Conservate(righe_);
    importazione_.ultimaDataReg_ = std::max(importazione_.ultimaDataReg_, dataReg_);
    importazione_.Passo(importazione_.fatti_, importazione_.totale_);
    return true;
}

std::string FileDellaCorsa::Frase() const {
    const bool tabelle = contenuto == ContenutoFile::RigheTabelle;
    const std::string nome =
        concat("File ", std::filesystem::path{percorso}.filename().string(), ": ");
    const char* nessuno =
        tabelle ? "nessun dato delle tabelle importato" : "nessuna registrazione importata";
    if (!aperto)
        return concat(nome, "non letto, ", nessuno);
    if (finito && ultimaConTesto == 0)
        return {};
    // Another run's lines are neither stored nor excepted: they are named with why.
    std::vector<RigheFile> altrui;
    std::string perAltri;
    for (const Tralasciate& perUnaRagione : tralasciate) {
        altrui.insert(altrui.end(), perUnaRagione.righe.begin(), perUnaRagione.righe.end());
        perAltri += concat("; ", Righe(Unite(perUnaRagione.righe)), " ", perUnaRagione.perche);
    }
    altrui = Unite(std::move(altrui));
    if (conservate.prima == 0)
        return nome + nessuno + perAltri;

    const std::string importate = Righe(Meno({conservate}, altrui));
    return concat(nome, tabelle ? "dati delle tabelle importati " : "registrazioni importate ",
                  importate.starts_with("riga") ? "dalla " : "dalle ", importate,
                  Tranne(Meno(Entro(Unite(escluse), conservate), altrui)),
                  finito && conservate.ultima >= ultimaPerLaCorsa
                      ? ""
                      : concat("; dalla riga ", conservate.ultima + 1, " nulla è stato importato"),
                  perAltri);
}

EsitoImportazione Importazione::Esegui() {
    esito_.msMsgNonTrasf = concat(CRLF, "Movimenti non trasferiti");
    Conclusione conclusione;
    try {
        conclusione = CaricaInAttesa();
    } catch (...) {
        const Error errore = ConPosizione(Error::current());
        avanzamento_.reset();
        file_.reset();
        MostraRapporto();
        // What was refused before the error is not among the registrations that stay.
        context_.user.MsgErrfrm(errore, {}, Raggiunto() + Rifiuti());
        return esito_;
    }
    MostraConclusione(conclusione);
    return esito_;
}

Importazione::Conclusione Importazione::CaricaInAttesa() {
    const BusyPointer attesa{context_.user};
    avanzamento_ = context_.user.NuovoAvanzamento();
    Conclusione conclusione = Carica();
    context_.ggDb.flush();
    const std::optional<Date> data =
        conclusione.trasferibile ? std::optional{DataDaTrasferire()} : std::nullopt;
    avanzamento_->Termina();
    esito_.dataTrasferimento = data;
    return conclusione;
}

/// A run that stopped leaves what it stored in the work archive, and one of the rest of the file
/// would not reach it: the transfer goes up to the latest registration that waits there outside
/// any invoice. Those of an invoice are the posting's, and the user moves them up to a date of
/// their own.
/// The date is read as the journal reads it: SQL finds the latest of those that it compares as
/// dates, and any other form that another program stored is read here, one by one, so that none
/// sorts wrong and none that cannot be read stops the run.
Date Importazione::DataDaTrasferire() const {
    const std::string confrontabile = journal::SqlDataConfrontabile("DataReg");
    constexpr std::string_view fuoriFattura =
        "SELECT DataReg, Anno, NumReg FROM MovPnTesFatt WHERE DataReg IS NOT NULL AND NumReg > 0"
        " AND COALESCE(NumRifFat, 0) = 0 AND ";
    Date ultima = ultimaDataReg_;
    const auto considera = [&](const TabrixRecordset& testate) {
        for (const Record& testata : testate)
            ultima = std::max(ultima, journal::DataDellaRegistrazione(testata).value_or(Date{}));
    };
    considera(context_.ggDb.ApriRs(
        concat(fuoriFattura, confrontabile, " ORDER BY DataReg DESC, Anno, NumReg LIMIT 1")));
    considera(context_.ggDb.ApriRs(concat(fuoriFattura, "NOT ", confrontabile)));
    return ultima;
}

void Importazione::MostraConclusione(const Conclusione& conclusione) {
    MostraRapporto();
    // What the run did not take whole is loaded again, and the user must know from which lines.
    const std::string raggiunto =
        conclusione.interrotta || tralasciate_ || !SenzaRifiuti() ? Raggiunto() : "";
    if (conclusione.interrotta) {
        context_.user.msgCom({.psLabel = "Caricamento interrotto" + raggiunto + Rifiuti()});
        return;
    }
    esito_.msMsgNonTrasf = "Elaborazione terminata" + raggiunto + Rifiuti() + conclusione.avviso;
    context_.user.msgCom({.psLabel = esito_.msMsgNonTrasf});
}

void Importazione::MostraRapporto() {
    if (!IsVuoto(rapporto_))
        context_.user.msgCom({.psLabel = rapporto_, .pbSuona = context_.gbSuonaMsg});
}

void Importazione::FileSeguente(std::string_view nome, ContenutoFile contenuto) {
    files_.push_back({.percorso = TrovaFile(nome), .contenuto = contenuto});
}

std::string Importazione::ApriFile(std::string_view nome, std::string_view titolo,
                                   ContenutoFile contenuto) {
    avanzamento_->Avvia(titolo, "Caricamento movimenti");
    percorso_ = TrovaFile(nome);
    const auto annunciato = std::ranges::find_if(files_, [&](const FileDellaCorsa& file) {
        return !file.aperto && file.percorso == percorso_;
    });
    corrente_ = static_cast<std::size_t>(annunciato - files_.begin());
    if (annunciato == files_.end())
        files_.push_back({.percorso = percorso_, .contenuto = contenuto});
    riga_ = righeLette_ = 0;
    file_.emplace(percorso_);
    FileAperto().aperto = true;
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
        FileAperto().finito = true;
    } else if (!IsVuoto(*riga)) {
        FileDellaCorsa& file = FileAperto();
        file.ultimaConTesto = riga_;
        perLaCorsaPrima_ = std::exchange(file.ultimaPerLaCorsa, riga_);
    }
    return riga;
}

FileDellaCorsa& Importazione::FileAperto() {
    return files_.at(corrente_);
}

void Importazione::Conservate(RigheFile righe) {
    RigheFile& conservate = FileAperto().conservate;
    conservate = {conservate.prima == 0 ? righe.prima : std::min(conservate.prima, righe.prima),
                  std::max({conservate.ultima, righe.prima, righe.ultima})};
}

void Importazione::Escluse(RigheFile righe) {
    FileDellaCorsa& file = FileAperto();
    file.escluse.push_back(righe);
    tralasciate_ = true;
    rifiutataTabella_ = rifiutataTabella_ || file.contenuto == ContenutoFile::RigheTabelle;
}

void Importazione::Tralascia(std::string_view perche) {
    FileDellaCorsa& file = FileAperto();
    auto stesse = std::ranges::find(file.tralasciate, perche, &Tralasciate::perche);
    if (stesse == file.tralasciate.end())
        stesse = file.tralasciate.insert(stesse, {.perche = std::string{perche}});
    stesse->righe.push_back({riga_, riga_});
    if (file.ultimaPerLaCorsa == riga_)
        file.ultimaPerLaCorsa = perLaCorsaPrima_;
    tralasciate_ = true;
}

bool Importazione::ConTralasciate() const {
    return std::ranges::any_of(
        files_, [](const FileDellaCorsa& file) { return !file.tralasciate.empty(); });
}

void Importazione::Premessa(RigheFile righe) {
    FileAperto().escluse.push_back(righe);
}

/// Of every file that the run came to, which lines are stored: the user who loads a file again
/// takes those out of it, and no other, or a registration is lost or doubled.
std::string Importazione::Raggiunto() const {
    const auto letto = [](const FileDellaCorsa& file) { return file.ultimaConTesto > 0; };
    if (std::ranges::none_of(files_, letto)) // nothing was read, so nothing can be stored
        return {};
    std::string testo;
    for (const FileDellaCorsa& file : files_) {
        if (const std::string frase = file.Frase(); !frase.empty())
            testo += CRLF + frase;
    }
    const auto conservato = [](const FileDellaCorsa& file) { return file.conservate.prima > 0; };
    if (std::ranges::any_of(files_, conservato))
        testo += concat(CRLF, "Prima di caricare di nuovo un file, toglierne le righe importate qui"
                              " indicate e nessun'altra.");
    return testo;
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
    AnnotaRifiuto(concat(nome, " ", motivo, " (", Posizione(righe), ")"), righe);
}

void Importazione::AnnotaRifiuto(std::string_view motivo, std::optional<RigheFile> righe) {
    esito_.msMsgNonTrasf.append(CRLF).append(motivo);
    ++esito_.mlErrNonTrasf;
    if (righe)
        Escluse(*righe);
}

std::optional<int> AnnoDaDataReg(const Context& context, std::optional<Date> dataReg) {
    const EsercizioDellaData esercizio = ControllaDataEsercizio(context, dataReg);
    return esercizio.aperto() ? std::optional{esercizio.anno} : std::nullopt;
}

} // namespace vatrel
