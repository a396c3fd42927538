#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"
#include "platform/date.h"
#include "platform/rounding.h"
#include "services/error_log.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// From a document and its payment term to its instalments.

namespace vatrel {

/// A collection charge worked out on each instalment and added to it.
struct SpeseCalcolate {
    double percentuale = 0;
    double passo = 0; ///< the rounding step
    Arrotondamento modo = Arrotondamento::Vicino;
    double minimo = 0; ///< 0 or less is no limit
    double massimo = 0;
};

/// The charges of the instalments, in order, already part of the amount: each is taken out before
/// the split and given back to its own instalment.
struct SpeseIncluse {
    std::vector<double> importi;
};

using SpeseScadenze = std::variant<std::monostate, SpeseCalcolate, SpeseIncluse>;

/// A month in which an account does not pay.
struct MeseEscluso {
    int MeseNoEf = 0;
    int GioMesSucc = 0; ///< the day of the next month that it pays on instead; 0 is none
};
using MesiEsclusi = std::array<MeseEscluso, 2>;

/// Of a row of PianoConti that has MeseNoEf1, GioMesSucc1, MeseNoEf2 and GioMesSucc2.
MesiEsclusi LeggiMesiEsclusi(const Record& conto);

struct RichiestaScadenze {
    Date ptDataDoc;
    double pdImponibile = 0;
    double pdIva = 0;
    std::string psPagamento;
    CodiceConto conto; ///< the customer or supplier
    int piDecimali = 2;
    SpeseScadenze spese;
    /// The term's row of Pagamenti, when the caller has read it already whole; empty when there is
    /// none.
    std::optional<TabrixRecordset> rigaPagamento;
    /// The account's, when the caller has found it in the chart already.
    std::optional<MesiEsclusi> mesiEsclusi;
};

struct Rata {
    std::optional<Date> data; ///< none under a periodicity that is not known
    double importo = 0;       ///< its charge included
    double spese = 0;
};

struct PianoScadenze {
    std::vector<Rata> rate;
    std::optional<Date> decorrenza; ///< the day that the instalments are counted from
    ErrorLog errori;                ///< with an error there are no instalments
    bool letturaFallita = false; ///< the error is the database's, not the term's or the account's
};

/// Never raises and shows nothing. An empty or unknown payment code, like a negative number of
/// instalments, gives no instalments and no error.
PianoScadenze CalcolaScadenze(Context& context, const RichiestaScadenze& richiesta);

/// A row of Pagamenti.
struct Pagamento {
    struct Quota {
        int Periodo = 0;        ///< the step before this instalment, under "T" and "A"
        double Percentuale = 0; ///< 0 is an equal share
    };

    std::string Decorrenza;  ///< "F" end of the month, "S" of the next, "D" a fixed day
    std::string Periodicita; ///< every NumGGMM months "M" or days "G"; by Periodo, "T" and "A"
    std::string TrattamIva;  ///< "U" an instalment of its own, "P" with the first, else spread
    int GiornoFisso = 0;
    int NumGGMM = 0;
    std::vector<Quota> quote; ///< NumScad of them; none means all on the document's date
};

/// The schedule under a term and an account already read. A failure raises.
PianoScadenze CalcolaScadenze(const RichiestaScadenze& richiesta, const Pagamento& pagamento,
                              const MesiEsclusi& mesiEsclusi);

/// The value within its limits, the minimum first; a limit of 0 or less is none.
double LimitaValore(double minimo, double massimo, double valore);

} // namespace vatrel
