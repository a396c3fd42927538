#pragma once

#include "footer/ive.h"
#include "platform/codice_conto.h"
#include "platform/currency.h"
#include "platform/date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A document as it was read: all that its footer is computed from.

namespace vatrel::footer {

/// The company's and the user's choices.
struct Impostazioni {
    bool mbGesTaglie = false;    ///< the level rows carry the values of sized articles
    bool bGestVuotiCauz = false; ///< returnable containers are not goods
    bool obCassaPrevNoImpon = false;
    bool onlus = false; ///< a non-profit body puts no stamp on its exempt documents
    CodiceConto sContoVenDef;
};

/// The values of PagTipi.TipoEffetto that carry a stamp for each instalment.
namespace TipoEffetto {
inline constexpr const char* ricevuta = "1";
inline constexpr const char* tratta = "3";
} // namespace TipoEffetto

struct Testata {
    int iNumDec = 0;
    std::string sMoneta;
    bool prezziIvati = false;
    bool regimeMargine = false;
    std::string scontoPag;
    bool scoPagSuDett = false; ///< the detail rows are already net of the payment discount
    Currency abbuono;
    Currency acconto;
    double peso = 0;
    double percRitAcc = 0;
    bool bolli = false;
    std::string segno;
    std::optional<Date> dataRif;
    CodiceConto cliente;
    std::string pagamento;
    std::string sTipoEffetto;
    bool addBolli = false; ///< the kind of payment charges stamps
    int numScad = 0;
    bool conSpese = true; ///< the document has rows of expenses
};

/// The VAT code of a row.
struct CodiceIva {
    std::string codice;
    DatiIva dati;
    bool inTabella = false;

    /// NULL or blank.
    bool manca() const;
};

struct Dettaglio {
    int riga = 0; ///< RigDet
    std::string tipoRiga;
    bool soggRitAcc = false;
    std::string omaggio;
    Imputazione imputazione;
    CodiceIva iva;
    std::string beneUsato;
    double valTotale = 0;
    Currency valUnitario;
    double qta = 0;
    std::string scontoTot;
    bool flScontoPag = false;
    bool vuotoARendere = false; ///< a container, and the user keeps those apart from the goods
};

/// What the table Spese says of an expense code.
struct CodiceSpesa {
    CodiceConto conto;
    std::string tipoAddebito;
    bool daRipartire = false; ///< its VAT follows the goods
    std::string rifStampa;
    /// "S" when it takes the payment discount; for a collection charge, the rounding mode.
    std::string soggScontoPagam;
    Currency percentuale;
    Currency importoLire; ///< for a collection charge, the rounding step
    double importoMin = 0;
    double importoMax = 0;
};

/// An expense row of the document.
struct Spesa {
    int riga = 0;
    CodiceSpesa codice;
    CodiceIva iva;
    bool soggRitAcc = false;
    bool cassaPrev = false;
    bool perRata = false; ///< a collection charge on each instalment
    double importo = 0;
    double percentuale = 0;
    double importoMin = 0;
    double importoMax = 0;
    CodiceConto contoCassaPrev;
};

struct Scaglione {
    std::optional<Currency> limite; ///< without one, any instalment fits
    Currency bollo;
};

/// The stamp-duty table, in the currency of a document.
struct TabellaBolli {
    CodiceIva iva;
    CodiceConto conto;
    Currency percBolloTratte; ///< per thousand
    Currency maxNoBollo;
    Currency bolloEsente;
    Currency arrotond;
    std::array<Scaglione, 5> scaglioni{};
};

struct Documento {
    Impostazioni impostazioni;
    Testata testata;
    std::optional<TabellaBolli> bolli;
    std::vector<Dettaglio> dettagli; ///< by VAT code, sales account and row
    std::vector<Spesa> spese;        ///< by VAT code, expense account and row
};

} // namespace vatrel::footer
