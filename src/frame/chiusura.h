#pragma once

#include "formkit/form_kit.h"
#include "frame/frm_principale.h"

#include <QTimer>

#include <functional>
#include <string>

namespace vatrel {

/// Why a close failed, as the menu is told it: a modal window waits for its answer.
inline constexpr const char* mascheraModale = "Maschera Modal";

/// The end of the program: every form is unloaded, then the databases and the menu are released,
/// then the main form goes. Nothing else ends the process.
class Chiusura {
public:
    /// Loads the main form, hidden.
    explicit Chiusura(FormKit& kit);

    frmPrincipale ggFormPrincipale;

    /// A form that unloads now does not give control back to whoever launched it.
    bool gbChiusuraInCorso = false;
    /// Why the last close failed, when there is more to say than that a form refused.
    std::string gsMotivoNoChiusura;
    /// A run, the start-up or a form's load is using forms and databases: every close is refused.
    bool lavoroInCorso = false;
    /// The menu has asked for a window that could not be opened yet: the delayed close waits for
    /// it.
    bool comandiInAttesa = false;
    /// Called when the last form is gone.
    std::function<void()> allaFine;

    bool terminato() const { return !ggFormPrincipale.isLoaded(); }

    /// One attempt as soon as events run, whatever forms are open.
    void AvviaChiusura();

    enum class Quando {
        Subito,       ///< one attempt now, and none if a task form is open
        AppenaLibero, ///< as soon as no task form or box is open, however long that takes
    };
    void RichiediChiusura(Quando quando = Quando::AppenaLibero);

    /// Closes everything now. False, with the program still running, during a run, when a modal
    /// window is open and when a form refuses.
    bool ChiudiTutto();

    /// A box or another modal window waits for the user's answer, whether or not a run is on.
    bool AttendeRisposta() const;

    /// Releases the databases and the menu. It never fails, and may be repeated.
    void Disconnetti() noexcept;

private:
    void timChiudi_Timer();
    bool ProvaChiusura(bool attendiForm);
    bool ChiudiForms();
    bool ScaricaForms();

    FormKit& kit_;
    QTimer timChiudi_;
    bool attendiForm_ = false;
};

} // namespace vatrel
