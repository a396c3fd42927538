#include "posting/contab_fat.h"

#include "footer/calc_piede_fat.h"
#include "platform/text.h"
#include "posting/controlli.h"
#include "posting/fasi.h"
#include "posting/fatture.h"
#include "services/locks.h"

#include <memory>
#include <optional>
#include <vector>

namespace vatrel {
namespace {

using namespace posting;

/// Shows the message, if there is one, and says whether there was.
bool Segnala(Context& context, const std::string& messaggio) {
    if (!messaggio.empty())
        context.user.msgCom({.psLabel = messaggio});
    return !messaggio.empty();
}

/// The invoice is locked only while it is still to be posted by a run up to that day: one that
/// another desk has posted meanwhile, or that was changed to a later date, is never held, so that
/// nobody waits for it and task 2 passes over the movements of no invoice that is not being posted.
RichiestaLock RichiestaDi(ChiaveFattura chiave, Date finoA, std::string numero = {}) {
    return {.chiave = LockDi(chiave),
            .psOggetto = "La fattura ",
            .psNumero = std::move(numero),
            .psGestione = GestioneLock::contabilizzazione,
            .piStessoUtente = true,
            .soloSe =
                CondizioneLock{.sql = "EXISTS (SELECT 1 FROM FatTest WHERE Anno = ? AND NumRif = ?"
                                      " AND Stato = 'S' AND DataDoc <= ?)",
                               .valori = {chiave.anno, chiave.numRif, finoA}}};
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
    TentativoLock Blocca(ChiaveFattura chiave, const std::string& nome);
    void AnnotaSeBloccata(const Lock& lock, const Fattura& fattura);
    void MostraResoconto();
    std::string NonContabilizzate() const;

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
    int daContabilizzare_ = 0;
    /// Those that the run reached, the one at which it ended included.
    int raggiunte_ = 0;
    bool fermata_ = false;
};

void Contabilizzazione::ContabilizzaTutte() {
    if (corsa_.modo.movimenti && Segnala(context_, TabelleIncomplete(context_, finoA_)))
        return;
    const std::vector<ChiaveFattura> chiavi = fatture_.Chiavi();
    if (chiavi.empty()) {
        Mostra("Non ci sono fatture da elaborare");
        return;
    }
    daContabilizzare_ = static_cast<int>(chiavi.size());
    AvviaAvanzamento(daContabilizzare_);
    for (const ChiaveFattura chiave : chiavi) {
        avanzamento_->Passo(++raggiunte_, {});
        // Until it returns true, the run ends at this invoice, whether it returns or raises.
        fermata_ = true;
        if (!Contabilizza(chiave))
            return;
        fermata_ = false;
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
    // until then. So it is read before the lock only when somebody else holds that: an invoice that
    // would be passed over is not worth a wait for another's lock.
    TentativoLock presa = BloccaRecord(context_, RichiestaDi(chiave, finoA_));
    if (presa.esito == EsitoLock::Escluso)
        return true;
    std::optional<Lock> lock = std::move(presa.lock);
    if (!lock) {
        std::optional<Lock> nessuno;
        const std::optional<Ammessa> prima = Ammetti(chiave, nessuno);
        if (!prima)
            return true;
        presa = Blocca(chiave, prima->fattura.nome());
        if (presa.esito == EsitoLock::Escluso)
            return true;
        if (!presa.lock) {
            // The invoices before it are posted, and this one and those after it are not.
            const std::string fermata =
                "Contabilizzazione interrotta alla fattura " + prima->fattura.nome();
            auto& errori = corsa_.resoconto.errori;
            errori = errori ? *errori + CRLF + fermata : fermata;
            return false;
        }
        lock = std::move(presa.lock);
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
    EsitoFasi esito{};
    try {
        esito = Fasi{corsa_, documento, *lock}.Esegui();
    } catch (...) {
        AnnotaSeBloccata(*lock, documento.fattura);
        throw;
    }
    AnnotaSeBloccata(*lock, documento.fattura);
    if (esito == EsitoFasi::MovimentiSuperati) {
        ++corsa_.resoconto.superate;
        lock.reset();
        Mostra("Fattura con movimenti già registrati per un totale diverso: " +
               documento.fattura.nome());
    }
    return esito != EsitoFasi::Interrotta && esito != EsitoFasi::Esaurita;
}

/// A stage that failed on the database leaves the lock, whose stage tells the next run where to go
/// on; the closing box names the invoice, since until its lock is cleared nobody can post it.
void Contabilizzazione::AnnotaSeBloccata(const Lock& lock, const Fattura& fattura) {
    if (lock.Resta())
        corsa_.resoconto.bloccate.push_back(
            NomeDelRecord(RichiestaDi(fattura.chiave, finoA_, fattura.nome())));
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

/// No lock when the user gives up, or the database fails; none either, with Escluso, when the
/// invoice is no longer to be posted by the time that its holder lets it go.
TentativoLock Contabilizzazione::Blocca(ChiaveFattura chiave, const std::string& nome) {
    constexpr int riprova = 1;
    const RichiestaLock richiesta = RichiestaDi(chiave, finoA_, nome);
    for (;;) {
        TentativoLock tentativo = BloccaRecord(context_, richiesta);
        if (tentativo.lock || tentativo.esito == EsitoLock::Escluso)
            return tentativo;
        if (tentativo.errore && tentativo.esito == EsitoLock::Errore) {
            Mostra(concat("Errore n°", tentativo.errore->number(), " Fattura n.rif ", chiave.numRif,
                          " anno ", chiave.anno, " errore nel loccaggio della testata fattura: ",
                          tentativo.errore->description()));
            return tentativo;
        }
        if (context_.user.msgCom({.psLabel = InUsoDa(richiesta, tentativo),
                                  .psCom1 = "Riprova",
                                  .pvCom2 = "Esci"}) != riprova)
            return tentativo;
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
    const int contabilizzate = resoconto.contabilizzate;
    if (!resoconto.errori && resoconto.rimasti.empty() && contabilizzate == daContabilizzare_)
        return;
    // What went wrong, what it left locked, what stays, and last what that came to.
    std::vector<std::string> parti;
    if (resoconto.errori)
        parti.push_back("Errori: " + *resoconto.errori);
    if (!resoconto.bloccate.empty())
        parti.push_back(concat("Rimaste bloccate per l'interruzione:", CRLF,
                               join(resoconto.bloccate, CRLF), CRLF,
                               "Cancellarne il blocco e rilanciare la contabilizzazione prima di",
                               " modificarle: riprende da dove si è fermata"));
    if (!resoconto.rimasti.empty()) {
        std::string rimasti = "Rimasti nell'archivio di lavoro: ";
        for (const Rimasto& rimasto : resoconto.rimasti)
            rimasti += CRLF + rimasto.testo();
        parti.push_back(std::move(rimasti));
    }
    parti.push_back(concat("Fatture contabilizzate: ", contabilizzate, " su ", daContabilizzare_,
                           NonContabilizzate()));
    Mostra("(contab. fatt.) " + join(parti, CRLF));
}

/// "; non contabilizzate: 2 (1 per movimenti rimasti nell'archivio di lavoro, 1 per
/// l'interruzione)"
std::string Contabilizzazione::NonContabilizzate() const {
    const Resoconto& resoconto = corsa_.resoconto;
    const int non = daContabilizzare_ - resoconto.contabilizzate;
    if (non == 0)
        return {};
    // The invoice at which the run ended is not posted, nor those after it.
    const int interrotte = fermata_ ? daContabilizzare_ - raggiunte_ + 1 : 0;
    std::vector<std::string> motivi;
    const auto aggiungi = [&](int quante, std::string_view perche) {
        if (quante > 0)
            motivi.push_back(concat(quante, " per ", perche));
    };
    aggiungi(resoconto.trattenute, "movimenti rimasti nell'archivio di lavoro");
    aggiungi(resoconto.superate, "movimenti già registrati per un totale diverso");
    aggiungi(non - resoconto.trattenute - resoconto.superate - interrotte,
             "controlli non superati o contabilizzazione altrove");
    aggiungi(interrotte, "l'interruzione");
    return concat("; non contabilizzate: ", non, " (", join(motivi, ", "), ")");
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
