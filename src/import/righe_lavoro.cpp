#include "import/righe_lavoro.h"

#include "platform/text.h"
#include "services/numbering.h"

namespace vatrel {
namespace {

std::string CampoMon(std::string_view campo) {
    return std::string{campo} + "Mon";
}

/// The other programs add these fields up, so none of them may be left NULL.
void AzzeraImporti(PendingRow& riga) {
    for (const std::string_view campo :
         {"ImpostaIndetr", "Imposta", "ImpostaMon", "ImpostaIndetrMon"})
        riga.ScriviCampo(campo, Currency{});
}

} // namespace

void ScriviImporto(PendingRow& riga, std::string_view campo, Importo importo) {
    riga.ScriviCampo(CampoMon(campo), importo.mon).ScriviCampo(campo, importo.conto);
}

Importo LeggiImporto(const Record& riga, std::string_view campo) {
    return {riga.LeggiCampo<Currency>(CampoMon(campo)), riga.LeggiCampo<Currency>(campo)};
}

bool SalvaSeNuovo(PendingRow& riga) {
    return riga.tryInsert();
}

const char* Lato(std::string_view segno) {
    return sameText(segno, DareAvere::dare) ? DareAvere::dare : DareAvere::avere;
}

namespace {

Numerazione RegistrazioniDellAnno(int anno) {
    return {.anno = anno, .tabella = "MovPnTesFatt", .campo = "NumReg"};
}

} // namespace

ChiaveMovimento ProssimaRegistrazione(Context& context, int anno) {
    return {anno, ProssimoNumero(context, RegistrazioniDellAnno(anno))};
}

PendingRow NuovaTestata(Context& context, const Testata& testata) {
    PendingRow riga = context.ggDb.NuovoRecord("MovPnTesFatt");
    ScriviChiaveMovimento(riga, testata.chiave);
    riga.ScriviCampo("DataReg", testata.DataReg)
        .ScriviCampo("Causale", testata.Causale)
        .ScriviCampo("InValuta", testata.InValuta)
        .ScriviCampo("Moneta", testata.Moneta.value_or(context.gsMonetaDitta))
        .ScriviCampo("Cambio", testata.Cambio);
    return riga;
}

ChiaveMovimento SalvaTestata(Context& context, PendingRow& testata) {
    const int anno = testata.ValoreCampo("Anno").integer();
    return {anno, UpdateNoKeyDoppia(context, testata, RegistrazioniDellAnno(anno))};
}

PendingRow NuovoDettaglio(Context& context, const Dettaglio& dettaglio) {
    PendingRow riga = context.ggDb.NuovoRecord("MovPnDettFatt");
    AzzeraImporti(riga);
    ScriviChiaveMovimento(riga, dettaglio.chiave);
    ScriviPartita(riga, dettaglio.partita);
    ScriviImporto(riga, "Importo", dettaglio.importo);
    riga.ScriviCampo("RigReg", dettaglio.RigReg)
        .ScriviCampo("RigLiv", dettaglio.RigReg)
        .ScriviCampo("DareAvere", dettaglio.DareAvere)
        .ScriviCampo("Cambio", dettaglio.Cambio);
    return riga;
}

} // namespace vatrel
