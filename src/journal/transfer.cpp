#include "journal/transfer.h"

#include "context/settings.h"
#include "context/transaction.h"
#include "journal/balances.h"
#include "journal/deletion.h"
#include "journal/due_dates.h"
#include "journal/movement_fields.h"
#include "journal/transfer_due_dates.h"
#include "platform/text.h"
#include "services/locks.h"
#include "services/numbering.h"

#include <algorithm>
#include <limits>
#include <map>

namespace vatrel {
namespace {

using journal::MovimentoDaTrasferire;

class Trasferimento {
public:
    Trasferimento(Context& context, const RichiestaTrasferimento& richiesta,
                  EsitoTrasferimento& esito)
        : context_{context}, db_{context.ggDb}, richiesta_{richiesta}, esito_{esito},
          origine_{TabelleDi(richiesta.origine)}, destinazione_{TabelleDi(richiesta.psArchivio)},
          traAnni_{!IsSi(LeggiVarGlob(context, "Coge.Azzera"))}, scadenze_{context, richiesta} {}

    void Esegui() {
        const TabrixRecordset selezione = Seleziona();
        if (selezione.Vuoto())
            esito_.psMsg = nessunMovimento;
        for (const Record& testata : selezione) {
            if (const ErrorLog errori = Trasferisci(LeggiChiaveMovimento(testata)); !errori.empty())
                Segnala(errori);
        }
    }

private:
    TabrixRecordset Seleziona() {
        using Limiti = std::numeric_limits<int>;
        return db_.ApriRs("SELECT Anno, NumReg FROM " + origine_.testate +
                              " WHERE Anno = ? AND NumReg >= ? AND NumReg <= ? ORDER BY NumReg",
                          {richiesta_.piAnno,
                           richiesta_.plNumRegDa > 0 ? richiesta_.plNumRegDa : Limiti::min(),
                           richiesta_.plNumRegA > 0 ? richiesta_.plNumRegA : Limiti::max()});
    }

    void Segnala(const ErrorLog& errori) {
        esito_.piNerr += errori.count();
        esito_.psErr += errori.text();
        esito_.erroriScadenze.push_back(errori);
        if (db_.transactionDepth() == 0)
            MostraErroriScadenze(context_, errori);
    }

    /// Gives the errors of the movement's schedule. Once there has been one, nothing is confirmed.
    ErrorLog Trasferisci(ChiaveMovimento chiave) {
        Transaction transaction{context_};
        const std::optional<MovimentoDaTrasferire> movimento = Prendi(chiave);
        if (!movimento || Respinto(*movimento)) {
            if (esito_.piNerr == 0)
                transaction.confirm();
            return {};
        }

        const int numero = richiesta_.pbSoloScadenze ? chiave.numReg : Copia(*movimento);
        ErrorLog errori = scadenze_.Registra(*movimento, numero);
        if (!errori.empty() || esito_.piNerr > 0)
            return errori;
        if (!richiesta_.pbSoloScadenze)
            Rimuovi(chiave);
        transaction.confirm();

        esito_.plNumCont = numero;
        if (SpostaLeTestate())
            esito_.piAnnoCont = chiave.anno;
        if (FatturaDiMovimento(movimento->testata) == richiesta_.fattura)
            esito_.movimentoDellaFattura = ChiaveMovimento{chiave.anno, numero};
        return {};
    }

    /// Claims the movement and reads it; no value when there is nothing here for us to move.
    std::optional<MovimentoDaTrasferire> Prendi(ChiaveMovimento chiave) {
        std::optional<Record> testata = db_.lockRow(origine_.testate, {chiave.anno, chiave.numReg});
        if (!testata)
            return std::nullopt;
        if (InContabilizzazioneAltrove(FatturaDiMovimento(*testata))) {
            ++esito_.inContabilizzazione;
            return std::nullopt;
        }

        TabrixRecordset righe =
            db_.ApriRs("SELECT D.*, TabIva.RevCharge FROM " + origine_.dettagli +
                           " D LEFT JOIN TabIva ON D.Iva = TabIva.Iva"
                           " WHERE D.Anno = ? AND D.NumReg = ? ORDER BY D.RigReg",
                       {chiave.anno, chiave.numReg});
        if (righe.Vuoto()) {
            // A header alone is no movement.
            if (SpostaLeTestate())
                Rimuovi(chiave);
            return std::nullopt;
        }

        Causale causale = LeggiCausale(context_, testata->LeggiCampo("Causale"));
        return MovimentoDaTrasferire{chiave, std::move(*testata), std::move(righe),
                                     std::move(causale)};
    }

    bool InContabilizzazioneAltrove(ChiaveFattura fattura) {
        if (fattura.numRif == 0 || fattura == richiesta_.fattura)
            return false;
        const auto detentore = CercaLock(context_, LockDi(fattura));
        return detentore && sameText(detentore->gestione, GestioneLock::contabilizzazione);
    }

    /// The journal, whose movements the balances and the VAT registers count, takes none that they
    /// could not: such a movement stays untouched, and is named to the caller. The other movements
    /// of its invoice stay with it, whichever comes first: half an invoice in the journal would
    /// leave its customer's balance and due dates wrong, and mending the rest would have nothing
    /// to match.
    bool Respinto(const MovimentoDaTrasferire& movimento) {
        if (richiesta_.psArchivio != Archivio::PrimaNota || richiesta_.pbSoloScadenze)
            return false;
        std::optional<journal::Difetto> difetto =
            journal::DifettoDelMovimento(context_, movimento.testata, movimento.righe);
        if (!difetto)
            difetto = TrattenutoConLaFattura(movimento);
        if (difetto)
            esito_.difetti.push_back(std::move(*difetto));
        return difetto.has_value();
    }

