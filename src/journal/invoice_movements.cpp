#include "journal/invoice_movements.h"

#include "journal/movement_fields.h"

namespace vatrel {

std::vector<MovimentoDiFattura> MovimentiDiFattura(Context& context, ChiaveFattura fattura) {
    // One statement sees both families at one instant.
    const TabrixRecordset testate = context.ggDb.ApriRs(
        "SELECT 0 AS InArchivio, Anno, NumReg, Causale, PreProt, NumProt, DataProt,"
        " CASE WHEN StatoGio IS NULL AND StatoIva IS NULL THEN 0 ELSE 1 END AS Stampato"
        " FROM MovPnTes WHERE AnnoFat = ? AND NumRifFat = ?"
        " UNION ALL"
        " SELECT 1, Anno, NumReg, Causale, PreProt, NumProt, DataProt, 0"
        " FROM MovPnTesFatt WHERE AnnoFat = ? AND NumRifFat = ?"
        " ORDER BY 1, 2, 3",
        {fattura.anno, fattura.numRif, fattura.anno, fattura.numRif});

    std::vector<MovimentoDiFattura> movimenti;
    for (const Record& testata : testate) {
        const bool inArchivio = testata.LeggiCampo<int>("InArchivio") != 0;
        movimenti.push_back({.archivio = inArchivio ? Archivio::Lavoro : Archivio::PrimaNota,
                             .chiave = LeggiChiaveMovimento(testata),
                             .causale = testata.LeggiCampo("Causale"),
                             .protocollo = LeggiProtocollo(testata),
                             .stampato = testata.LeggiCampo<int>("Stampato") != 0});
    }
    return movimenti;
}

} // namespace vatrel
