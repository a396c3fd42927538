#pragma once

#include "context/context.h"
#include "footer/calc_piede_fat.h"
#include "footer/documento.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel::footer {

/// Reads the documents of one archive, with three statements each, or two when a document has no
/// expenses. What is the same for them all is read or built on first need, and kept.
class Lettore {
public:
    Lettore(Context& context, ArchivioDocumenti archivio);

    /// A missing header raises, and so do missing detail rows when the archive requires them. A
    /// header that the caller read with SqlTestata is not read again.
    Documento Leggi(int anno, int numRif, const Record* testata = nullptr);

    /// The stage that the last reading reached.
    std::string_view Fase() const { return fase_; }

private:
    Testata LeggiTestata(int anno, int numRif, const Record* letta);
    std::optional<TabellaBolli> LeggiBolli(std::string_view moneta);
    std::vector<Dettaglio> LeggiDettagli(int anno, int numRif, const Impostazioni& impostazioni);
    std::vector<Spesa> LeggiSpese(int anno, int numRif);

    struct BolliPerMoneta {
        std::optional<TabellaBolli> lire;
        std::optional<TabellaBolli> euro;
    };

    Context& context_;
    ArchivioDocumenti archivio_;
    std::string_view fase_;
    std::optional<Impostazioni> impostazioni_;
    std::optional<BolliPerMoneta> bolli_;
    std::string sqlTestata_;
    std::string sqlDettagli_;
    std::string sqlSpese_;
};

} // namespace vatrel::footer
