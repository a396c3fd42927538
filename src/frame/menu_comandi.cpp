#include "frame/menu_comandi.h"

#include "desktop/frm_aiuto.h"
#include "desktop/guarded.h"
#include "platform/command_line.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <QScopedValueRollback>

namespace vatrel {
namespace {

constexpr int vero = -1; ///< as the suite's programs write it
constexpr std::chrono::milliseconds traDueTentativi{100};

std::string ComeTesto(const ParametroMenu& parametro) {
    if (const auto* elementi = std::get_if<std::vector<Value>>(&parametro))
        return elementi->empty() ? std::string{} : elementi->front().text();
    return std::get<Value>(parametro).text();
}

/// What the electronic-invoice program reports, at fixed places of the command's array.
class EsitoFE {
public:
    explicit EsitoFE(const ComandoMenu& comando) : comando_{comando} {}

    int errore() const { return elemento(2).integer(); }
    const Value& dettaglio() const { return elemento(3); }
    int inviate() const { return elemento(6).integer(); }

    std::string MessaggioErrore(std::string_view titolo) const {
        return concat(titolo, CRLF, "Err: ", errore(), " - ", dettaglio());
    }

private:
    const Value& elemento(std::size_t indice) const {
        const auto* elementi = std::get_if<std::vector<Value>>(&comando_.pvParam);
        if (elementi == nullptr || indice >= elementi->size())
            throw Error{errors::outOfRange,
                        "Parametro non valido per il comando " + comando_.psCom};
        return (*elementi)[indice];
    }

