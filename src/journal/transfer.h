#pragma once

#include "context/context.h"
#include "journal/invoice_header.h"
#include "journal/movement_check.h"
#include "journal/movement_tables.h"
#include "platform/date.h"
#include "services/error_log.h"
#include "services/schedule.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vatrel {

inline constexpr const char* nessunMovimento = "Non ci sono movimenti nell'intervallo";

/// Movements that reach the journal together, in one transaction: those of one invoice, or one
/// movement that books none.
struct GruppoDiMovimenti {
    ChiaveFattura fattura; ///< AnnoFat and NumRifFat of their headers
    std::vector<ChiaveMovimento> movimenti;
    /// The column, AnnoFat or NumRifFat, of a header whose reference to an invoice cannot be read
    /// (see RiferimentoDiMovimento): nobody can tell which invoice it belongs to, so it stays
    /// alone.
    std::optional<std::string> riferimentoIlleggibile;
    /// Anno and NumReg, as stored, of a header of the same invoice whose key holds no whole number:
    /// it cannot move, so none of the others does.
    std::optional<std::string> trattenutoDa;
};

/// What a run of many transfers, a posting's one an invoice, remembers from one to the next: the
/// movements that it left in the work archive. Each was claimed, read and named once; the run
/// neither claims nor reads it again.
class MemoriaDelGiro {
public:
    bool Trattenuto(ChiaveMovimento chiave) const { return trattenuti_.contains(chiave); }
    void Trattieni(ChiaveMovimento chiave);
    /// A movement that a selection gave and that was not held: it moved, or was passed over.
    void Visto(ChiaveMovimento chiave);
    /// Every movement of the year that the work archive held at the start of a transfer has been
    /// seen by then, held or not: only from now on can a span of the year be told.
    void AnnoVisto(int anno);

    /// The parts of the year's numbers, in order, that a selection still has to read: none is
    /// given until the whole year has been seen. Between two of them lies a span that runs from a
    /// held movement to another with no movement between that the run saw and did not hold; the
    /// last part runs from the highest held movement on, where the work archive numbers its new
    /// movements while the held ones stay. A movement written meanwhile under a number inside a
    /// span, by a writer that chooses its number or after the highest held movement was removed,
    /// waits for the next run. At most `quante` parts: the highest ones, so that a statement stays
    /// short however scattered the held movements lie; a number freed below them also waits.
    std::optional<std::vector<std::pair<int, int>>> DaLeggere(int anno, std::size_t quante) const;

private:
    /// The spans of a year, each from its first held movement to its last, in order.
    using Spans = std::vector<std::pair<int, int>>;
    const Spans& SpansDi(int anno) const;

    std::set<ChiaveMovimento> trattenuti_;
    std::set<ChiaveMovimento> visti_;
    std::set<int> anniVisti_;
    mutable std::map<int, Spans> spans_; ///< worked out once, until a movement changes them
};

/// The partner's account of an invoice, as the chart had it when the invoice was read.
struct ContoDellaFattura {
    CodiceConto codice;
    std::string CCorrente;
    MesiEsclusi mesiEsclusi;
};

/// By default, the whole of a year's work archive goes into the journal under new numbers.
struct RichiestaTrasferimento {
    Archivio origine = Archivio::Lavoro;
    Archivio psArchivio = Archivio::PrimaNota; ///< the destination

    int piAnno = 0;
    int plNumRegDa = 0; ///< 0 or less is no bound
    int plNumRegA = 0;
    /// These movements alone, in place of the year and the range.
    std::optional<GruppoDiMovimenti> soloIMovimenti;
    /// A movement registered after this day is not yet due to move, and holds back the others of
    /// its invoice.
    std::optional<Date> finoAData;

    /// Without it the rows move under their own numbers, and the headers stay where they are.
    bool pbCopiaTestata = true;
    /// A movement keeps its number when that lies beyond the last one in use.
    bool pbMantieniNumero = false;

    bool pbScadenze = true;
    /// Due dates for any register and kind of payment, with the bank of the partner's account.
    bool pbForzaScadenze = false;
    /// Due dates alone: nothing is copied or removed.
    bool pbSoloScadenze = false;
    std::optional<std::string> pvBanca;
    std::optional<std::string> pvRagRB;

