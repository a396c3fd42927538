#include "formkit/tastiera.h"

#include "desktop/guarded.h"
#include "desktop/qt_text.h"
#include "formkit/campi.h"
#include "formkit/casella_testo.h"
#include "formkit/cerca_testo.h"
#include "formkit/tab_order.h"
#include "formkit/tasto_f1.h"
#include "platform/conversions.h"
#include "platform/text.h"

#include <QTableView>

#include <algorithm>

namespace vatrel {
namespace {

void ScriviMacro(Form& form, const QString& macro) {
    QWidget* controllo = form.focusWidget();
    auto casella = CasellaTesto::di(controllo);
    if (!casella || !sameText(controllo->objectName().toStdString(), "txt"))
        return;
    if (!casella->MultiLine())
        casella->Seleziona(0, casella->Text().size());
    casella->Scrivi(macro);
}

/// The menu answers 1 for a key that it has acted on itself, or "D" or "N" and a text to type.
bool GestMacro(Form& form, int numeroTasto) {
    std::string risposta;
    // Without the menu there are no macros, and Ctrl+C must still copy.
    bestEffort([&] {
        risposta = form.context()
                       .ggMenuClient.InviaComando("TastiCtrl", "Tutti", Value{numeroTasto})
                       .text();
    });
    if (ProvaInIntero(risposta) == 1)
        return true;
    if (!isOneOf(left(risposta, 1), {"D", "N"}))
        return false;
    ScriviMacro(form, toQt(trim(mid(risposta, 2))));
    form.SetFocus();
    return true;
}

bool GestInvio(Form& form, Direzione direzione, OpzioniTasti opzioni) {
    // A multi-line box is entered with its text selected: Enter passes through it until the user
    // moves the caret.
    const auto casella = CasellaTesto::di(form.focusWidget());
    const bool aCapo = opzioni.multiLinea && casella && casella->MultiLine() &&
                       casella->SelLength() != casella->Text().size();
    form.kit().tastiera.gbInvioMultiLinea = aCapo;
    if (aCapo || (!opzioni.invioSempre && qobject_cast<QTableView*>(form.focusWidget())))
        return false;
    SpostaFuoco(form, direzione);
    return true;
}

bool isTabStop(const QWidget* control) {
    return (control->focusPolicy() & Qt::TabFocus) != 0 && !control->focusProxy() &&
           isUsable(*control);
}

} // namespace

bool GestTastiForm(Form& form, Tasto tasto, OpzioniTasti opzioni) {
    if (GestTastoF1(form, tasto))
        return true;
    form.kit().tastiera.ultimoTasto = tasto;

    const bool conShift = (tasto.shift & tasti::Shift) != 0;
    switch (tasto.shift & ~tasti::Shift) {
    case tasti::Ctrl:
        return GestMacro(form, conShift ? -tasto.codice : tasto.codice);
    case tasti::Ctrl | tasti::Alt:
        return CercaESostituisci(form, tasto);
    case 0:
        return tasto.codice == tasti::Invio &&
               GestInvio(form, conShift ? Direzione::Indietro : Direzione::Avanti, opzioni);
    default:
        return false;
    }
}

char16_t FiltraTasto(const FormKit& kit, char16_t carattere) {
    if (carattere == u'.' && IsSi(kit.context.gsTastierinoVirgola) &&
        kit.tastiera.ultimoTasto == Tasto{.codice = tasti::PuntoTastierino})
        return u',';
    if (carattere == tasti::Esc || (carattere == tasti::Invio && !kit.tastiera.gbInvioMultiLinea))
        return 0;
    return carattere;
}

bool SpostaFuoco(Form& form, Direzione direzione) {
    std::vector<QWidget*> giro = tabOrder(form);
    if (direzione == Direzione::Indietro)
        std::ranges::reverse(giro);
    const auto attivo = std::ranges::find(giro, form.focusWidget());
    if (attivo == giro.end())
        return false;
    std::rotate(giro.begin(), attivo, giro.end());

    const auto prossimo = std::find_if(giro.begin() + 1, giro.end(), isTabStop);
    if (prossimo == giro.end())
        return false;
    form.focusOn(**prossimo);
    if (form.focusWidget() == *prossimo && !dynamic_cast<TextBox*>(*prossimo))
        SelezionaTesto(form);
    form.setAttribute(Qt::WA_KeyboardFocusChange); // so that a button shows that it has the focus
    return true;
}

} // namespace vatrel
