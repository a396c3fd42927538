#pragma once

#include "context/context.h"
#include "journal/invoice_header.h"
#include "journal/movement_check.h"
#include "journal/movement_tables.h"
#include "platform/date.h"
#include "services/error_log.h"
#include "services/schedule.h"

#include <optional>
#include <string>
#include <vector>

namespace vatrel {

inline constexpr const char* nessunMovimento = "Non ci sono movimenti nell'intervallo";

/// Movements that reach the journal together, in one transaction: those of one invoice, or one
/// movement that books none.
struct GruppoDiMovimenti {
    ChiaveFattura fattura; ///< AnnoFat and NumRifFat of their headers
    std::vector<ChiaveMovimento> movimenti;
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

    /// The invoice that the caller is posting, and holds the lock of.
    std::optional<ChiaveFattura> fattura;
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
/// database will not store as they are, and one registered after `finoAData` stay where they are,
/// with their rows, VAT rows and due dates, and so does every other movement of their invoice; all
/// are named in `difetti`. Whoever wrote them, the balances and the registers must never count
/// half an invoice. A header without rows is no movement: it holds nothing back, and goes.
///
/// Errors of a schedule are also shown, unless the caller's transaction is open.
[[nodiscard]] EsitoTrasferimento ContabMovPn(Context& context,
                                             const RichiestaTrasferimento& richiesta);

/// The movements of a selection of headers (Anno, NumReg, AnnoFat and NumRifFat), an invoice's
/// together, in the order of each group's first movement.
std::vector<GruppoDiMovimenti> RaggruppaPerFattura(const TabrixRecordset& testate);

/// The line of a closing box for a movement that the journal did not take.
std::string RestaInArchivio(const journal::Difetto& difetto);

} // namespace vatrel