    /// The invoice that the caller is posting, and holds the lock of. Its movements are claimed
    /// again even when the run held them before, and then named as its own.
    std::optional<ChiaveFattura> fattura;
    /// What the caller, holding the lock of that invoice, has read of it: none of its movements is
    /// in the journal yet, and it has no due dates typed on it. Nobody else writes either while
    /// the lock stands, so its transfer looks for neither: what its further movements take off is
    /// in those that move with it.
    bool fatturaFuoriPrimaNota = false;
    bool fatturaSenzaScadenze = false;
    /// Its customer's account, which it found in the chart: its due dates take it as it was read.
    std::optional<ContoDellaFattura> contoDellaFattura;
    /// Of the run that the transfer is part of, if any: the movements that it holds already are
    /// neither selected again nor named again. Only a transfer of a whole year, with no range and
    /// no movements of its own, reads or adds to it.
    MemoriaDelGiro* memoria = nullptr;
    /// The charges of the instalments: that invoice's alone, or everybody's when none is named.
    SpeseScadenze spese;
};

struct EsitoTrasferimento {
    /// The year and the number that the last movement moved has now; 0 when none moved.
    int piAnnoCont = 0;
    int plNumCont = 0;
    /// The key in the journal of the last movement of the caller's invoice that moved, if any:
    /// other writers' movements may have moved after it.
    std::optional<ChiaveMovimento> movimentoDellaFattura;
    /// How many were left because their invoice is still being posted.
    int inContabilizzazione = 0;

    std::string psMsg; ///< nessunMovimento, when nothing was selected
    int piNerr = 0;
    std::string psErr;
    /// The operating error that ended the transfer, counted in piNerr and described in psErr: the
    /// invoice at which it struck did not move, nor any after it.
    std::optional<Error> guasto;
    /// The movement that was being claimed, read, written or removed when it struck, if one was.
    std::optional<ChiaveMovimento> movimentoDelGuasto;
    /// Those among the errors that come from a schedule, movement by movement.
    std::vector<ErrorLog> erroriScadenze;
    /// The movements that stay whole in the work archive, invoice by invoice: first those that the
    /// journal may not take or that could not move, each with its reason, then those that stay
    /// with them. They are no error of the run's: the other invoices move on.
    std::vector<journal::Difetto> difetti;
};

/// Moves movements, with their balances and due dates, an invoice at a time in the order of its
/// first movement's number. It never raises. The invoices before the first error stay moved, and
/// no other is; after the error of a schedule the rest are still tried, so that the user learns of
/// all such errors at once.
///
/// An invoice's movements are claimed, copied and removed in one transaction, which nests in the
/// caller's if there is one: all of them reach the journal, or none. A movement that another desk
/// took first is passed over. So is an invoice that another posting has locked: only that posting
/// knows the charges of its instalments, and it may have yet to write the due dates that the
/// transfer would relink.
///
/// A movement that the journal's check refuses (`journal::DifettoDelMovimento`), one whose data the
/// database will not store as they are, one whose reference to an invoice cannot be read, one
/// whose header has VAT rows and no detail rows, and one registered after `finoAData` stay where
/// they are, with their rows, VAT rows and due dates, and so does every other movement of their
/// invoice; all are named in `difetti`. Whoever wrote them, the balances and the registers must
/// never count half an invoice. A header with no rows of either kind is no movement: it holds
/// nothing back, and goes unless it is dated after the interval.
///
/// Errors of a schedule are also shown, unless the caller's transaction is open.
[[nodiscard]] EsitoTrasferimento ContabMovPn(Context& context,
                                             const RichiestaTrasferimento& richiesta);

/// A condition on a header of the work archive, written for the alias that it is given, with the
/// values of its parameters in order.
struct CondizioneSuTestata {
    std::function<std::string(std::string_view alias)> sql;
    std::vector<Value> valori;
};

/// The headers (Anno, NumReg, AnnoFat, NumRifFat and DataReg) that meet the condition, and every
/// other movement of their invoices, wherever it is, in the order of their keys: no invoice is cut
/// by a bound. A movement belongs to an invoice when its AnnoFat and NumRifFat are those of the
/// invoice and NumRifFat is not 0; a half reference belongs to none.
TabrixRecordset MovimentiConLeFatture(TabrixDatabase& db, const std::string& testate,
                                      const CondizioneSuTestata& condizione);

/// A selection of headers, grouped.
struct MovimentiSelezionati {
    std::vector<GruppoDiMovimenti> gruppi;
    /// Headers whose Anno or NumReg holds no whole number, each named "con chiave non valida"
    /// with the column: no key claims, locks or moves them, and they hold back the rest of their
    /// invoice, if they book one, and nothing else.
    std::vector<journal::Difetto> senzaChiave;
};

/// The movements of a selection of headers (Anno, NumReg, AnnoFat and NumRifFat), an invoice's
/// together, in the order of each group's first movement. A header whose reference cannot be read
/// is a group of its own.
MovimentiSelezionati RaggruppaPerFattura(const TabrixRecordset& testate);

/// The line of a closing box for a movement that the journal did not take.
std::string RestaInArchivio(const journal::Difetto& difetto);

} // namespace vatrel
