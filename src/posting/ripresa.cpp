#include "posting/ripresa.h"

#include "journal/movement_fields.h"
#include "journal/sound_movement.h"
#include "platform/text.h"

#include <optional>
#include <set>

namespace vatrel::posting {
namespace {

// One statement reads both archives, so that a movement on its way between them counts once.
constexpr std::string_view sqlTestate = R"(
    SELECT 0 AS InArchivio, Anno, NumReg FROM MovPnTes WHERE AnnoFat = ? AND NumRifFat = ?
    UNION ALL
    SELECT 1, Anno, NumReg FROM MovPnTesFatt WHERE AnnoFat = ? AND NumRifFat = ?
    ORDER BY 1, 2, 3)";

constexpr std::string_view sqlRighe = R"(
    SELECT 0 AS InArchivio, T.Anno, T.NumReg, D.GruppoPartita, D.MastroPartita, D.ContoPartita,
        D.DareAvere, D.Importo
    FROM MovPnTes T JOIN MovPnDett D ON D.Anno = T.Anno AND D.NumReg = T.NumReg
    WHERE T.AnnoFat = ? AND T.NumRifFat = ?
    UNION ALL
    SELECT 1, T.Anno, T.NumReg, D.GruppoPartita, D.MastroPartita, D.ContoPartita,
        D.DareAvere, D.Importo
    FROM MovPnTesFatt T JOIN MovPnDettFatt D ON D.Anno = T.Anno AND D.NumReg = T.NumReg
    WHERE T.AnnoFat = ? AND T.NumRifFat = ?)";

Archivio ArchivioDi(const Record& riga) {
    return riga.LeggiCampo<int>("InArchivio") != 0 ? Archivio::Lavoro : Archivio::PrimaNota;
}

/// A header whose key is no whole number: nothing can claim, lock or move it, nor tell its rows.
journal::Difetto SenzaChiave(const Context& context, const ChiaveScritta& scritta,
                             ChiaveFattura fattura) {
    return {.chiaveScritta = scritta.testo,
            .motivi = {{.testo = journal::MotivoDellaChiave(scritta)}},
            .fattura = fattura,
            .decimali = context.giDecMonetaDitta,
            .totaliNoti = false};
}

/// The movement as the journal's check describes it, which is what the transfer would say of it.
journal::Difetto Descritto(Context& context, const MovimentoEsistente& movimento,
                           ChiaveFattura fattura) {
    journal::Difetto difetto =
        journal::DifettoDelMovimento(context, TabelleDi(movimento.archivio), movimento.chiave)
            .value_or(journal::Difetto{.chiave = movimento.chiave,
                                       .motivi = {{.testo = "con importo non valido"}},
                                       .decimali = context.giDecMonetaDitta,
                                       .totaliNoti = false});
    difetto.fattura = fattura; // the one whose movements were looked for
    return difetto;
}

/// Those whose detail rows hold a value that the reading of a movement's rows cannot take.
std::vector<journal::Difetto>
ConRigheIlleggibili(Context& context, const MovimentiEsistenti& esistenti, ChiaveFattura fattura) {
    std::vector<journal::Difetto> difetti;
    for (const MovimentoEsistente& movimento : esistenti.movimenti) {
        try {
            (void)journal::LeggiRigheDelMovimento(context.ggDb, TabelleDi(movimento.archivio),
                                                  movimento.chiave);
        } catch (const Error& errore) {
            if (!errore.isUnreadableValue())
                throw;
            difetti.push_back(Descritto(context, movimento, fattura));
        }
    }
    return difetti;
}

} // namespace

MovimentiEsistenti LeggiMovimentiEsistenti(Context& context, const Documento& documento) {
    const auto [anno, numRif] = documento.fattura.chiave;
    MovimentiEsistenti esistenti;
    for (const Record& testata : context.ggDb.ApriRs(sqlTestate, {anno, numRif, anno, numRif})) {
        const ChiaveScritta scritta = LeggiChiaveScritta(testata);
        if (scritta.chiave)
            esistenti.movimenti.push_back({ArchivioDi(testata), *scritta.chiave});
        else
            esistenti.difetti.push_back(SenzaChiave(context, scritta, documento.fattura.chiave));
    }
    return esistenti;
}

void VerificaMovimenti(Context& context, const Documento& documento,
                       const std::vector<Movimento>& attesi, MovimentiEsistenti& esistenti) {
    const CodiceConto& cliente = documento.fattura.cliente.conto;
    Currency dare;
    Currency avere;
    for (const Movimento& movimento : attesi)
        for (const Riga& riga : movimento.righe)
            if (riga.partita.codice == cliente)
                (riga.lato == Lato::Dare ? dare : avere) += riga.importo.conto;

    // Amounts are read as the journal's check reads them: a row that no balance could take holds
    // its movement, and so the invoice, back, and so does a value that no row can be read with.
    const auto [anno, numRif] = documento.fattura.chiave;
    std::optional<TabrixRecordset> righe;
    try {
        righe.emplace(context.ggDb.ApriRs(sqlRighe, {anno, numRif, anno, numRif}));
    } catch (const Error& errore) {
        if (!errore.isUnreadableValue())
            throw;
        std::vector<journal::Difetto> difetti =
            ConRigheIlleggibili(context, esistenti, documento.fattura.chiave);
        if (difetti.empty())
            throw; // in no movement's rows, so none to hold back
        esistenti.difetti.insert(esistenti.difetti.end(), difetti.begin(), difetti.end());
        return;
    }
    std::set<std::pair<Archivio, ChiaveMovimento>> illeggibili;
    bool stessoAnno = true;
    for (const Record& riga : *righe) {
        const ChiaveScritta scritta = LeggiChiaveScritta(riga);
        if (!scritta.chiave)
            continue; // its header is named already
        const MovimentoEsistente movimento{ArchivioDi(riga), *scritta.chiave};
        stessoAnno = stessoAnno && movimento.chiave.anno == documento.anno;
        if (!(LeggiConto(riga, "Partita") == cliente))
            continue;
        const journal::ImportoDellaRiga importo =
            journal::LeggiImportoDellaRiga(riga.ValoreCampo("Importo"), context.giDecMonetaDitta);
        if (importo.difetto || !journal::IsLato(riga.ValoreCampo("DareAvere"))) {
            illeggibili.insert({movimento.archivio, movimento.chiave});
            continue;
        }
        Currency& totale = InDare(riga) ? dare : avere;
        try {
            totale -= *importo.importo;
        } catch (const Error& errore) {
            if (errore.number() != errors::overflow)
                throw;
            illeggibili.insert({movimento.archivio, movimento.chiave});
        }
    }
    for (const auto& [archivio, chiave] : illeggibili)
        esistenti.difetti.push_back(
            Descritto(context, {archivio, chiave}, documento.fattura.chiave));
    esistenti.validi = esistenti.difetti.empty() && stessoAnno && dare.isZero() && avere.isZero();
}

} // namespace vatrel::posting
