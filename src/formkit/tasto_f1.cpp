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

int HelpIdControllo(const Form& form) {
    for (const QWidget* controllo = form.focusWidget(); controllo;
         controllo = controllo->parentWidget()) {
        if (const int contesto = HelpContextID(*controllo); contesto > 0)
            return contesto;
    }
    return HelpContextID(form);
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
