#pragma once

#include "context/context.h"
#include "import/file_di_testo.h"
#include "import/registri_iva.h"
#include "import/righe_lavoro.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The layout of the movement file (see docs/FILE_FORMATS.md): its lines as typed records.

namespace vatrel {

/// A column that goes into a field of the table as it is.
struct CampoLetto {
    std::string_view nome;
    Value valore;
};

/// A registration's header. A number of 0, and an empty InValuta or Moneta, ask for the default.
struct RigaT {
    Testata testata;
    RifProtocollo protocollo;
    RifDocumento documento;
    PeriodoIva periodoIva;
    std::vector<CampoLetto> altri;
};

/// A detail row. Here and in a VAT row, an amount may be given in the document's currency alone.
struct RigaD {
    Partita partita;
    Partita contropartita;
    std::string_view DareAvere;
    Importo importo;
    Importo imposta;
    Importo impostaIndetr;
    RifProtocollo protocollo;
    RifDocumento documento;
    std::vector<CampoLetto> altri;
};

/// A VAT row. Each empty part of its account is that of the registration's first detail row.
struct RigaI {
    Partita partita;
    ImportiIva importi;
    std::vector<CampoLetto> altri;
};

/// Reads the records of a file as its first line declares them. The extra fields come last among a
/// record's `altri`, so that they replace a fixed column of the same name; those names live as long
/// as this object.
class TracciatoMovimenti {
public:
    TracciatoMovimenti(Context& context, std::string_view intestazione);

    RigaT LeggiT(const Campi& campi) const;
    RigaD LeggiD(const Campi& campi) const;
    RigaI LeggiI(const Campi& campi) const;

private:
    struct CampoAggiunto {
        std::size_t colonna;
        std::string nome;
        int tipo;
    };

    /// The extra fields of one kind of record.
    struct Aggiunte {
        std::string_view prefisso;
        std::string_view tabella;
        std::size_t ultimaColonna;
        std::vector<CampoAggiunto> campi; ///< only those that the table has
    };

    void NomiCamiAggPN(Context& context, const Campi& intestazione);
    static void ConvValore(const Aggiunte& aggiunte, const Campi& campi,
                           std::vector<CampoLetto>& letti);

    std::size_t colonnaDataProt_;
    Aggiunte testate_{"T:", "MovPnTesFatt", 32, {}};
    Aggiunte dettagli_{"D:", "MovPnDettFatt", 29, {}};
    Aggiunte iva_{"I:", "MovPnIvaFatt", 17, {}};
};

} // namespace vatrel
