#pragma once

#include "platform/codice_conto.h"
#include "platform/currency.h"
#include "platform/date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The VAT-line tree of a footer: VAT lines, their accounts, and the cost-centre entries of each
// account. Keys ignore case, and each level keeps the order of insertion, on which the rules for
// "the first line" and "the last account" depend. Adding to a level may move its elements.

namespace vatrel {

/// The amounts that a line, an account and an entry each hold. "PerSco" marks a value that takes
/// part in the payment discount. On a gift of kind "I" the customer still pays the VAT; a gift of
/// kind "S" ("OmaggioT") is free of it too.
struct Importi {
    Currency odImpon;
    Currency odImpos;
    Currency odMerce; ///< goods value, without gifts and returnable containers
    Currency odTotImpoImpos;
    Currency odIvaOmaggioT;
    Currency odImpOmaggioT;
    Currency odSVal;
    Currency odSValPerSco;
    Currency odScoPagam;
    Currency odSValOmaggio;
    Currency odSValOmaggioPerSco;
    Currency odScoPagamOmaggio;
    Currency odSValOmaggioT;
    Currency odSValSpese;
    Currency odSValSpesePerSco;
    Currency odScoPagamSpese;
    Currency odSValIvSpese; ///< the expenses with their VAT, when prices include it
    Currency odSValIvSpesePerSco;
};

/// Names one of the amounts: &Importi::odSVal.
using Importo = Currency Importi::*;

/// The period over which a revenue accrues. It is empty when it has no kind.
struct Competenza {
    std::string tipo; ///< CompGiornMens
    std::optional<Date> da;
    std::optional<Date> a;

    bool vuota() const { return tipo.empty(); }
    /// The kind and the two dates as "dd/mm/yyyy", joined; "" for an empty one.
    std::string testo() const;
};

/// Where an amount goes inside a VAT line. Expenses and stamps name the account alone.
struct Imputazione {
    CodiceConto conto;
    std::string centroDiCosto{};
    Competenza competenza{};
};

/// What TabIva says of a VAT code.
struct DatiIva {
    std::string osDescrizione; ///< the short one
    std::string osDescrMemo;
    std::string osDescrLunga;
    std::string osTipoIva;
    bool obIvaEsente = false;
    Currency odAliquota;
    std::string osApplBolloEse; ///< "N" keeps an exempt line out of the base of the stamp duty
};

/// One cost centre and competence of an account.
struct scControPCDCComp : Importi {
    std::string osKey;
    std::string osCentroDiCosto;
    Competenza osCompetenza;
};

/// One counterpart account of a VAT line.
struct scControP : Importi {
    CodiceConto osConto;
    std::vector<scControPCDCComp> ocCdcCompetenza;

    /// The entry of this cost centre and competence, appended when it is new.
    scControPCDCComp& AddCdcComp(const std::string& centroDiCosto, const Competenza& competenza);
};

/// The goods value at each step of the discount chains: step 1 is the list value, step k the value
/// after the first k - 1 discounts.
class CascataSconti {
public:
    int oiNumSconti() const { return static_cast<int>(valori_.size()); }

    /// Makes at least so many steps. Goods already counted have no further discount, so a new step
    /// starts from the last one.
    void PrepMerceSco(int passi);
    /// A step that is not there raises error 9.
    void Aggiungi(int passo, double valore);
    /// 0 for a step that is not there.
    double Valore(int passo) const;

private:
    std::vector<double> valori_;
};

/// One VAT line.
struct scIva : Importi, DatiIva {
    /// The VAT code; under the margin scheme, followed by "~§" and the used good.
    std::string osIva;
    bool obForzato = false;  ///< the VAT is not the rate applied to the taxable
    bool obIvaBolli = false; ///< the line carries the stamp duty
    Currency odBaseScoPagam;
    Currency odTotScoPagam;
    Currency odIncid;       ///< its percentage of the apportioned expenses
    Currency odSpeseRipart; ///< the apportioned expenses that it received, before VAT
    CascataSconti odMerceSco;
    std::vector<scControP> ocCollControPte;

    /// The account, appended when it is new.
    scControP& AddControP(const CodiceConto& conto);
    /// An entry that is not there raises error 5.
    const scControPCDCComp& ogCdcComp(const Imputazione& dove) const;

    /// Adds the value to the line, to the account and to the entry; even 0 creates the last two.
    void Aggiungi(const Imputazione& dove, Importo importo, Currency valore);
    /// The same for the account and the entry alone, where the line rounds a value of its own.
    void AggiungiAlConto(const Imputazione& dove, Importo importo, Currency valore);

    /// Visits the amounts of the line, of each account and of each entry.
    template <typename Visita>
    void PerOgniLivello(const Visita& visita) {
        visita(static_cast<Importi&>(*this));
        for (scControP& conto : ocCollControPte) {
            visita(static_cast<Importi&>(conto));
            for (Importi& voce : conto.ocCdcCompetenza)
                visita(voce);
        }
    }
};

/// What follows the VAT code in the key of a margin-scheme line, before the used good.
inline constexpr std::string_view separatoreBeneUsato = "~§";

/// The VAT lines of a document.
struct scIve {
    std::vector<scIva> ocCollIva;

    bool obEsiste(std::string_view iva) const;
    /// A line that is not there raises error 5.
    const scIva& ogIva(std::string_view iva) const;
    /// The line of this key, appended with these data when it is new; one that exists keeps its
    /// own.
    scIva& AddIva(const std::string& iva, const DatiIva& dati);
};

} // namespace vatrel
