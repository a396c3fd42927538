#include "posting/contab_fat.h"

#include "footer/calc_piede_fat.h"
#include "journal/transfer.h"
#include "platform/text.h"
#include "posting/controlli.h"
#include "posting/fasi.h"
#include "posting/fatture.h"
#include "services/locks.h"

#include <memory>
#include <optional>

namespace vatrel {
namespace {

using namespace posting;

/// Shows the message, if there is one, and says whether there was.
bool Segnala(Context& context, const std::string& messaggio) {
    if (!messaggio.empty())
        context.user.msgCom({.psLabel = messaggio});
    return !messaggio.empty();
}

RichiestaLock RichiestaDi(ChiaveFattura chiave) {
    return {.chiave = LockDi(chiave),
            .psOggetto = "La fattura ",
            .psGestione = GestioneLock::contabilizzazione};
}

/// One call of LanciaContab.
class Contabilizzazione {
public:
    Contabilizzazione(Context& context, const Modo& modo, Date finoA)
        : context_{context}, finoA_{finoA}, fatture_{context, finoA, modo.cigCupDaFe},
          corsa_{context, modo, Tabelle{context}}, calcolo_{context} {}

    void Esegui() {
        SegnalandoErrori([this] { ContabilizzaTutte(); });
        SegnalandoErrori([this] { context_.ggDb.flush(); });
        MostraResoconto();
    }

private:
    void ContabilizzaTutte();
    void AvviaAvanzamento(int totale);
    bool Contabilizza(ChiaveFattura chiave);
    std::optional<Ammessa> Ammetti(ChiaveFattura chiave, std::optional<Lock>& lock);
    std::optional<Lock> Blocca(ChiaveFattura chiave);
    void MostraResoconto();

    void Mostra(const std::string& testo) { Segnala(context_, testo); }

    template <typename Lavoro>
    void SegnalandoErrori(const Lavoro& lavoro) {
        try {
            lavoro();
        } catch (...) {
            const Error errore = Error::current();
            Mostra(concat("Errore n°", errore.number(), " : ", errore.description()));
        }
    }

