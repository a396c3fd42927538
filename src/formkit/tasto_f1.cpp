#include "formkit/tasto_f1.h"

#include "desktop/guida.h"

#include <QVariant>

namespace vatrel {
namespace {

constexpr const char* helpContextProperty = "HelpContextID";

} // namespace

int HelpContextID(const QWidget& controllo) {
    return controllo.property(helpContextProperty).toInt();
}

void setHelpContextID(QWidget& controllo, int contesto) {
    controllo.setProperty(helpContextProperty, contesto);
}

int HelpIdContenitore(const QWidget& controllo) {
    const QWidget* contenitore = controllo.parentWidget();
    if (!contenitore)
        return 0;
    const int contesto = HelpContextID(*contenitore);
    return contesto > 0 ? contesto : HelpIdContenitore(*contenitore);
}

int HelpIdControllo(const Form& form) {
    const QWidget* attivo = form.focusWidget();
    if (!attivo)
        return HelpContextID(form);
    const int contesto = HelpContextID(*attivo);
    return contesto > 0 ? contesto : HelpIdContenitore(*attivo);
}

bool GestTastoF1(const Form& form, Tasto tasto, std::optional<int> contesto) {
    if (tasto.codice != tasti::F1)
        return false;
    const std::string file = HelpFileChm(form.kit().helpFile);
    if (file.empty())
        return false;

    if (tasto.shift == tasti::Ctrl)
        HelpArgomento(file);
    else if (tasto.shift == tasti::Alt)
        HelpIndice(file);
    else
        HelpContesto(file, contesto.value_or(HelpIdControllo(form)));
    return true;
}

} // namespace vatrel
