#include "import_suppliers/tracciato_ag_viaggi.h"

#include "import/campi_contabili.h"
#include "import/righe_lavoro.h"
#include "platform/conversions.h"

namespace vatrel::agenzia {
namespace {

Classe ClasseDella(const Causale& causale) {
    if (sameText(causale.TipoReg, "V") && isOneOf(causale.TipoCausale, {"V", "VS", "IS"}))
        return Classe::Vendite;
    if (sameText(causale.TipoReg, "A") && isOneOf(causale.TipoCausale, {"A", "AS", "PS"}))
        return Classe::Acquisti;
    if (sameText(causale.TipoReg, "C") && isOneOf(causale.TipoCausale, {"C", "CV"}))
        return Classe::Corrispettivi;
    return Classe::Altro;
}

} // namespace

int Gruppo(const Campi& campi) {
    return campi.Long(1);
}

std::optional<Date> DataRegistrazione(const Campi& campi) {
    return ProvaInData(campi.Testo(3));
}

TestataLetta LeggiTestata(const Campi& campi, Decodifiche& decodifiche) {
    const std::string prefisso = Prefisso(campi.Testo(20));
    const std::string& numero = campi.Testo(17);
    TestataLetta testata{
        .causale = decodifiche.CausaleDi(campi.Testo(6)),
        .documento = {prefisso, NumeroSemplice(numero).value_or(numero), campi.Data(16)}};
    testata.classe = ClasseDella(testata.causale);

    switch (testata.classe) {
    case Classe::Vendite:
    case Classe::Corrispettivi: // our own documents are their own protocol
        testata.protocollo = {prefisso, InLong(numero), testata.documento.data};
        break;
    case Classe::Acquisti: // the prefix is that of our register, not the supplier's
        testata.documento.prefisso = ".";
        testata.protocollo.prefisso = prefisso;
        break;
    case Classe::Altro:
        testata.protocollo = {".", 0, testata.documento.data};
        break;
    }
    return testata;
}

RigaLetta LeggiDettaglio(const Context& context, const Campi& campi, bool conIva) {
    const bool inDare = sameText(campi.Testo(8), DareAvere::dare);
    RigaLetta riga{
        .conto = LeggiCodiceConto(campi.Testo(4)),
        .anagrafica = Anagrafica{.Descrizione = campi.Testo(5),
                                 .Indirizzo = campi.Testo(27),
                                 .CAP = campi.Testo(28),
                                 .Localita = campi.Testo(29),
                                 .Pr = campi.Testo(30),
                                 .PartIva = campi.Testo(31)},
        .DareAvere = Lato(campi.Testo(8)),
        .importo = ImportoDitta(context, campi.Valuta(inDare ? 10 : 11)),
        .DescrAgg = left(trim(join({campi.Testo(23), campi.Testo(24), campi.Testo(25)}, " ")), 30)};

    constexpr std::size_t lunghezzaConTrattini = 8;
    if (const std::string conto = trim(campi.Testo(12));
        characterCount(conto) == lunghezzaConTrattini)
        riga.contoIva = LeggiCodiceConto(conto);
    if (conIva)
        riga.iva = {.Iva = campi.Testo(15), .imposta = ImportoDitta(context, campi.Valuta(14))};
    return riga;
}

} // namespace vatrel::agenzia
