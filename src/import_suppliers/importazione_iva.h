#pragma once

#include "import/importazione.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vatrel {

/// An import of VAT documents. One whose protocol or VAT cannot be written is refused, and the run
/// goes on with the next.
class ImportazioneIva : public Importazione {
public:
    using Importazione::Importazione;

protected:
    /// How far the writing has come, which decides what an error costs.
    enum class Fase {
        Righe, ///< header, rows, accounts and counterparts: an error ends the run
        Protocollo,
        RigheIva, ///< the VAT summary and the VAT rows
        RigaContoIva,
    };

    /// Writes all of a registration, keeping the phase up to date, and gives the key of its header;
    /// none when it got no protocol number. It may be called again, after all that it wrote has
    /// been undone.
    using Scrittura = std::function<std::optional<ChiaveMovimento>(Fase&)>;

    /// Where a registration is in the file, and what the log calls it.
    struct DaRegistrare {
        std::string_view nome;
        Date dataReg;
        RigheFile righe;
        /// The line of each detail row that comes from one, in the order of the rows' numbers.
        std::vector<int> righeDettaglio;
    };

    /// Stores the registration, whole or not at all, and says whether it did. One that the journal
    /// would refuse is logged and not stored. While another user is in the way it tries again, from
    /// the fifth failure on only if the user wishes.
    bool Registra(const DaRegistrare& registrazione, const Scrittura& scrivi);

private:
    enum class Esito { Registrata, SenzaProtocollo, Rifiutata };

    Esito Tenta(const DaRegistrare& registrazione, const Scrittura& scrivi, Fase& fase);
    bool Riprova(int tentativi);
};

} // namespace vatrel
