#pragma once

#include "context/context.h"
#include "import/file_di_testo.h"
#include "platform/database/table.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// A "Tabella:" line of the tables file, which says how to store the lines that follow it.
class DefinizioneTabella {
public:
    /// From a line that holds the names and types of so many fields. Those that the table lacks are
    /// left out. Raises when the company has no such table, or the table none of the fields.
    DefinizioneTabella(Context& context, const Campi& riga, std::size_t numeroCampi);

    /// As the file spells it.
    const std::string& Nome() const { return nome_; }

    /// Reads the table's update rule. Gives what is wrong with it, for the user, if anything is.
    std::string LeggiRegola();

    /// Why the data line may not be stored, if it may not: a chart row whose code is not of the
    /// chart's form (IsCodiceDelPiano), part by part, or whose kind is not one of TipoPartita; a
    /// causal row whose code is not one as the journal reads a movement's (DifettoDellaCausale).
    std::string Rifiuto(const Campi& riga) const;

    /// Stores a data line, and gives the number of rows inserted or updated.
    int Carica(const Campi& riga);

private:
    struct Campo {
        std::size_t posizione; ///< in a data line
        std::size_t colonna;   ///< in the table
        int tipo;
    };

    std::string RifiutoDelConto(const Campi& riga) const;
    std::string RifiutoDellaCausale(const Campi& riga) const;
    std::vector<std::string> NomiDaAggiornare() const;
    const Campo* Cerca(std::string_view nome) const;
    const Column& ColonnaDi(const Campo& campo) const;
    std::string Assegnazioni(const std::vector<Campo>& campi, std::string_view separatore) const;
    int Aggiorna(const Campi& riga);

    Context& context_;
    std::string nome_;
    Table tabella_;
    std::vector<std::string> nomiDichiarati_;
    std::vector<Campo> campi_;

    std::string aggiornamento_; ///< the UPDATE of the rule; empty without a usable one
    std::vector<Campo> parametri_;
};

} // namespace vatrel
