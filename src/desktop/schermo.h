#pragma once

#include <QRect>

namespace vatrel {

/// The suite's settings give lengths in twips.
inline constexpr int twipPerPixel = 15;

/// A screen, in pixels.
struct Schermo {
    QRect intero;
    QRect disponibile; ///< less the taskbar; a taskbar that hides itself takes nothing
};

Schermo SchermoCorrente();

enum class LatoTaskbar { Nessuno = -1, Sinistra, Alto, Destra, Basso };

/// The edge at which a taskbar takes room from the screen.
LatoTaskbar StatoTaskbar(const Schermo& schermo);

/// In twips: down to a taskbar at the bottom, else the whole height.
int AltezzaSchermoUtile(const Schermo& schermo);

/// How many times a screen of 800 × 600 fits in this one, to two decimals.
double FattoreRisoluzione(const Schermo& schermo = SchermoCorrente());

} // namespace vatrel
