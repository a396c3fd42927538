#pragma once

#include <vector>

class QWidget;

namespace vatrel {

/// A control that keeps something of its design. Its place always follows from the layout.
struct ControlloEscluso {
    QWidget* controllo = nullptr;
    bool tieniDimensioni = false;
    bool tieniFont = false;
};

/// Multiplies a window's fonts, its spacing and every size that was given in pixels. A ratio of 0
/// or less does nothing.
void RidimControlli(QWidget& form, double rapporto,
                    const std::vector<ControlloEscluso>& esclusi = {});

} // namespace vatrel
