#include "dialogs/forms/run_dialog.h"

#include "formkit/campi.h"

namespace vatrel {

void RunDialog::addButtons(FormRows& rows) {
    setRunButton(rows.button("&Conferma", [this] { ComConferma_Click(); }));
    rows.button("&Annulla", [this] { Unload(); });
}

std::optional<Date> RunDialog::DataRichiesta(int index) {
    const std::optional<Date> data = ControllaData(*this, txt(index)).data;
    if (!data)
        DatoErrato(txt(index));
    return data;
}

void RunDialog::runAndClose(const std::function<bool()>& work) {
    bool started = false;
    runExclusively([&] { started = work(); });
    if (started)
        Unload();
}

} // namespace vatrel
