#include "footer/ive.h"

#include "platform/error.h"
#include "platform/text.h"
#include "services/arithmetic.h"

#include <algorithm>

namespace vatrel {

namespace {

auto cercaRiga(auto& righe, std::string_view iva) {
    return std::ranges::find_if(righe,
                                [&](const scIva& riga) { return sameText(riga.osIva, iva); });
}

} // namespace

std::string Competenza::testo() const {
    return tipo + (da ? da->text() : "") + (a ? a->text() : "");
}

scControPCDCComp& scControP::AddCdcComp(const std::string& centroDiCosto,
                                        const Competenza& competenza) {
    std::string chiave = ChiaveCdcComp(centroDiCosto, competenza.testo());
    for (scControPCDCComp& voce : ocCdcCompetenza)
        if (sameText(voce.osKey, chiave))
            return voce;
    ocCdcCompetenza.push_back({{}, std::move(chiave), centroDiCosto, competenza});
    return ocCdcCompetenza.back();
}

void CascataSconti::PrepMerceSco(int passi) {
    if (passi > oiNumSconti())
        valori_.resize(static_cast<std::size_t>(passi), Valore(oiNumSconti()));
}

void CascataSconti::Aggiungi(int passo, double valore) {
    if (passo < 1 || passo > oiNumSconti())
        throw Error{errors::outOfRange, "Indice non incluso nell'intervallo"};
    valori_[static_cast<std::size_t>(passo - 1)] += valore;
}

double CascataSconti::Valore(int passo) const {
    return passo < 1 || passo > oiNumSconti() ? 0 : valori_[static_cast<std::size_t>(passo - 1)];
}

scControP& scIva::AddControP(const CodiceConto& conto) {
    const auto presente = std::ranges::find(ocCollControPte, conto, &scControP::osConto);
    if (presente != ocCollControPte.end())
        return *presente;
    ocCollControPte.push_back({{}, conto, {}});
    return ocCollControPte.back();
}

const scControPCDCComp& scIva::ogCdcComp(const Imputazione& dove) const {
    const std::string chiave = ChiaveCdcComp(dove.centroDiCosto, dove.competenza.testo());
    const auto conto = std::ranges::find(ocCollControPte, dove.conto, &scControP::osConto);
    if (conto != ocCollControPte.end())
        for (const scControPCDCComp& voce : conto->ocCdcCompetenza)
            if (sameText(voce.osKey, chiave))
                return voce;
    throw Error{errors::invalidCall, "Conto non presente nel piede: " + dove.conto.testo()};
}

void scIva::Aggiungi(const Imputazione& dove, Importo importo, Currency valore) {
    this->*importo += valore;
    AggiungiAlConto(dove, importo, valore);
}

void scIva::AggiungiAlConto(const Imputazione& dove, Importo importo, Currency valore) {
    scControP& conto = AddControP(dove.conto);
    conto.AddCdcComp(dove.centroDiCosto, dove.competenza).*importo += valore;
    conto.*importo += valore;
}

bool scIve::obEsiste(std::string_view iva) const {
    return cercaRiga(ocCollIva, iva) != ocCollIva.end();
}

const scIva& scIve::ogIva(std::string_view iva) const {
    const auto riga = cercaRiga(ocCollIva, iva);
    if (riga == ocCollIva.end())
        throw Error{errors::invalidCall, "Codice IVA non presente nel piede: " + std::string{iva}};
    return *riga;
}

scIva& scIve::AddIva(const std::string& iva, const DatiIva& dati) {
    if (const auto presente = cercaRiga(ocCollIva, iva); presente != ocCollIva.end())
        return *presente;
    scIva& riga = ocCollIva.emplace_back();
    static_cast<DatiIva&>(riga) = dati;
    riga.osIva = iva;
    return riga;
}

} // namespace vatrel
