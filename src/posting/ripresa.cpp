#include "posting/ripresa.h"

namespace vatrel::posting {
namespace {

// One statement reads both archives, so that a movement on its way between them counts once.
constexpr std::string_view sqlRighe = R"(
    SELECT D.Anno, D.GruppoPartita, D.MastroPartita, D.ContoPartita, D.DareAvere, D.Importo
    FROM MovPnTes T JOIN MovPnDett D ON D.Anno = T.Anno AND D.NumReg = T.NumReg
    WHERE T.AnnoFat = ? AND T.NumRifFat = ?
    UNION ALL
    SELECT D.Anno, D.GruppoPartita, D.MastroPartita, D.ContoPartita, D.DareAvere, D.Importo
    FROM MovPnTesFatt T JOIN MovPnDettFatt D ON D.Anno = T.Anno AND D.NumReg = T.NumReg
    WHERE T.AnnoFat = ? AND T.NumRifFat = ?)";

} // namespace

bool MovimentiAncoraValidi(Context& context, const Documento& documento,
                           const std::vector<Movimento>& attesi) {
    const CodiceConto& cliente = documento.fattura.cliente.conto;
    Currency dare;
    Currency avere;
    for (const Movimento& movimento : attesi)
        for (const Riga& riga : movimento.righe)
            if (riga.partita.codice == cliente)
                (riga.lato == Lato::Dare ? dare : avere) += riga.importo.conto;

    const auto [anno, numRif] = documento.fattura.chiave;
    for (const Record& riga : context.ggDb.ApriRs(sqlRighe, {anno, numRif, anno, numRif})) {
        if (riga.LeggiCampo<int>("Anno") != documento.anno)
            return false;
        if (LeggiConto(riga, "Partita") == cliente)
            (InDare(riga) ? dare : avere) -= riga.LeggiCampo<Currency>("Importo");
    }
    return dare.isZero() && avere.isZero();
}

} // namespace vatrel::posting
