#include "frame/chiusura.h"

#include "desktop/frm_aiuto.h"
#include "desktop/guarded.h"

#include <QApplication>

#include <chrono>

namespace vatrel {
namespace {

constexpr std::chrono::milliseconds primoTentativo{1};
constexpr std::chrono::milliseconds traDueTentativi{100};

void EseguiEventi() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

Chiusura::Chiusura(FormKit& kit) : ggFormPrincipale{kit}, kit_{kit} {
    ggFormPrincipale.Load();
    timChiudi_.setSingleShot(true);
    timChiudi_.callOnTimeout([this] { timChiudi_Timer(); });
}

void Chiusura::AvviaChiusura() {
    attendiForm_ = false;
    timChiudi_.start(primoTentativo);
}

void Chiusura::RichiediChiusura(Quando quando) {
    if (quando == Quando::Subito) {
        ProvaChiusura(true);
        return;
    }
    attendiForm_ = true;
    timChiudi_.start(primoTentativo);
    if (!timChiudi_.isActive())
        kit_.context.user.MsgBox({.testo = "Non riesco a chiudere il programma"});
}

void Chiusura::timChiudi_Timer() {
    guarded(kit_.context.user, [this] {
        if ((attendiForm_ && comandiInAttesa) || !ProvaChiusura(attendiForm_))
            timChiudi_.start(traDueTentativi);
    });
}

/// False when the close was held back, and so not even tried.
bool Chiusura::ProvaChiusura(bool attendiForm) {
    if (lavoroInCorso)
        return false;
    // First the events: one of them may be the menu's request for another form.
    EseguiEventi();
    // A box counts too: were the close merely refused, no form would be left to ask for it again.
    if (attendiForm && (kit_.Forms.FormInUso() || AttendeRisposta()))
        return false;
    ChiudiForms();
    return true;
}

bool Chiusura::ChiudiTutto() {
    if (lavoroInCorso)
        return false;
    EseguiEventi();
    return ChiudiForms();
}

bool Chiusura::ChiudiForms() {
    if (terminato())
        return true;
    if (AttendeRisposta()) {
        gsMotivoNoChiusura = mascheraModale;
        return false;
    }

    bestEffort([this] {
        ggFormPrincipale.Show();
        ggFormPrincipale.repaint();
    });
    if (!ScaricaForms())
        return false;

    return guarded(kit_.context.user, [this] {
        timChiudi_.stop();
        Disconnetti();
        ggFormPrincipale.Termina();
        if (allaFine)
            allaFine();
    });
}

/// From the last loaded to the first, and the look-up after them all.
bool Chiusura::ScaricaForms() {
    const std::vector<Form*> caricate{kit_.Forms.begin(), kit_.Forms.end()};
    for (auto form = caricate.rbegin(); form != caricate.rend(); ++form) {
        if (*form != &ggFormPrincipale && !(*form)->Unload()) {
            (*form)->Show();
            return false;
        }
    }

    frmAiuto& aiuto = kit_.ogPelAiuti.FormAiuto();
    aiuto.ChiudiAiuto();
    return !aiuto.isVisible();
}

/// The look-up does not count: it has no question to be answered, and closes with the program.
bool Chiusura::AttendeRisposta() const {
    const QWidget* modale = QApplication::activeModalWidget();
    return modale != nullptr && modale != &kit_.ogPelAiuti.FormAiuto();
}

void Chiusura::Disconnetti() noexcept {
    Context& context = kit_.context;
    context.ggDbComune.ChiudiDatabase();
    context.ggDb.ChiudiDatabase();
    bestEffort([&] { context.ggMenuClient.Scollega(); });
}

} // namespace vatrel
