#pragma once

#include "formkit/form.h"

#include <functional>
#include <string>
#include <string_view>

namespace vatrel {

class Frame;

/// The window of one of the program's tasks, which the menu asks for by name. A task form has a
/// `static constexpr std::string_view nome` and a constructor from the frame, in which it declares
/// its controls.
class TaskForm : public Form {
public:
    TaskForm(Frame& frame, std::string_view name, std::string_view caption);

    Frame& frame() const { return frame_; }

    // The program that gets control back when the form closes; without a key, the menu.
    std::string osKeyLancia;
    std::string osKeySecLancia;
    std::string osParamLancia;

    /// The load has gone through. One that failed has been reported to the menu.
    bool oiLoadOk() const { return loadOk_; }

    /// Announces the form to the menu.
    void PassaA();
    /// Another program has brought the form back, with new launch data.
    virtual void AttivatoDaAltri() {}

    bool isTaskForm() const final { return true; }

protected:
    /// The form's own loading, between InizioCaricaForm and FineCaricaForm. It may raise.
    virtual void Carica() {}
    /// The form's own unloading; only after a load that went through.
    virtual void Scarica() {}

    /// Names the button that starts the run, which a read-only form disables.
    void setRunButton(QPushButton& button) { runButton_ = &button; }

    /// Does the work of a run, during which the form cannot be unloaded nor the program closed:
    /// close the form, or hand over to another, after this has returned. False, with nothing done,
    /// when the form is read-only or a run is under way. An error of the work reaches the caller.
    bool runExclusively(const std::function<void()>& work);

    /// Takes the user to the field and says "Dato Errato".
    void DatoErrato(TextBox& campo);

private:
    void Form_Load() final;
    bool Form_QueryUnload() final { return !running_; }
    void Form_Unload() final;

    Frame& frame_;
    QPushButton* runButton_ = nullptr;
    bool loadOk_ = false;
    bool running_ = false;
};

} // namespace vatrel
