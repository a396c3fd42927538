#pragma once

#include "formkit/form_rows.h"
#include "frame/task_form.h"
#include "platform/date.h"

#include <functional>
#include <optional>

namespace vatrel {

/// A task form that asks for the bounds of one run, and closes when the run is over.
class RunDialog : public TaskForm {
protected:
    using TaskForm::TaskForm;

    /// Adds "&Conferma" and "&Annulla".
    void addButtons(FormRows& rows);

    /// Checks the fields and, if they are good, calls runAndClose.
    virtual void ComConferma_Click() = 0;

    /// The date in txt(index); none, after "Dato Errato", when it is bad or missing.
    std::optional<Date> DataRichiesta(int index);

    /// The form stays open when the work says that it did not start.
    void runAndClose(const std::function<bool()>& work);
};

} // namespace vatrel
