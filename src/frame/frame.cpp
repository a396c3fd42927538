#include "frame/frame.h"

#include "context/settings.h"
#include "desktop/frm_aiuto.h"
#include "desktop/guarded.h"
#include "desktop/programs.h"
#include "frame/messaggi.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <algorithm>

namespace vatrel {
namespace {

constexpr int errorUnloadedObject = 364;

/// The user's own wish for maximised windows comes before the menu's.
StatoFinestra StatoRichiesto(Context& context) {
    const std::string stato = IsVuoto(context.gsStatoFinestra)
                                  ? context.ggMenuClient.DatiAvvio().osTipoForm
                                  : context.gsStatoFinestra;
    return StatoFinestraDa(ProvaInIntero(stato).value_or(0));
}

void MsgMenuAssente(UserInterface& user) {
    user.MsgBox({.testo = "Il menu non è più disponibile"});
}

} // namespace

RichiestaForm RichiestaDaLancio(std::string keySec, const DatiLancio& lancio) {
    return {.keySec = std::move(keySec),
            .keyLancia = lancio.osChiLancia,
            .keySecLancia = lancio.osKeySecLancia,
            .paramLancia = lancio.osParamLancia};
}

Frame::Frame(FormKit& kit, std::vector<TipoForm> tipi)
    : kit{kit}, context{kit.context}, chiusura{kit}, tipi_{std::move(tipi)} {}

void Frame::ApriForm(std::string_view nome, const RichiestaForm& richiesta) {
    const auto tipo = std::ranges::find_if(
        tipi_, [&](const TipoForm& candidato) { return sameText(candidato.nome, trim(nome)); });
    if (tipo == tipi_.end())
        MsgProgramma("La form richiesta e' inesistente");
    else
        ApriForm(*tipo, richiesta);
}

void Frame::ApriForm(const TipoForm& tipo, const RichiestaForm& richiesta) {
    try {
        AttivaForm(Istanza(tipo), richiesta);
    } catch (...) {
        const Error errore = Error::current();
        if (errore.number() != errorUnloadedObject && errore.number() != errors::notOpen)
            SegnalaErrore(kit, errore);
        chiusura.RichiediChiusura();
    }
}

/// The loaded form of that kind, else a new one.
TaskForm& Frame::Istanza(const TipoForm& tipo) {
    for (const auto& form : forms_) {
        if (form->isLoaded() && sameText(form->Name(), tipo.nome))
            return *form;
    }
    return *forms_.emplace_back(tipo.crea(*this));
}

bool Frame::Carica(TaskForm& form) {
    const QScopedValueRollback inCorso{chiusura.lavoroInCorso, true};
    form.Load();
    if (!form.oiLoadOk())
        form.Unload();
    return form.oiLoadOk();
}

void Frame::AttivaForm(TaskForm& form, const RichiestaForm& richiesta) {
    if (!form.isLoaded() || !Riporta(form, richiesta))
        CaricaEMostra(form, richiesta);
}

/// False when the look-up of another form is in the way.
bool Frame::Riporta(TaskForm& form, const RichiestaForm& richiesta) {
    if (!form.isVisible())
        form.Show();

    frmAiuto& aiuto = kit.ogPelAiuti.FormAiuto();
    if (aiuto.isVisible()) {
        if (aiuto.ofrmAttiva() != &form)
            return false;
        aiuto.SetFocus();
        return true;
    }

    if (Form* attiva = kit.Forms.ActiveForm(); !form.SetFocus() && attiva != nullptr)
        attiva->SetFocus();
    if (!IsVuoto(richiesta.keyLancia)) {
        bestEffort([&] {
            ConsegnaLancio(form, richiesta);
            form.AttivatoDaAltri();
        });
    }
    return true;
}

void Frame::CaricaEMostra(TaskForm& form, const RichiestaForm& richiesta) {
    frmAiuto& aiuto = kit.ogPelAiuti.FormAiuto();
    const bool aiutoAperto = aiuto.isVisible();
    if (aiutoAperto) {
        aiuto.HideFrm();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    const StatoFinestra stato =
        richiesta.statoDelMenu ? StatoRichiesto(context) : StatoFinestra::Invariato;
    ConsegnaLancio(form, richiesta);
    if (!Carica(form)) {
        chiusura.RichiediChiusura(Chiusura::Quando::Subito);
        return;
    }

    if (const int esito = MostraModale(form, stato); esito < 0) {
        SegnalaErrore(kit, Error{-(esito + 100), "Impossibile aprire il programma richiesto"});
        form.Unload();
        return;
    }
    // The user is in the menu's window, behind which a desktop would leave the new one.
    if (!form.isMinimized())
        form.SetFocus();
    // A look-up that closes gives the focus back to its own form.
    if (aiutoAperto)
        chiusura.ggFormPrincipale.DaiFuocoDopo(form.Name());
}

void Frame::ConsegnaLancio(TaskForm& form, const RichiestaForm& richiesta) {
    form.osKeySec = richiesta.keySec;
    form.osKeyLancia = richiesta.keyLancia;
    form.osKeySecLancia = richiesta.keySecLancia;
    form.osParamLancia = richiesta.paramLancia;
    form.osParam = context.ggMenuClient.DatiAvvio().osParam;
}

void Frame::FormScaricata(const TaskForm& form) {
    if (!chiusura.gbChiusuraInCorso) {
        if (IsVuoto(form.osKeyLancia))
            TornaAlMenu();
        else
            RitornaALanciante(form);
    }
    chiusura.gbChiusuraInCorso = false;
    if (!IsVuoto(form.osKeySec))
        bestEffort([&] { context.ggMenuClient.RilasciaChiave(form.osKeySec); });
    chiusura.RichiediChiusura();
}

void Frame::RitornaALanciante(const TaskForm& form) {
    try {
        context.ggMenuClient.TornaALanciante(form.osKeyLancia, form.osKeySecLancia,
                                             form.osParamLancia);
    } catch (const Error&) {
        MsgMenuAssente(context.user);
    }
}

void Frame::TornaAlMenu() {
    try {
        context.ggMenuClient.AttivaMenu("Tutti");
    } catch (const Error&) {
        MsgMenuAssente(context.user);
        return;
    }
    bestEffort([this] { AttivaApplicazione(InLong(LeggiVarGlob(context, "MenuProcId"))); });
}

/// Tells the user why the program is about to close.
void Frame::MsgProgramma(const std::string& messaggio) {
    bestEffort([this] { kit.ScaricaFormConn(); });
    try {
        // A box without a window behind it is easily lost among those of other programs.
        Form& dietro = kit.Forms.Count() > 2 ? kit.Forms[2] : chiusura.ggFormPrincipale;
        dietro.Show();
        context.user.MsgBox({.testo = messaggio});
        chiusura.ggFormPrincipale.hide();
    } catch (...) {
        SegnalaErrore(kit, Error{Error::current().number(), messaggio});
    }
    chiusura.RichiediChiusura();
}

} // namespace vatrel