    Context& context_;
    Date finoA_;
    FattureDaContabilizzare fatture_;
    Corsa corsa_;
    scCalcPiedeFat calcolo_;
    std::optional<BusyPointer> puntatore_;
    std::unique_ptr<VelkAvanzamento> avanzamento_;
};

void Contabilizzazione::ContabilizzaTutte() {
    if (corsa_.modo.movimenti && Segnala(context_, TabelleIncomplete(context_, finoA_)))
        return;
    const std::vector<ChiaveFattura> chiavi = fatture_.Chiavi();
    if (chiavi.empty()) {
        Mostra("Non ci sono fatture da elaborare");
        return;
    }
    AvviaAvanzamento(static_cast<int>(chiavi.size()));
    int fatte = 0;
    for (const ChiaveFattura chiave : chiavi) {
        avanzamento_->Passo(++fatte, {});
        if (!Contabilizza(chiave))
            return;
    }
}

void Contabilizzazione::AvviaAvanzamento(int totale) {
    constexpr std::string_view titolo = "Contabilizzazione fatture / Generazione scadenze";
    avanzamento_ = context_.user.NuovoAvanzamento();
    avanzamento_->Avvia(titolo, " Contabilizzazione fatture e generazione scadenze");
    puntatore_.emplace(context_.user);
    avanzamento_->Passo(0, titolo);
    avanzamento_->ImpostaTotale(totale);
}

/// False when the run has to end.
bool Contabilizzazione::Contabilizza(ChiaveFattura chiave) {
    // Only what is read under the lock counts, since another desk may post or change the invoice
    // until then. So it is read before the lock only when somebody else holds that: an invoice
    // that would be passed over is not worth a wait for another's lock.
    std::optional<Lock> lock = BloccaRecord(context_, RichiestaDi(chiave)).lock;
    if (!lock) {
        std::optional<Lock> nessuno;
        const std::optional<Ammessa> prima = Ammetti(chiave, nessuno);
        if (!prima)
            return true;
        lock = Blocca(chiave);
        if (!lock) {
            // The invoices before it are posted, and this one and those after it are not.
            const std::string fermata =
                "Contabilizzazione interrotta alla fattura " + prima->fattura.nome();
            auto& errori = corsa_.resoconto.errori;
            errori = errori ? *errori + CRLF + fermata : fermata;
            return false;
        }
    }
    std::optional<Ammessa> ammessa = Ammetti(chiave, lock);
    if (!ammessa)
        return true;
    Piede piede = calcolo_.CalcPiedeFat(
        {.piAnno = chiave.anno, .plNumRif = chiave.numRif, .testata = &ammessa->fattura.testata});
    if (piede.oiNumErrori > 0) {
        lock.reset();
        Mostra(concat("Errori nel calcolo piede della fattura: ", CRLF, piede.osErrori));
        return false;
    }

    const Documento documento = PreparaDocumento(context_, corsa_.modo, corsa_.tabelle,
                                                 std::move(*ammessa), std::move(piede));
    const EsitoFasi esito = Fasi{corsa_, documento, *lock}.Esegui();
    if (esito == EsitoFasi::MovimentiSuperati) {
        lock.reset();
        Mostra("Fattura con movimenti già registrati per un totale diverso: " +
               documento.fattura.nome());
    }
    return esito != EsitoFasi::Interrotta;
}

/// Reads the invoice afresh, and tells the user when something in it keeps it from being posted.
/// An invoice passed over lets go of its lock first: nobody waits for it while a box is open.
std::optional<Ammessa> Contabilizzazione::Ammetti(ChiaveFattura chiave, std::optional<Lock>& lock) {
    std::optional<Fattura> fattura = fatture_.Leggi(chiave);
    if (!fattura) {
        lock.reset();
        return std::nullopt;
    }
    auto esito = Esamina(context_, corsa_.modo, std::move(*fattura));
    if (auto* ammessa = std::get_if<Ammessa>(&esito))
        return std::move(*ammessa);
    lock.reset();
    Segnala(context_, std::get<Scartata>(esito).messaggio);
    return std::nullopt;
}

/// No lock when the user gives up, or the database fails.
std::optional<Lock> Contabilizzazione::Blocca(ChiaveFattura chiave) {
    constexpr int riprova = 1;
    const RichiestaLock richiesta = RichiestaDi(chiave);
    for (;;) {
        TentativoLock tentativo = BloccaRecord(context_, richiesta);
        if (tentativo.lock)
            return std::move(tentativo.lock);
        if (tentativo.errore && tentativo.esito == EsitoLock::Errore) {
            Mostra(concat("Errore n°", tentativo.errore->number(), " Fattura n.rif ", chiave.numRif,
                          " anno ", chiave.anno, " errore nel loccaggio della testata fattura: ",
                          tentativo.errore->description()));
            return std::nullopt;
        }
        if (context_.user.msgCom({.psLabel = "Fattura in uso da " + tentativo.detentore.nome(),
                                  .psCom1 = "Riprova",
                                  .pvCom2 = "Esci"}) != riprova)
            return std::nullopt;
    }
}

void Contabilizzazione::MostraResoconto() {
    const auto avvisa = [this](std::string_view mancante, std::string_view tabella) {
        Mostra(concat("Manca ", mancante,
                      " per la ritenuta d'acconto: usata quella per gli acconti clienti", CRLF,
                      "Si consiglia di correggere i movimenti delle ritenute d'acconto", CRLF,
                      "e di inserire ", mancante, " nella tabella ", tabella));
    };
    const Resoconto& resoconto = corsa_.resoconto;
    if (resoconto.avvisi.pbMancaCausRitAtt)
        avvisa("la causale", "causali comuni");
    if (resoconto.avvisi.pbMancaContoRitAtt)
        avvisa("il conto", "conti comuni");
    if (!resoconto.errori && resoconto.nonTrasferiti.empty())
        return;
    std::string errori = resoconto.errori.value_or("");
    for (const journal::Difetto& difetto : resoconto.nonTrasferiti)
        errori += (errori.empty() ? "" : CRLF) + RestaInArchivio(difetto);
    Mostra("(contab. fatt.) Errori: " + errori);
}

} // namespace

void scContabFat::LanciaContab() {
    Contabilizzazione{context_, LeggiModo(context_), otFinoAData}.Esegui();
}

bool ControllaParametriContab(Context& context) {
    return !LeggiModoContabilizzazione(context).movimenti ||
           !Segnala(context, ParametriMancanti(context));
}

} // namespace vatrel
