#include "journal/invoice_header.h"

#include "platform/text.h"

namespace vatrel {
namespace {

void ScriviStato(Context& context, ChiaveFattura fattura, const char* stato,
                 ChiaveMovimento movimento) {
    context.ggDb.Modifica("FatTest", {fattura.anno, fattura.numRif})
        .ScriviCampo("Stato", stato)
        .ScriviCampo("AnnoCont", movimento.anno)
        .ScriviCampo("NumCont", movimento.numReg)
        .Aggiorna();
}

} // namespace

std::string ChiaveFattura::testo() const {
    return concat("rif.", anno, "/", numRif);
}

ChiaveFattura LeggiChiaveFattura(const Record& fattura) {
    return {fattura.LeggiCampo<int>("Anno"), fattura.LeggiCampo<int>("NumRif")};
}

RifProtocollo ProtocolloDiFattura(const Record& fattura) {
    return {fattura.LeggiCampo("PreDoc"), fattura.LeggiCampo<int>("NumDoc"),
            fattura.LeggiCampo<Date>("DataDoc")};
}

std::string NomeFattura(std::optional<Date> data, ChiaveFattura fattura) {
    return concat(data, " ", fattura.testo());
}

ChiaveLock LockDi(ChiaveFattura fattura) {
    return {TipoLock::fattura, fattura.anno, fattura.numRif};
}

void SegnaContabilizzata(Context& context, ChiaveFattura fattura, ChiaveMovimento movimento) {
    ScriviStato(context, fattura, StatoFattura::contabilizzata, movimento);
}

void SegnaDaContabilizzare(Context& context, ChiaveFattura fattura) {
    ScriviStato(context, fattura, StatoFattura::daContabilizzare, {});
}

} // namespace vatrel
