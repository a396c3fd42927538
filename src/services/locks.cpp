#include "services/locks.h"

#include "platform/text.h"

#include <array>
#include <utility>

namespace vatrel {
namespace {

/// The section of the suite's unlock utility that releases the locks of a job.
std::string_view SezioneDiSblocco(std::string_view gestione) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> sezioni{{
        {"M", "Movimenti Interrotti"},
        {"D", "DDT Interrotti"},
        {"F", "Fatture Interrotte"},
        {"O", "Ordini Vendita Interrotti"},
        {"A", "Ordini Acquisto Interrotti"},
        {"P", "Preventivi Interrotti"},
        {"E", "Evasione Ddt in fattura: Interrotta"},
        {"0", "Evasione Ddt in fattura: Interrotta"},
        {"1", "Ripristino Ddt da stampa: Interrotto"},
        {"C", "Prima Nota Interrotti"},
    }};
    for (const auto& [codice, sezione] : sezioni)
        if (sameText(codice, gestione))
            return sezione;
    return {};
}

/// The job that left a lock, as a box names it.
std::string_view LavoroInterrotto(std::string_view gestione) {
    if (sameText(gestione, GestioneLock::contabilizzazione))
        return "una contabilizzazione interrotta";
    if (sameText(gestione, GestioneLock::ripristino))
        return "un reintegro interrotto";
    if (sameText(gestione, GestioneLock::trasferimento))
        return "un trasferimento interrotto";
    return "un'elaborazione interrotta";
}

/// Whether the record meets the condition now.
bool Soddisfatta(TabrixDatabase& db, const CondizioneLock& condizione) {
    return !db.ApriRs("SELECT 1 AS Soddisfatta WHERE " + condizione.sql,
                      std::span<const Value>{condizione.valori})
                .Vuoto();
}

void SpiegaRifiuto(UserInterface& user, const RichiestaLock& richiesta,
                   const TentativoLock& tentativo) {
    constexpr std::string_view impossibile = "Impossibile effettuare variazioni";
    if (tentativo.esito == EsitoLock::InUso) {
        user.msgCom(
            {.psLabel = concat(trim(richiesta.psOggetto), " (anno: ", richiesta.chiave.anno,
                               " - Num.: ", richiesta.chiave.numReg, ") è in uso da:", CRLF,
                               tentativo.detentore.nome(), CRLF, impossibile, CRLF,
                               "Se nessuno lo sta usando sbloccare con l'utility: ", CRLF,
                               "Gestione ", SezioneDiSblocco(tentativo.detentore.gestione))});
    } else if (tentativo.esito == EsitoLock::Conflitto) {
        user.MsgBox({.testo = concat(trim(richiesta.psOggetto), " è in uso", CRLF, impossibile),
                     .icona = Icona::Stop});
    } else if (tentativo.errore) {
        user.MsgErrore(*tentativo.errore);
    }
}

void AggiungiErroreLock(ErrorLog& errori, const RichiestaLock& richiesta, const Error& errore) {
    errori.add(errore.number(),
               concat(trim(richiesta.psOggetto), " n.rif ", richiesta.chiave.numReg, " anno ",
                      richiesta.chiave.anno, " errore nel loccaggio: ", errore.description()));
}

} // namespace

std::string NomeDelRecord(const RichiestaLock& richiesta) {
    const ChiaveLock& chiave = richiesta.chiave;
    const std::string numero = IsVuoto(richiesta.psNumero)
                                   ? concat(sameText(chiave.tipo, TipoLock::fattura) ? "rif." : "",
                                            chiave.anno, "/", chiave.numReg)
                                   : trim(richiesta.psNumero);
    return concat(trim(richiesta.psOggetto), " ", numero);
}

std::string InUsoDa(const RichiestaLock& richiesta, const TentativoLock& tentativo) {
    const std::string nome = tentativo.detentore.nome();
    if (tentativo.esito != EsitoLock::StessoUtente)
        return concat(NomeDelRecord(richiesta), " in uso da ", nome);
    // Locks never expire, so the user's own row is most often what a run of the user's that
    // stopped left; the same user may also be at work at another desk, and only the user knows.
    return concat(NomeDelRecord(richiesta), ": blocco lasciato da ",
                  LavoroInterrotto(tentativo.detentore.gestione), " di ", nome, CRLF, "Se ", nome,
                  " non è al lavoro su un'altra postazione, cancellare il blocco",
                  " e riprovare: il lavoro riprende da dove si è fermato");
}

