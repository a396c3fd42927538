#pragma once

#include "formkit/form_kit.h"
#include "platform/user_interface.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace vatrel {

/// The user at the screen. Every box shows plain text; one without a title takes the application's
/// name. The constructor only keeps the reference, so the three can be members side by side:
///
///     QtUserInterface user{kit};
///     Context context{menu, user};
///     FormKit kit{context};
class QtUserInterface : public UserInterface {
public:
    explicit QtUserInterface(FormKit& kit) : kit_{kit} {}

    int msgCom(const Messaggio& messaggio) override;
    Risposta MsgBox(const MessaggioSistema& messaggio) override;
    void ImpostaPuntatore(bool attesa) override;
    std::unique_ptr<VelkAvanzamento> NuovoAvanzamento() override;

private:
    /// What a box interrupts, and so stays in front of: a run's progress, or else the form in use.
    const QWidget* ownerOfBoxes() const;

    FormKit& kit_;
    bool attesa_ = false;
};

struct RichiestaTesto {
    std::string domanda;
    std::string predefinito;
    std::optional<std::string> titolo;
};

/// Asks for one line of text; empty when the user cancels.
std::string InputBox(const RichiestaTesto& richiesta);

} // namespace vatrel
