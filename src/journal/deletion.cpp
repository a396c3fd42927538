#include "journal/deletion.h"

#include "context/transaction.h"
#include "journal/balances.h"
#include "services/numbering.h"

namespace vatrel {
namespace {

void StornaProgressivi(Context& context, const Record& testata, ChiaveMovimento movimento) {
    // One transaction may delete several movements, and so lock balances out of their order. It
    // takes its turn at the journal, as a transfer does, so that they cannot block each other.
    AttendiTurno(context.ggDb, "MovPnTes");

    const Causale causale = LeggiCausale(context, testata.LeggiCampo("Causale"));
    const TabrixRecordset righe = context.ggDb.ApriRs(
        "SELECT Anno, TipoPartita, GruppoPartita, MastroPartita, ContoPartita, DareAvere, Importo"
        " FROM MovPnDett WHERE Anno = ? AND NumReg = ? ORDER BY RigReg",
        {movimento.anno, movimento.numReg});
    journal::TogliDaiProgressivi(context, causale, righe);
}

} // namespace

void CancellaMovPn(Context& context, const RichiestaCancellazione& richiesta) {
    const TabelleMovimenti& tabelle = TabelleDi(richiesta.psArchivio);
    const ChiaveMovimento movimento = richiesta.movimento;

    Transaction transaction{context};
    // The header first: of two desks that delete one movement, the second finds nothing to undo.
    const auto testata = context.ggDb.lockRow(tabelle.testate, {movimento.anno, movimento.numReg});
    if (testata && richiesta.psArchivio == Archivio::PrimaNota)
        StornaProgressivi(context, *testata, movimento);

    CancellaRigheMov(context, tabelle.iva, movimento);
    CancellaRigheMov(context, tabelle.dettagli, movimento);
    if (richiesta.pbCancellaTestata)
        CancellaRigheMov(context, tabelle.testate, movimento);
    transaction.confirm();
}

void CancellaRigheMov(Context& context, const std::string& psTabella, ChiaveMovimento movimento) {
    context.ggDb.EseguiSql("DELETE FROM " + psTabella + " WHERE Anno = ? AND NumReg = ?",
                           {movimento.anno, movimento.numReg});
}

} // namespace vatrel
