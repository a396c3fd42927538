#pragma once

#include "frame/frame.h"
#include "support/company.h"
#include "support/gui/widgets.h"

#include <stdexcept>
#include <string>

namespace vatrel::testing {

/// The program's frame over a desk, for tests of task forms; link vatrel::frame. The windows are
/// real, while the boxes go to the desk's scripted user.
///
///     Company company;
///     Workbench bench{company};
///     auto& form = bench.open<frmVatrel>();
///
/// A hidden task form keeps the program from ending when the test's own form closes, so the test
/// can go on to read the books, or to open another form.
class Workbench {
public:
    explicit Workbench(Desk& desk) : kit{desk.context}, frame{kit, {}}, desk_{desk} {
        keepsProgramOpen_.Load();
    }

    FormKit kit;
    Frame frame;

    /// Loads the form under the key "SEC" with these launch switches, and gives it the keyboard.
    template <typename F>
    F& open(const std::string& osParam = {}) {
        desk_.menu.datiAvvio.osParam = osParam;
        frame.ApriForm(tipoForm<F>, {.keySec = "SEC"});
        F* form = loaded<F>();
        if (form == nullptr)
            throw std::runtime_error{"the form did not load: " + join(desk_.menu.calls, "\n")};
        testing::open(*form);
        return *form;
    }

    /// The form of that kind, if it is loaded.
    template <typename F>
    F* loaded() const {
        const auto position = kit.Forms.IndiceForm(F::nome);
        return position ? &dynamic_cast<F&>(kit.Forms[*position]) : nullptr;
    }

private:
    Desk& desk_;
    struct HiddenTask : Form {
        explicit HiddenTask(FormKit& kit) : Form{kit, "frmNascosta", ""} {}
        bool isTaskForm() const override { return true; }
    } keepsProgramOpen_{kit};
};

} // namespace vatrel::testing
