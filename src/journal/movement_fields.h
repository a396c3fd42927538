#pragma once

#include "journal/invoice_header.h"
#include "journal/movement_tables.h"
#include "platform/codice_conto.h"
#include "platform/database/database.h"
#include "platform/riferimento.h"

#include <optional>
#include <string>
#include <string_view>

// The groups of fields that the rows of a movement have in common, each written and read as one.

namespace vatrel {

/// An account with its kind, one of TipoPartita.
struct Partita {
    std::string tipo;
    CodiceConto codice;
};

/// "Gruppo", "Mastro" and "Conto", each followed by the suffix: "Cli", "Scad" or none.
void ScriviConto(PendingRow& riga, std::string_view suffisso, const CodiceConto& conto);
CodiceConto LeggiConto(const Record& riga, std::string_view suffisso = {});

/// The row's own account: TipoPartita, GruppoPartita, MastroPartita and ContoPartita.
void ScriviPartita(PendingRow& riga, const Partita& partita);
Partita LeggiPartita(const Record& riga);

/// Its counterpart: TipoCPartita, GruppoCPartita, MastroCPartita and ContoCPartita.
void ScriviCPartita(PendingRow& riga, const Partita& partita);

/// PreDoc, NumDoc and DataDoc.
void ScriviDocumento(PendingRow& riga, const RifDocumento& documento);
RifDocumento LeggiDocumento(const Record& riga);

/// PreProt, NumProt and DataProt.
void ScriviProtocollo(PendingRow& riga, const RifProtocollo& protocollo);
RifProtocollo LeggiProtocollo(const Record& riga);

/// Anno and NumReg.
void ScriviChiaveMovimento(PendingRow& riga, ChiaveMovimento chiave);
ChiaveMovimento LeggiChiaveMovimento(const Record& riga);

/// Anno and NumReg of a header as another program may have left them: the file database keeps a
/// text in a number's column, and no such movement can be claimed, locked or moved by its key.
struct ChiaveScritta {
    std::optional<ChiaveMovimento> chiave; ///< none when either column holds no whole number
    std::string campo;                     ///< then the first such column, "Anno" or "NumReg"
    std::string testo;                     ///< "2026/x4": the two columns as they are stored
};
ChiaveScritta LeggiChiaveScritta(const Record& testata);

/// AnnoFat and NumRifFat of a header whose reference is sound (see RiferimentoDiMovimento).
ChiaveFattura FatturaDiMovimento(const Record& testata);

/// What AnnoFat and NumRifFat of a header say of the invoice that the movement books. A NumRifFat
/// of 0 or NULL books none, and then AnnoFat is 0 or NULL too; any other NumRifFat books that
/// invoice of the year AnnoFat, which is then given. Anything else is no reference that a reader
/// could follow: another program may have left a text in a number's column, or one half alone.
struct RiferimentoFattura {
    enum class Stato { Nessuna, Fattura, NonValido };
    Stato stato = Stato::Nessuna;
    ChiaveFattura fattura; ///< {0, 0} unless stato is Fattura
    /// When NonValido: the column at fault, "AnnoFat" or "NumRifFat".
    std::string campo;

    bool valido() const { return stato != Stato::NonValido; }
};

/// Never raises for what the two columns hold; only the database's own errors pass.
RiferimentoFattura RiferimentoDiMovimento(const Record& testata);

/// The detail row is a debit.
bool InDare(const Record& riga);

} // namespace vatrel
