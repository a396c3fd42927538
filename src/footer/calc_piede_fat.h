#pragma once

#include "context/context.h"
#include "footer/piede.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

namespace footer {
class Lettore;
}

/// Where one kind of document is kept; by default, the sales invoices.
struct ArchivioDocumenti {
    std::string osTabTesta = "FatTest";
    std::string osTabDett = "FatDett";
    std::string osTabLiv = "FatLiv";     ///< may be empty
    std::string osTabSpese = "FatSpese"; ///< may be empty
    std::string osTipoGest{};            ///< "A" when the header names a supplier
    bool obErrNoDett = true;             ///< a document without detail rows is an error
};

struct RichiestaPiede {
    int piAnno = 0;
    int plNumRif = 0;
    /// Only the rows subject to withholding count, and neither withholding nor stamps are computed.
    bool pbCalcRitAcc = false;
    /// Without a value, or with a negative one, the header's percentage holds.
    std::optional<double> pdPercRitAcc{};
    /// Whether stamps are charged; without a value the header decides.
    std::optional<bool> pvAddBolli{};
    /// The header as SqlTestataPiede read it, when the caller has; else it is read here.
    const Record* testata = nullptr;
};

/// The statement that reads a document's header for its footer, with the caller's own columns, so
/// that one reading serves both. It takes the year and the reference number. The caller's columns
/// name the tables as the footer's joins do (T, FattDocumenti, Monete, Pagamenti, PagTipi, TabIva,
/// PianoConti, Stati), and no name of the footer's: Acconto, DataRif, Moneta, Pagamento,
/// PrezziIvati, ScontoPag, ScoPagSuDett, Abbuono, Bolli, GruppoCli, MastroCli, ContoCli,
/// PercRitAcc, Peso, RegimeMargine, Segno, FattDocumento, NumDec, TipoEffetto, AddBolli, NumScad,
/// TipoIva, Cee, Iso, ConSpese.
std::string SqlTestataPiede(Context& context, const ArchivioDocumenti& archivio,
                            std::string_view altriCampi);

/// Computes footers, and writes nothing. Keep one for a whole run: it reads the settings and the
/// stamp-duty table once, on first need.
///
///     scCalcPiedeFat calcolo{context};
///     const Piede piede = calcolo.CalcPiedeFat({.piAnno = 2026, .plNumRif = 17});
class scCalcPiedeFat {
public:
    explicit scCalcPiedeFat(Context& context, ArchivioDocumenti archivio = {});
    ~scCalcPiedeFat();

    scCalcPiedeFat(const scCalcPiedeFat&) = delete;
    scCalcPiedeFat& operator=(const scCalcPiedeFat&) = delete;

    /// Errors are not raised: they are in the footer's oiNumErrori and osErrori. An error in the
    /// withholding base is also shown in a box, unless a transaction is open.
    Piede CalcPiedeFat(const RichiestaPiede& richiesta);

private:
    Context& context_;
    std::unique_ptr<footer::Lettore> lettore_;
};

} // namespace vatrel