std::string DetentoreLock::nome() const {
    return IsVuoto(utente) ? "un altro utente" : utente;
}

Lock::Lock(TabrixDatabase& db, const RichiestaLock& richiesta, std::string utente)
    : db_{&db}, chiave_{richiesta.chiave}, utente_{std::move(utente)}, ora_{Timestamp::now()} {}

std::optional<Lock> Lock::Scrivi(TabrixDatabase& db, const RichiestaLock& richiesta,
                                 std::string utente) {
    Lock lock{db, richiesta, std::move(utente)};
    const bool scritta = richiesta.soloSe ? lock.ScriviSe(richiesta, *richiesta.soloSe)
                                          : db.NuovoRecord("LockGest")
                                                .ScriviCampo("Tipo", lock.chiave_.tipo)
                                                .ScriviCampo("Anno", lock.chiave_.anno)
                                                .ScriviCampo("NumReg", lock.chiave_.numReg)
                                                .ScriviCampo("Utente", lock.utente_)
                                                .ScriviCampo("Stato", richiesta.psStato)
                                                .ScriviCampo("Ora", lock.ora_)
                                                .ScriviCampo("Gestione", richiesta.psGestione)
                                                .ScriviCampo("Varie", "")
                                                .ScriviCampo("PadreTipo", richiesta.padre.tipo)
                                                .ScriviCampo("PadreAnno", richiesta.padre.anno)
                                                .ScriviCampo("PadreNumReg", richiesta.padre.numReg)
                                                .tryInsert();
    if (!scritta) {
        lock.db_ = nullptr; // the row is somebody else's, or there is none
        return std::nullopt;
    }
    return lock;
}

// The same row as above, stored only while the condition holds, in one statement: between a look
// and a separate store, another desk could finish with the record. The condition and the record's
// own row are seen at one instant: a server's statement sees the data as they were when it began,
// and the holder that it waits on at the key may have finished with the record meanwhile, as one
// that posts an invoice releases it with the invoice posted.
bool Lock::ScriviSe(const RichiestaLock& richiesta, const CondizioneLock& condizione) {
    const std::string sql = concat(
        "INSERT INTO LockGest (Tipo, Anno, NumReg, Utente, Stato, Ora, Gestione, Varie, PadreTipo,"
        " PadreAnno, PadreNumReg) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"
        " WHERE NOT EXISTS (SELECT 1 FROM LockGest WHERE Tipo = ? AND Anno = ? AND NumReg = ?)"
        " AND ",
        condizione.sql, " ON CONFLICT DO NOTHING");
    std::vector<Value> valori{chiave_.tipo,           chiave_.anno,
                              chiave_.numReg,         utente_,
                              richiesta.psStato,      ora_,
                              richiesta.psGestione,   std::string{},
                              richiesta.padre.tipo,   richiesta.padre.anno,
                              richiesta.padre.numReg, chiave_.tipo,
                              chiave_.anno,           chiave_.numReg};
    valori.insert(valori.end(), condizione.valori.begin(), condizione.valori.end());
    return db_->EseguiSql(sql, std::span<const Value>{valori}) > 0;
}

Lock::Lock(Lock&& other) noexcept
    : db_{std::exchange(other.db_, nullptr)}, chiave_{std::move(other.chiave_)},
      utente_{std::move(other.utente_)}, ora_{other.ora_}, trattenuto_{other.trattenuto_} {}

Lock& Lock::operator=(Lock&& other) noexcept {
    // The lock held so far ends with `previous`.
    Lock previous{std::move(other)};
    std::swap(db_, previous.db_);
    std::swap(chiave_, previous.chiave_);
    std::swap(utente_, previous.utente_);
    std::swap(ora_, previous.ora_);
    std::swap(trattenuto_, previous.trattenuto_);
    return *this;
}

Lock::~Lock() {
    if (!trattenuto_)
        SbloccaRecord();
}

void Lock::ScriviStato(std::string_view stato) {
    if (db_ == nullptr ||
        db_->EseguiSql("UPDATE LockGest SET Stato = ?"
                       " WHERE Tipo = ? AND Anno = ? AND NumReg = ? AND Utente = ? AND Ora = ?",
                       {stato, chiave_.tipo, chiave_.anno, chiave_.numReg, utente_, ora_}) == 0)
        throw ErroreLockPerso();
}

void Lock::SbloccaEConferma(Transaction& transaction, std::span<Lock> figli) {
    if (!CancellaRiga())
        throw ErroreLockPerso();
    for (Lock& figlio : figli)
        if (!figlio.CancellaRiga())
            throw figlio.ErroreLockPerso();
    transaction.confirm();
    db_ = nullptr;
    for (Lock& figlio : figli)
        figlio.db_ = nullptr;
}

