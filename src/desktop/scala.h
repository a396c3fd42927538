#pragma once

#include <vector>

class QWidget;

namespace vatrel {

/// No screen calls for more, and a ratio mistyped in the ini must not overflow the sizes.
constexpr double rapportoMassimo = 10;

/// A control that keeps something of its design.
struct ControlloEscluso {
    QWidget* controllo = nullptr;
    bool tieniPosizione = false; ///< unless a layout places it
    bool tieniDimensioni = false;
    bool tieniFont = false;
};

/// Multiplies a window's fonts, its spacing and every place and size that was given in pixels. A
/// picture that does not stretch stays as it is. A ratio of 0 or less does nothing.
void RidimControlli(QWidget& form, double rapporto,
                    const std::vector<ControlloEscluso>& esclusi = {});

} // namespace vatrel