    /// Why a sound movement stays behind: another of its invoice would be refused.
    std::optional<journal::Difetto> TrattenutoConLaFattura(const MovimentoDaTrasferire& movimento) {
        const ChiaveFattura fattura = FatturaDiMovimento(movimento.testata);
        if (fattura.numRif == 0)
            return std::nullopt;
        const std::optional<ChiaveMovimento> respinto = RespintoDellaFattura(fattura);
        if (!respinto)
            return std::nullopt;

        journal::Difetto trattenuto{
            .chiave = movimento.chiave,
            .DataReg = movimento.testata.LeggiCampo<Date>("DataReg").value_or(Date{}),
            .motivo = concat("trattenuto con il movimento ", respinto->anno, "/", respinto->numReg,
                             " della stessa fattura"),
            .fattura = fattura,
            .decimali = context_.giDecMonetaDitta};
        for (const Record& riga : movimento.righe)
            (InDare(riga) ? trattenuto.dare : trattenuto.avere) +=
                riga.LeggiCampo<Currency>("Importo");
        return trattenuto;
    }

    /// The first movement of the invoice, in the source, that the journal would refuse. Asked once
    /// a run: the answer holds for all of its movements.
    std::optional<ChiaveMovimento> RespintoDellaFattura(ChiaveFattura fattura) {
        if (const auto noto = respintiDelleFatture_.find(fattura);
            noto != respintiDelleFatture_.end())
            return noto->second;
        std::optional<ChiaveMovimento> respinto;
        const TabrixRecordset movimenti =
            db_.ApriRs("SELECT Anno, NumReg FROM " + origine_.testate +
                           " WHERE AnnoFat = ? AND NumRifFat = ? ORDER BY Anno, NumReg",
                       {fattura.anno, fattura.numRif});
        for (const Record& testata : movimenti) {
            const ChiaveMovimento chiave = LeggiChiaveMovimento(testata);
            if (journal::DifettoDelMovimento(context_, origine_, chiave)) {
                respinto = chiave;
                break;
            }
        }
        return respintiDelleFatture_[fattura] = respinto;
    }

    bool SpostaLeTestate() const { return richiesta_.pbCopiaTestata && !richiesta_.pbSoloScadenze; }

    /// Gives the number that the movement has in the destination.
    int Copia(const MovimentoDaTrasferire& movimento) {
        const ChiaveMovimento chiave = movimento.chiave;
        const int numero = richiesta_.pbCopiaTestata ? CopiaTestata(movimento) : chiave.numReg;

        CopiaRighe(movimento.righe, destinazione_.dettagli, numero);
        CopiaRighe(db_.ApriRs("SELECT * FROM " + origine_.iva + " WHERE Anno = ? AND NumReg = ?",
                              {chiave.anno, chiave.numReg}),
                   destinazione_.iva, numero);
        if (richiesta_.psArchivio == Archivio::PrimaNota)
            journal::AggiungiAiProgressivi(context_, movimento.causale, movimento.righe,
                                           movimento.testata.LeggiCampo<Date>("DataReg"));
        return numero;
    }

    int CopiaTestata(const MovimentoDaTrasferire& movimento) {
        int numero = ProssimoNumero(context_, {.anno = richiesta_.piAnno,
                                               .tabella = destinazione_.testate,
                                               .campo = "NumReg",
                                               .traAnni = traAnni_});
        if (richiesta_.pbMantieniNumero)
            numero = std::max(numero, movimento.chiave.numReg);

        PendingRow testata = db_.NuovoRecord(destinazione_.testate);
        testata.CopiaRecord(movimento.testata).ScriviCampo("NumReg", numero);
        return UpdateNoKeyDoppia(testata, "NumReg");
    }

    void CopiaRighe(const TabrixRecordset& righe, const std::string& tabella, int numero) {
        for (const Record& riga : righe)
            db_.NuovoRecord(tabella).CopiaRecord(riga).ScriviCampo("NumReg", numero).Aggiorna();
    }

    void Rimuovi(ChiaveMovimento chiave) {
        CancellaRigheMov(context_, origine_.dettagli, chiave);
        CancellaRigheMov(context_, origine_.iva, chiave);
        if (richiesta_.pbCopiaTestata)
            CancellaRigheMov(context_, origine_.testate, chiave);
    }

    Context& context_;
    TabrixDatabase& db_;
    const RichiestaTrasferimento& richiesta_;
    EsitoTrasferimento& esito_;
    const TabelleMovimenti& origine_;
    const TabelleMovimenti& destinazione_;
    bool traAnni_;
    journal::ScadenzeDelTrasferimento scadenze_;
    std::map<ChiaveFattura, std::optional<ChiaveMovimento>> respintiDelleFatture_;
};

} // namespace

EsitoTrasferimento ContabMovPn(Context& context, const RichiestaTrasferimento& richiesta) {
    EsitoTrasferimento esito;
    try {
        Trasferimento{context, richiesta, esito}.Esegui();
    } catch (...) {
        const Error errore = Error::current();
        ++esito.piNerr;
        esito.psErr +=
            concat(" (ContabMovPn) Errore n°", errore.number(), " ", errore.description());
    }
    return esito;
}

std::string RestaInArchivio(const journal::Difetto& difetto) {
    return difetto.testo() + "; resta nell'archivio di lavoro";
}

} // namespace vatrel
