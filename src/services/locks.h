#pragma once

#include "context/context.h"
#include "context/transaction.h"
#include "platform/error.h"
#include "services/error_log.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A long job claims each record that it changes with a row of LockGest, which all the programs of
// the suite respect. Locks never expire: the row of a job that died is how it is found.

namespace vatrel {

/// What is locked.
namespace TipoLock {
inline constexpr const char* fattura = "F";
inline constexpr const char* movimentoArchivio = "T";
inline constexpr const char* movimentoPrimaNota = "C";
} // namespace TipoLock

/// The job that holds the lock.
namespace GestioneLock {
inline constexpr const char* contabilizzazione = "4";
inline constexpr const char* ripristino = "7";
inline constexpr const char* trasferimento = "A";
} // namespace GestioneLock

/// How far the job on an invoice has come.
namespace StatoLock {
inline constexpr const char* preso = "0";
inline constexpr const char* inizioMovimenti = "1";
inline constexpr const char* fineMovimenti = "2";
inline constexpr const char* inizioTrasferimento = "3";
inline constexpr const char* fineTrasferimento = "4";
inline constexpr const char* inizioScadenze = "5";
inline constexpr const char* fineScadenze = "6";
inline constexpr const char* inizioCancellaArchivio = "7";
inline constexpr const char* fineCancellaArchivio = "8";
inline constexpr const char* inizioCancellaPrimaNota = "9";
inline constexpr const char* fineCancellaPrimaNota = "A";
} // namespace StatoLock

struct ChiaveLock {
    std::string tipo;
    int anno = 0;
    int numReg = 0;
};

/// What the record must be for the job to want it: an SQL condition, whole and written by the
/// program, with its values bound. It is checked in the statement that stores the lock row, so that
/// a record that no longer meets it is never held, even for a moment, by a desk that would only let
/// it go again: another desk may be waiting for it, or passing over what belongs to it.
///
///     {.sql = "EXISTS (SELECT 1 FROM FatTest WHERE Anno = ? AND NumRif = ? AND Stato = 'S')",
///      .valori = {2026, 17}}
struct CondizioneLock {
    std::string sql;
    std::vector<Value> valori;
};

struct RichiestaLock {
    ChiaveLock chiave;
    std::string psOggetto; ///< the record as messages name it: "La fattura "
    /// Its number as the user reads it, as in "03/06/2026 rif.2026/17". By default the key's year
    /// and number, "2026/15", with "rif." before those of an invoice.
    std::string psNumero;
    std::string psGestione;
    ChiaveLock padre; ///< the record on whose behalf this one is locked, if any
    std::string psStato = StatoLock::preso;
    bool piMessaggio = false;    ///< tell the user why the lock was not given
    bool piStessoUtente = false; ///< tell the user's own lock from somebody else's
    /// None: the record is locked whatever it holds.
    std::optional<CondizioneLock> soloSe;
};

/// Who holds a record, and for what.
struct DetentoreLock {
    std::string utente;
    std::string gestione;
    std::string varie;
    std::string stato;

    /// Who to name to the user: the holder's name, or "un altro utente" when none could be read,
    /// because the holder went before it was looked up or wrote none.
    std::string nome() const;
};

struct TentativoLock;

/// A lock that this program obtained. It only ever touches the row that it wrote: if that one was
/// cleared and the record taken by somebody else, the new holder's row is safe.
class Lock {
public:
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&& other) noexcept;
    /// SbloccaRecord, unless Trattieni was called. Let it end outside any transaction.
    ~Lock();

    /// Records the stage reached, as part of the open transaction if there is one. Shows nothing:
    /// a failure raises, and so does a lock that has been lost (errors::rowGone).
    void ScriviStato(std::string_view stato);

    /// From now on the row outlives this object unless it is released by name. A job calls this
    /// before its first stage, so that whatever interrupts it leaves a trace.
    void Trattieni() { trattenuto_ = true; }

    /// The row outlives this object: the job asked it to, and it has not been released since.
    bool Resta() const { return db_ != nullptr && trattenuto_; }

    /// Deletes the row in the job's last, outermost transaction and confirms that: the work and
    /// the release stand or fall together. Raises like ScriviStato, and the lock is then still
    /// held. The locks taken on this one's behalf go with it.
    void SbloccaEConferma(Transaction& transaction, std::span<Lock> figli = {});

    /// Deletes the row now. Never fails: a row that cannot be deleted is left for the unlock
    /// utility.
    void SbloccaRecord() noexcept;

private:
    friend TentativoLock BloccaRecord(Context& context, const RichiestaLock& richiesta);
    Lock(TabrixDatabase& db, const RichiestaLock& richiesta, std::string utente);
    /// Stores the row; none when the record already has one.
    static std::optional<Lock> Scrivi(TabrixDatabase& db, const RichiestaLock& richiesta,
                                      std::string utente);
    bool ScriviSe(const RichiestaLock& richiesta, const CondizioneLock& condizione);

    bool CancellaRiga();
    Error ErroreLockPerso() const;

    TabrixDatabase* db_; ///< null once the lock is released
    ChiaveLock chiave_;
    std::string utente_;
    Timestamp ora_;
    bool trattenuto_ = false;
};

enum class EsitoLock {
    Ottenuto = 0,
    InUso = 1,
    Conflitto = 2, ///< at each take another user's row was there, and gone before it was read
    Errore = 3,
    StessoUtente = 5, ///< only when piStessoUtente asks for it
    Escluso = 6,      ///< the record is free, but does not meet the request's condition
};

struct TentativoLock {
    EsitoLock esito = EsitoLock::Errore;
    std::optional<Lock> lock;    ///< with Ottenuto
    DetentoreLock detentore;     ///< with InUso and StessoUtente
    std::optional<Error> errore; ///< with Conflitto and Errore
};

/// One attempt to lock a record; it neither waits nor raises. A holder that is gone before it can
/// be named leaves the record to take again. Call it outside any transaction, or nobody else would
/// see the row.
[[nodiscard]] TentativoLock BloccaRecord(Context& context, const RichiestaLock& richiesta);

/// "Il movimento 2026/15": the record with its number, as every box names it.
std::string NomeDelRecord(const RichiestaLock& richiesta);

/// "Il movimento 2026/15 in uso da ROSSI", the box that offers to try again. When the holder is the
/// user, with StessoUtente, the row is the trace of the user's own job that stopped, unless the
/// same user is at work at another desk, and the box says so and what to do.
std::string InUsoDa(const RichiestaLock& richiesta, const TentativoLock& tentativo);

/// Tries for as long as the user answers "Riprova". No lock means that the caller must give up:
/// the user chose "Esci", or an error was added to the log.
[[nodiscard]] std::optional<Lock> BloccaConRiprova(Context& context, const RichiestaLock& richiesta,
                                                   ErrorLog& errori);

/// BloccaConRiprova, giving the last attempt whole: when the user chose "Esci", its holder is the
/// one that the box named, so that a closing box names the same one without looking again.
[[nodiscard]] TentativoLock TentaConRiprova(Context& context, const RichiestaLock& richiesta,
                                            ErrorLog& errori);

/// Looks without locking; no value when the record is free.
std::optional<DetentoreLock> CercaLock(Context& context, const ChiaveLock& chiave);

} // namespace vatrel
