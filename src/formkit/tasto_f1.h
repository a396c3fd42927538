#pragma once

#include "formkit/form.h"

#include <optional>

namespace vatrel {

/// The help topic of a control, a container or a form; 0 is none.
int HelpContextID(const QWidget& controllo);
void setHelpContextID(QWidget& controllo, int contesto);

/// The topic of the nearest container that has one, the form being the last of them.
int HelpIdContenitore(const QWidget& controllo);

/// The topic of the active control, else that of its containers.
int HelpIdControllo(const Form& form);

/// F1 opens the help on the topic, by default that of the active control; Ctrl+F1 opens the
/// contents and Alt+F1 the index. False for another key, or when the program has no help file.
bool GestTastoF1(const Form& form, Tasto tasto, std::optional<int> contesto = {});

} // namespace vatrel
