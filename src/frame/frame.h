#pragma once

#include "formkit/form_kit.h"
#include "frame/chiusura.h"
#include "frame/task_form.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vatrel {

/// A task form that the menu may ask for.
struct TipoForm {
    std::string_view nome;
    std::unique_ptr<TaskForm> (*crea)(Frame&);
};

template <typename F>
inline constexpr TipoForm tipoForm{
    F::nome, [](Frame& frame) -> std::unique_ptr<TaskForm> { return std::make_unique<F>(frame); }};

/// On whose behalf a form is opened.
struct RichiestaForm {
    bool statoDelMenu = true; ///< show it in the window state that the menu asks for
    std::string keySec;
    std::string keyLancia;
    std::string keySecLancia;
    std::string paramLancia;
};

/// The request for a form under a secondary key, from the launcher that the launch data name.
RichiestaForm RichiestaDaLancio(std::string keySec, const DatiLancio& lancio);

/// Owns the task forms: opens them, brings them back, and passes control on when they close.
class Frame {
public:
    Frame(FormKit& kit, std::vector<TipoForm> tipi);

    FormKit& kit;
    Context& context;
    Chiusura chiusura;

    /// Opens a task form, or brings it back when it is loaded. A name that is none of the
    /// program's is reported, and the program closes.
    void ApriForm(std::string_view nome, const RichiestaForm& richiesta);
    void ApriForm(const TipoForm& tipo, const RichiestaForm& richiesta);

    /// A task form that another one needs: loaded if it was not, but not shown. Null when its load
    /// failed, which has been reported.
    template <typename F>
    F* CaricaForm() {
        TaskForm& form = Istanza(tipoForm<F>);
        return Carica(form) ? &dynamic_cast<F&>(form) : nullptr;
    }

    /// Gives control back, releases the form's key and asks for the end of the program.
    void FormScaricata(const TaskForm& form);

    /// Brings the menu to the front, or says that it is gone.
    void TornaAlMenu();

private:
    TaskForm& Istanza(const TipoForm& tipo);
    bool Carica(TaskForm& form);

    void AttivaForm(TaskForm& form, const RichiestaForm& richiesta);
    bool Riporta(TaskForm& form, const RichiestaForm& richiesta);
    void CaricaEMostra(TaskForm& form, const RichiestaForm& richiesta);
    void ConsegnaLancio(TaskForm& form, const RichiestaForm& richiesta);

    void RitornaALanciante(const TaskForm& form);
    void MsgProgramma(const std::string& messaggio);

    std::vector<TipoForm> tipi_;
    /// Unloaded ones too: a form unloads from inside its own handlers, so it cannot be destroyed.
    std::vector<std::unique_ptr<TaskForm>> forms_;
};

} // namespace vatrel
