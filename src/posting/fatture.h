#pragma once

#include "context/context.h"
#include "journal/invoice_header.h"
#include "platform/codice_conto.h"
#include "platform/riferimento.h"
#include "platform/text.h"
#include "services/schedule.h"
#include "services/vat.h"

#include <optional>
#include <string>
#include <vector>

namespace vatrel::posting {

/// The document that a variation note corrects. The journal takes its fields just as they are
/// stored, NULL or not.
struct DocumentoOrig {
    Value PreDocOrig;
    Value NumDocOrig;
    Value DataDocOrig;

    RifDocumento riferimento() const {
        return {PreDocOrig.text(), NumDocOrig.text(), DataDocOrig.date()};
    }
};

/// An invoice's header, with what the code tables say of its codes.
struct Fattura {
    /// The document type.
    struct TipoDocumento {
        std::string FattDocumento;
        std::string Segno;
        std::string Causale;
        std::string CausaleSosp; ///< for invoices whose VAT is suspended until they are paid
    };

    /// The customer's row of the chart.
    struct Cliente {
        CodiceConto conto;
        std::string CCorrente;
        std::string BlackList;
        std::string PartIva;
        std::string IvaCassaDisabil;
        Periodo proceduraConcorsuale;
        bool nelPiano = false; ///< the fields above are empty otherwise
        MesiEsclusi mesiEsclusi;
    };

    struct Valuta {
        std::string Moneta;
        bool inTabella = false; ///< Monete has a row for it
        int NumDec = 0;
        std::string Operatore;
        double Cambio = 0;
    };

    /// The payment term and its kind.
    struct Termini {
        std::string Pagamento;
        std::string ScadValuta;
        std::string PagTipo;
        bool RegIncAut = false; ///< the invoice is collected as it is posted
        CodiceConto contoIncasso;
        std::string causaleIncasso;
    };

    ChiaveFattura chiave;
    RifProtocollo protocollo; ///< its own prefix, number and date
    DocumentoOrig documentoOrig;
    TipoDocumento tipo;
    Cliente cliente;
    Valuta valuta;
    Termini pagamento;

    bool IvaSosp = false;
    bool alDettaglio = false; ///< FattAccomp "D": a retail sale, booked as one total
    int PeriodoIva = 0;
    int AnnoIva = 0;
    double Peso = 0;
    std::string Tipo;
    std::string RifCli;
    std::string RagRB;
    std::string Banca;
    std::string RifAnniPrec;
    std::string Contratto;
    std::string CIG;
    std::string CUP;
    std::string CentroDiCosto;
    bool conScadenze = false; ///< due dates are typed on it
    /// The header as it was read, which its footer takes too.
    Record testata;

    bool notaDiCredito() const { return sameText(tipo.Segno, "-"); }
    /// An invoice without a date is never admitted.
    Date data() const { return protocollo.data.value_or(Date{}); }
    /// Its own prefix, number and date, as a document.
    RifDocumento documento() const;
    std::string nome() const { return NomeFattura(protocollo.data, chiave); }
};

/// The invoices still to be posted, up to a day.
class FattureDaContabilizzare {
public:
    FattureDaContabilizzare(Context& context, Date finoA, bool cigCupDaFe);

    /// In document order. Only the keys are held, so that a run of any length takes little memory.
    std::vector<ChiaveFattura> Chiavi() const;

    /// The invoice as it is now; none when it is no longer one of these.
    std::optional<Fattura> Leggi(ChiaveFattura chiave);

private:
    void LeggiCigCupDaFe(Fattura& fattura) const;

    Context& context_;
    TabrixDatabase& db_;
    Date finoA_;
    bool cigCupDaFe_;
    std::string sqlFattura_; ///< built on first need
};

} // namespace vatrel::posting
