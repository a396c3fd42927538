#pragma once

#include "context/context.h"
#include "footer/ive.h"
#include "journal/movement_fields.h"
#include "platform/currency.h"
#include "platform/riferimento.h"
#include "posting/fatture.h"

#include <optional>
#include <string>
#include <vector>

// An invoice's movements as plain values, and the one way into the work archive. A member without
// a value is not written, and keeps the table's default.

namespace vatrel::posting {

/// An amount in the movement's currency, the fields ending in Mon, and in the company's.
struct Valore {
    Currency mon;
    Currency conto;

    Valore operator-() const { return {-mon, -conto}; }
    friend Valore operator+(Valore a, Valore b) { return {a.mon + b.mon, a.conto + b.conto}; }
    friend Valore operator-(Valore a, Valore b) { return a + -b; }
};

enum class Lato { Dare, Avere };

constexpr Lato Opposto(Lato lato) {
    return lato == Lato::Dare ? Lato::Avere : Lato::Dare;
}

constexpr const char* Lettera(Lato lato) {
    return lato == Lato::Dare ? DareAvere::dare : DareAvere::avere;
}

/// A detail row. The side gives the direction: a credit note's amounts are not negated.
struct Riga {
    Partita partita;
    std::optional<Partita> contropartita;
    Lato lato = Lato::Dare;
    Valore importo;
    Valore imposta;
    Valore impostaIndetr;
    std::optional<std::string> Iva;
    std::optional<std::string> BeneUsato;
    std::optional<std::string> Forzatura;
    std::optional<std::string> CentroDiCosto;
    std::optional<Competenza> competenza;
    std::optional<std::string> BlackList;
    std::optional<std::string> IvaPerCassa;
};

/// A line of the VAT register. It has no side: a credit note's amounts are negative.
struct RigaIva {
    Partita cliente;
    std::string Iva;
    Valore imponibile;
    Valore imposta;
};

/// What only the main movement's header holds.
struct DatiPrincipale {
    std::string Pagamento;
    DocumentoOrig documentoOrig;
    int PeriodoIva = 0;
    int AnnoIva = 0;
    std::string RagRB;
    std::string Banca;
    std::string RifAnniPrec;
    std::string BlackList;
    std::string Contratto;
    std::string CIG;
    std::string CUP;
    bool IvaPerCassa = false;
};

struct Movimento {
    int Anno = 0;
    std::string Causale;
    std::string InValuta;
    std::string Moneta;
    double Cambio = 1;
    RifDocumento documento;
    RifProtocollo protocollo; ///< its date is also that of the registration
    ChiaveFattura fattura;
    std::optional<std::string> DescrAgg;
    std::optional<DatiPrincipale> principale;

    std::vector<Riga> righe; ///< numbered from 1 in this order, like the VAT rows
    std::vector<RigaIva> righeIva;
};

/// Stores an invoice's movements under rising numbers, all or none, and gives the number of the
/// first. Raises when one of them does not balance.
int ScriviMovimenti(Context& context, const std::vector<Movimento>& movimenti);

} // namespace vatrel::posting
