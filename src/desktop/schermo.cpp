#include "desktop/schermo.h"

#include "platform/rounding.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace vatrel {

Schermo SchermoCorrente() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {.intero = screen->geometry(), .disponibile = screen->availableGeometry()};
}

LatoTaskbar StatoTaskbar(const Schermo& schermo) {
    const auto& [intero, disponibile] = schermo;
    // A desktop may have several panels; the bottom one is the one that forms must stay above.
    if (disponibile.bottom() < intero.bottom())
        return LatoTaskbar::Basso;
    if (disponibile.top() > intero.top())
        return LatoTaskbar::Alto;
    if (disponibile.left() > intero.left())
        return LatoTaskbar::Sinistra;
    if (disponibile.right() < intero.right())
        return LatoTaskbar::Destra;
    return LatoTaskbar::Nessuno;
}

int AltezzaSchermoUtile(const Schermo& schermo) {
    return (schermo.disponibile.bottom() - schermo.intero.top() + 1) * twipPerPixel;
}

double FattoreRisoluzione(const Schermo& schermo) {
    const double minore = std::min(schermo.intero.width() / 800.0, schermo.intero.height() / 600.0);
    const double fattore = Arrotonda(minore, Arrotondamento::Vicino, 1, -2);
    return fattore > 0 ? fattore : 1;
}

} // namespace vatrel
