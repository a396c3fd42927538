#include "posting/fasi.h"

#include "context/transaction.h"
#include "journal/due_dates.h"
#include "journal/invoice_movements.h"
#include "journal/transfer.h"
#include "platform/text.h"
#include "posting/movimenti_accessori.h"
#include "posting/movimento_principale.h"
#include "posting/regime_iva.h"
#include "posting/ripresa.h"
#include "services/numbering.h"

#include <algorithm>

namespace vatrel::posting {
namespace {

/// A footer that had to be converted keeps them in its total only, and they are split with it.
SpeseScadenze SpeseDelleRate(const Piede& piede) {
    const std::vector<double>& spese = piede.odSpeseScad;
    return spese.empty() ? SpeseScadenze{} : SpeseIncluse{spese};
}

/// What the customer owes is the invoice's total less what its further movements take off it,
/// which is all that the footer deducts unless a deduction has nowhere to be booked.
/// Due dates alone are written without a causal, as they always were: no movement has it.
DocumentoScadenze ScadenzeDi(const Context& context, Tabelle& tabelle, const Documento& documento,
                             int numReg, bool soloScadenze) {
    const Fattura& fattura = documento.fattura;
    const Piede& piede = documento.PiedeDelleScadenze();
    return {.piAnno = fattura.data().year(),
            .piAnnoReg = documento.anno,
            .plNumReg = numReg,
            .pdTotale = piede.odTotFattura - DetrattoDalCliente(context, tabelle, documento, piede),
            .pdIva = piede.odTotIva,
            .pdImportoFatt = piede.odTotFattura,
            .psSegno = fattura.tipo.Segno,
            .pbSplitPaym = documento.splitPaymentSulCliente(),
            .valuta = documento.ValutaDelleScadenze(context),
            .spese = SpeseDelleRate(piede),
            .psPagamento = fattura.pagamento.Pagamento,
            .psPagTipo = fattura.pagamento.PagTipo,
            .psScadValuta = fattura.pagamento.ScadValuta,
            .partita = Partita{fattura.Tipo, fattura.cliente.conto},
            .psBancaCF = fattura.Banca,
            .psCCorrente = fattura.cliente.CCorrente,
            .psRagRB = fattura.RagRB,
            .documento = fattura.documento(),
            .documentoOrig = fattura.documentoOrig.riferimento(),
            .psNotaVar = documento.causale.NotaVar,
            .pbCopiaOrigInDoc = documento.copiaOrigInDoc,
            .protocollo = fattura.protocollo,
            .psCausale = soloScadenze ? std::string{} : documento.causale.codice,
            .psCIG = fattura.CIG,
            .psCUP = fattura.CUP,
            .fattura = fattura.chiave,
            .fatturaSenzaScadenze = !fattura.conScadenze,
            .mesiEsclusi = fattura.cliente.nelPiano ? std::optional{fattura.cliente.mesiEsclusi}
                                                    : std::nullopt};
}

/// The customer's account, as the invoice was read with it.
std::optional<ContoDellaFattura> ContoDi(const Fattura& fattura) {
    const Fattura::Cliente& cliente = fattura.cliente;
    if (!cliente.nelPiano)
        return std::nullopt;
    return ContoDellaFattura{cliente.conto, cliente.CCorrente, cliente.mesiEsclusi};
}

/// The last movement of an invoice that somebody else has transferred.
ChiaveMovimento UltimoInPrimaNota(Context& context, const Documento& documento) {
    const auto movimenti = LeggiMovimentiEsistenti(context, documento).movimenti;
    if (movimenti.empty() || movimenti.back().archivio != Archivio::PrimaNota)
        throw Error{errors::rowGone,
                    "Movimenti non trovati in prima nota: " + documento.fattura.nome()};
    return movimenti.back().chiave;
}

} // namespace

EsitoFasi Fasi::Esegui() {
    try {
        return EseguiInOrdine();
    } catch (...) {
        if (iniziate_)
            Fallita("Contabilizzazione interrotta: " + documento_.fattura.nome());
        throw;
    }
}

EsitoFasi Fasi::EseguiInOrdine() {
    if (corsa_.modo.movimenti) {
        MovimentiEsistenti esistenti = LeggiMovimentiEsistenti(context_, documento_);
        fuoriPrimaNota_ =
            std::ranges::none_of(esistenti.movimenti, [](const MovimentoEsistente& movimento) {
                return movimento.archivio == Archivio::PrimaNota;
            });
        if (esistenti.movimenti.empty() && esistenti.difetti.empty()) {
            if (!CreaMovPnFatt())
                return esaurita_ ? EsitoFasi::Esaurita : EsitoFasi::Interrotta;
        } else {
            VerificaMovimenti(context_, documento_, ComponiMovimenti(), esistenti);
            if (!esistenti.difetti.empty()) {
                AnnotaNonTrasferiti(esistenti.difetti);
                return EsitoFasi::Trattenuta;
            }
            if (!esistenti.validi)
                return EsitoFasi::MovimentiSuperati;
            const MovimentoEsistente& principale = esistenti.movimenti.front();
            numRegScadenze_ = NumRegScadenze(principale.archivio, principale.chiave.numReg);
        }
    }
    if (corsa_.modo.trasferimento && !Trasferisci())
        return trattenuta_ ? EsitoFasi::Trattenuta : EsitoFasi::Interrotta;
    return Concludi() ? EsitoFasi::Contabilizzata : EsitoFasi::Interrotta;
}

std::vector<Movimento> Fasi::ComponiMovimenti() {
    const RegimeIva regime = DecidiRegimeIva(context_, corsa_.tabelle, documento_);
    std::vector<Movimento> movimenti =
        MovimentiAccessori(context_, corsa_.tabelle, documento_, regime, corsa_.resoconto.avvisi);
    movimenti.insert(movimenti.begin(), MovimentoPrincipale(context_, documento_, regime));
    return movimenti;
}

bool Fasi::CreaMovPnFatt() {
    Registra(StatoLock::inizioMovimenti);
    bool riuscita = true;
    try {
        const int plNumRegPrinc = ScriviMovimenti(context_, ComponiMovimenti());
        numRegScadenze_ = NumRegScadenze(Archivio::Lavoro, plNumRegPrinc);
    } catch (const Error& errore) {
        if (NumerazioneEsaurita(errore))
            return Esaurita(errore);
        riuscita = Fallita(
            concat("(creaMovpnFatt) Err. n°", errore.number(), " : ", errore.description()));
    }
    // The transfer's first stage follows at once and says no less: a run that stops before it is
    // written leaves the lock at stage 1 over stored movements, as one that stops right after they
    // are committed always could, and a later run reads the movements, not the stage.
    if (!riuscita || !corsa_.modo.trasferimento)
        Registra(StatoLock::fineMovimenti);
    return riuscita;
}

bool Fasi::Trasferisci() {
    Registra(StatoLock::inizioTrasferimento);
    const Piede& piede = documento_.PiedeDelleScadenze();
    const EsitoTrasferimento esito =
        ContabMovPn(context_, {.piAnno = documento_.anno,
                               .fattura = documento_.fattura.chiave,
                               .fatturaFuoriPrimaNota = fuoriPrimaNota_,
                               .fatturaSenzaScadenze = !documento_.fattura.conScadenze,
                               .contoDellaFattura = ContoDi(documento_.fattura),
                               .memoria = &corsa_.memoria,
                               .spese = SpeseDelleRate(piede)});
    // A journal with no number left ends the run like any other failure of the transfer: the
    // invoice's movements wait in the work archive, and only its posting knows the charges of
    // their instalments, so its lock stays for the next run to finish it.
    if (esito.piNerr > 0)
        return Fallita(esito.psErr);
    if (!AnnotaNonTrasferiti(esito.difetti))
        return false;
    inPrimaNota_ = esito.movimentoDellaFattura ? *esito.movimentoDellaFattura
                                               : UltimoInPrimaNota(context_, documento_);
    // No end of the transfer: what follows commits with the lock's removal, which checks that the
    // lock is still this run's, and until then a stop leaves stage 3 over movements in the
    // journal, as one right after the transfer's commit always could.
    return true;
}

// The posting composes only sound movements, so a defective one of this invoice was left by an
// older version or another program: the invoice waits, whole in the work archive, until it is
// mended. Nothing of it moved, so its lock has nothing to tell a later run, and goes. Other
// writers' movements are no reason to stop, but the run must not end as if all of the work archive
// had moved. Neither is an error of the run's: both are named with what stays, each movement once.
bool Fasi::AnnotaNonTrasferiti(const std::vector<journal::Difetto>& difetti) {
    std::vector<Rimasto>& rimasti = corsa_.resoconto.rimasti;
    bool trattenuta = false;
    for (const journal::Difetto& difetto : difetti) {
        const bool propria = difetto.fattura == documento_.fattura.chiave;
        trattenuta = trattenuta || propria;
        Rimasto rimasto{difetto, propria ? documento_.fattura.nome() : std::string{}};
        // A header whose key is no number is told from another only by what it holds.
        const auto nominato = std::ranges::find_if(rimasti, [&](const Rimasto& r) {
            return r.difetto.chiave == difetto.chiave &&
                   r.difetto.chiaveScritta == difetto.chiaveScritta;
        });
        if (nominato == rimasti.end())
            rimasti.push_back(std::move(rimasto));
        else if (propria)
            *nominato = std::move(rimasto);
    }
    if (!trattenuta) {
        // Its movements went: none of them stays, whatever an earlier invoice's transfer found.
        std::erase_if(rimasti, [&](const Rimasto& r) {
            return r.difetto.fattura == documento_.fattura.chiave;
        });
        return true;
    }
    trattenuta_ = true;
    ++corsa_.resoconto.trattenute;
    lock_.SbloccaRecord();
    return false;
}

std::string Rimasto::testo() const {
    return fattura.empty() ? RestaInArchivio(difetto)
                           : concat(RestaInArchivio(difetto), " con la fattura ", fattura);
}

// A due date on an invoice whose collection has been booked would be claimed a second time.
bool Fasi::ServonoScadenze() {
    return corsa_.modo.scadenze &&
           !(corsa_.modo.movimenti && IncassataSubito(context_, corsa_.tabelle, documento_));
}

// The due dates, the posted state and the release commit together: whatever stops the run leaves
// neither due dates on an invoice still to be posted, nor a lock on a posted one.
bool Fasi::Concludi() {
    const bool scadenze = ServonoScadenze();
    if (scadenze)
        Registra(StatoLock::inizioScadenze);
    std::optional<Transaction> transaction{context_};
    if (scadenze) {
        const ErrorLog errori =
            CreaScadenze(context_, ScadenzeDi(context_, corsa_.tabelle, documento_, numRegScadenze_,
                                              corsa_.modo.soloScadenze()));
        if (!errori.empty()) {
            transaction.reset();
            MostraErroriScadenze(context_, errori);
            Registra(StatoLock::fineScadenze);
            return Fallita(errori.text());
        }
        // No stage marks their end: they commit with the lock's removal, which no stage outlives.
    }
    SegnaContabilizzata(context_, documento_.fattura.chiave, inPrimaNota_);
    lock_.SbloccaEConferma(*transaction);
    ++corsa_.resoconto.contabilizzate;
    return true;
}

// From the first stage on, the lock row is the only trace of an interruption, so it stays.
void Fasi::Registra(std::string_view stato) {
    iniziate_ = true;
    lock_.Trattieni();
    lock_.ScriviStato(stato);
}

// Every later movement would need a number as well, so the run ends. The stage's transaction is
// undone, so nothing of the invoice was written that its lock would have to tell a later run of;
// what the box says, the numbering's own description, names the movement that holds the last one.
bool Fasi::Esaurita(const Error& errore) {
    esaurita_ = true;
    lock_.SbloccaRecord();
    return Fallita(errore.description());
}

bool Fasi::Fallita(const std::string& errore) {
    auto& errori = corsa_.resoconto.errori;
    errori = errori ? *errori + CRLF + errore : errore;
    return false;
}

} // namespace vatrel::posting