    const ComandoMenu& comando_;
};

void FEInvio(UserInterface& user, const EsitoFE& esito) {
    if (esito.errore() != 0) {
        user.msgCom({.psLabel = esito.MessaggioErrore("Errore nell'invio delle fatture")});
        return;
    }
    std::string messaggio = concat("Inviate ", FormattaNumero(esito.inviate()), " fatture");
    if (!IsVuoto(esito.dettaglio()))
        messaggio += concat(CRLF, "Fatture non inviate per errori", esito.dettaglio());
    user.msgCom({.psLabel = messaggio});
}

void FEAttesa(UserInterface& user, const EsitoFE& esito) {
    if (esito.errore() != 0) {
        user.msgCom(
            {.psLabel = esito.MessaggioErrore("Errore nella richiesta di fatture in attesa")});
    } else if (const int inAttesa = esito.dettaglio().integer(); inAttesa > 0) {
        user.msgCom({.psLabel = concat("Ci sono ", inAttesa, " fatture in attesa")});
    }
}

} // namespace

scMenuComandiClie::scMenuComandiClie(Frame& frame) : frame_{frame}, context_{frame.context} {
    riprova_.setSingleShot(true);
    riprova_.callOnTimeout([this] { EseguiInAttesa(); });
    context_.ggMenuClient.SuEseguiComando(
        [this](const ComandoMenu& comando) { return EseguiComando(comando); });
}

scMenuComandiClie::~scMenuComandiClie() {
    context_.ggMenuClient.SuEseguiComando({});
}

Value scMenuComandiClie::EseguiComando(const ComandoMenu& comando) {
    Value risposta{""};
    if (!sameText(comando.psIdMenu, context_.gsIdMenu))
        return risposta;

    UltCom = comando.psCom;
    UltParam = ComeTesto(comando.pvParam);
    UltParamVar = comando.pvParam;
    guarded(context_.user, [&] { risposta = Rispondi(comando); });
    return risposta;
}

Value scMenuComandiClie::Rispondi(const ComandoMenu& comando) {
    const std::string& parola = comando.psCom;
    if (sameText(parola, "fine"))
        return Fine();
    if (sameText(parola, "esiste"))
        return vero;
    if (sameText(parola, "keyprgprim"))
        return context_.gsLanciaKeyPrim;
    if (sameText(parola, "keyprgsec"))
        return context_.gsLanciaKeySec;
    if (sameText(parola, "paramprgclie"))
        return "$Default$";

    if (sameText(parola, "preppassaa")) {
        PrepPassaA();
    } else if (isOneOf(parola, {"ritornoa", "attiva", "passaa", "FEInvio", "FEAttesa"})) {
        inAttesa_.push_back(comando);
        EseguiInAttesa();
    }
    return "";
}

std::string scMenuComandiClie::Fine() {
    constexpr const char* rifiuto = "No Chiudi";
    Chiusura& chiusura = frame_.chiusura;
    // A run holds back every close. The menu is told when it is the user's answer that it waits
    // for, since the user can give it; the reason of an earlier close is no longer the one.
    if (chiusura.lavoroInCorso)
        return chiusura.AttendeRisposta() ? mascheraModale : rifiuto;

    chiusura.gbChiusuraInCorso = true;
    const bool chiuso = chiusura.ChiudiTutto();
    chiusura.gbChiusuraInCorso = false;
    if (chiuso)
        return "";
    return IsVuoto(chiusura.gsMotivoNoChiusura) ? rifiuto : chiusura.gsMotivoNoChiusura;
}

void scMenuComandiClie::PrepPassaA() {
    const std::vector<Form*> caricate{frame_.kit.Forms.begin(), frame_.kit.Forms.end()};
    for (Form* form : caricate) {
        if (auto* task = dynamic_cast<TaskForm*>(form); task != nullptr && task->oiLoadOk())
            bestEffort([task] { task->PassaA(); });
    }
}

/// A window that opened in the middle of a run could stop it with its locks held, and so hold up
/// every other desk. The commands that open one have nothing to answer, so they can wait.
void scMenuComandiClie::EseguiInAttesa() {
    Chiusura& chiusura = frame_.chiusura;
    while (!inAttesa_.empty() && !chiusura.terminato()) {
        chiusura.comandiInAttesa = !pronto || chiusura.lavoroInCorso;
        if (chiusura.comandiInAttesa) {
            riprova_.start(traDueTentativi);
            return;
        }
        const ComandoMenu comando = std::move(inAttesa_.front());
        inAttesa_.pop_front();
        const QScopedValueRollback occupato{pronto, false};
        guarded(context_.user, [&] { Mostra(comando); });
    }
}

void scMenuComandiClie::Mostra(const ComandoMenu& comando) {
    VelkMenuClient& menu = context_.ggMenuClient;
    if (sameText(comando.psCom, "ritornoa")) {
        RitornoA(ComeTesto(comando.pvParam));
    } else if (sameText(comando.psCom, "attiva")) {
        menu.Attiva(comando.psKeySec);
        const DatiLancio lancio = menu.DatiAvvio();
        frame_.ApriForm(ValoreOpzione(lancio.osParam, "F"),
                        RichiestaDaLancio(comando.psKeySec, lancio));
    } else if (sameText(comando.psCom, "passaa")) {
        RichiestaForm richiesta = RichiestaDaLancio(comando.psKeySec, menu.DatiAvvio());
        richiesta.statoDelMenu = false;
        frame_.ApriForm(ComeTesto(comando.pvParam), richiesta);
    } else if (sameText(comando.psCom, "FEInvio")) {
        FEInvio(context_.user, EsitoFE{comando});
    } else {
        FEAttesa(context_.user, EsitoFE{comando});
    }
}

/// The user is back from a program that this one had launched.
void scMenuComandiClie::RitornoA(const std::string& nome) {
    FormKit& kit = frame_.kit;
    if (kit.Forms.FormCaricata(nome)) {
        frame_.ApriForm(nome, {.statoDelMenu = false});
        return;
    }
    bestEffort([&] {
        if (frmAiuto& aiuto = kit.ogPelAiuti.FormAiuto(); aiuto.isVisible())
            aiuto.ButtonComando("Aggiorna");
    });
    if (Form* attiva = kit.Forms.ActiveForm())
        attiva->SetFocus();
}

} // namespace vatrel
