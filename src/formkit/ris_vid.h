#pragma once

#include "desktop/scala.h"
#include "desktop/schermo.h"
#include "formkit/form.h"

#include <vector>

// Forms are designed for a screen of 800 × 600 and enlarged by one ratio when they load.

namespace vatrel {

/// The values of a ratio that are not the ratio itself. Any other negative one scales nothing.
namespace risVid {
constexpr double daImpostazioni = -2;
constexpr double daSchermo = 0;
} // namespace risVid

struct RichiestaRisVid {
    double rapporto = risVid::daImpostazioni;
    bool soloRapporto = false; ///< settle the ratio, but scale nothing yet
    std::vector<ControlloEscluso> esclusi;
};

/// Settles the form's ratio, lowers it if the form would not fit the screen, and applies it. Call
/// it once, when all the controls are there.
double AdattaRisVid(Form& form, const RichiestaRisVid& richiesta = {},
                    const Schermo& schermo = SchermoCorrente());

} // namespace vatrel