void Lock::SbloccaRecord() noexcept {
    try {
        CancellaRiga();
        db_ = nullptr;
    } catch (...) {
        // The row still names its holder to whoever meets it.
        trattenuto_ = true;
    }
}

bool Lock::CancellaRiga() {
    return db_ != nullptr &&
           db_->EseguiSql("DELETE FROM LockGest"
                          " WHERE Tipo = ? AND Anno = ? AND NumReg = ? AND Utente = ? AND Ora = ?",
                          {chiave_.tipo, chiave_.anno, chiave_.numReg, utente_, ora_}) > 0;
}

Error Lock::ErroreLockPerso() const {
    return Error{errors::rowGone, concat("Il blocco del record (anno: ", chiave_.anno,
                                         " - Num.: ", chiave_.numReg, ") è stato rimosso")};
}

/// The holder may let the record go between the take that it refuses and the look-up that would
/// name it; the record is then taken again, a few times, so that nobody is told of a holder without
/// a name. Only desks that keep taking and letting go of the same record in between exhaust them.
constexpr int preseAlPiu = 5;

TentativoLock BloccaRecord(Context& context, const RichiestaLock& richiesta) {
    TentativoLock tentativo;
    try {
        const std::string utente = context.ggMenuClient.Utente();
        tentativo.esito = EsitoLock::Conflitto;
        for (int presa = 1; presa <= preseAlPiu && tentativo.esito == EsitoLock::Conflitto;
             ++presa) {
            // Only a key that is taken is worth a look at its holder.
            if ((tentativo.lock = Lock::Scrivi(context.ggDb, richiesta, utente))) {
                tentativo.esito = EsitoLock::Ottenuto;
            } else if (auto detentore = CercaLock(context, richiesta.chiave)) {
                const bool proprio =
                    richiesta.piStessoUtente && sameText(detentore->utente, utente);
                tentativo.esito = proprio ? EsitoLock::StessoUtente : EsitoLock::InUso;
                tentativo.detentore = std::move(*detentore);
            } else if (richiesta.soloSe && !Soddisfatta(context.ggDb, *richiesta.soloSe)) {
                tentativo.esito = EsitoLock::Escluso;
            }
        }
        if (tentativo.esito == EsitoLock::Conflitto)
            tentativo.errore = Error{errors::duplicateKey, "Record già bloccato: LockGest"};
    } catch (const Error& errore) {
        tentativo.esito = errore.isDuplicateKey() ? EsitoLock::Conflitto : EsitoLock::Errore;
        tentativo.errore = errore;
    }
    if (richiesta.piMessaggio)
        SpiegaRifiuto(context.user, richiesta, tentativo);
    return tentativo;
}

std::optional<Lock> BloccaConRiprova(Context& context, const RichiestaLock& richiesta,
                                     ErrorLog& errori) {
    return std::move(TentaConRiprova(context, richiesta, errori).lock);
}

TentativoLock TentaConRiprova(Context& context, const RichiestaLock& richiesta, ErrorLog& errori) {
    constexpr int riprova = 1;
    for (;;) {
        TentativoLock tentativo = BloccaRecord(context, richiesta);
        if (tentativo.lock)
            return tentativo;
        if (tentativo.errore && tentativo.esito == EsitoLock::Errore) {
            AggiungiErroreLock(errori, richiesta, *tentativo.errore);
            return tentativo;
        }
        // A box that could not be shown is no request to try again: that would never end.
        if (context.user.msgCom({.psLabel = InUsoDa(richiesta, tentativo),
                                 .psCom1 = "Riprova",
                                 .pvCom2 = "Esci"}) != riprova)
            return tentativo;
    }
}

std::optional<DetentoreLock> CercaLock(Context& context, const ChiaveLock& chiave) {
    const auto riga = context.ggDb.ApriRs("SELECT Utente, Gestione, Varie, Stato FROM LockGest"
                                          " WHERE Tipo = ? AND Anno = ? AND NumReg = ?",
                                          {chiave.tipo, chiave.anno, chiave.numReg});
    if (riga.Vuoto())
        return std::nullopt;
    return DetentoreLock{.utente = riga.LeggiCampo("Utente"),
                         .gestione = riga.LeggiCampo("Gestione"),
                         .varie = riga.LeggiCampo("Varie"),
                         .stato = riga.LeggiCampo("Stato")};
}

} // namespace vatrel
