#pragma once

#include "context/context.h"

#include <QColor>

class QWidget;

namespace vatrel {

inline constexpr Colore coloreFinestra = 0x80000005; ///< behind the text of a field
inline constexpr Colore colorePulsante = 0x8000000F; ///< the face of forms and buttons

QColor toQColor(Colore colore);

/// The colour last given to the control, else the desktop's for a control of its kind.
Colore BackColor(const QWidget& controllo);
void setBackColor(QWidget& controllo, Colore colore);

} // namespace vatrel
