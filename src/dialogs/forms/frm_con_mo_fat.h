#pragma once

#include "dialogs/forms/run_dialog.h"
#include "platform/date.h"

#include <QCheckBox>

#include <string_view>

namespace vatrel {

/// The transfer of the work archive's movements into the journal, up to the date in txt(10).
class frmConMoFat : public RunDialog {
public:
    static constexpr std::string_view nome = "frmConMoFat";

    explicit frmConMoFat(Frame& frame);

    /// Unloads the form that is handing over, and takes the focus. That form is not destroyed.
    void AttivaChiudifrm(Form& form);

    QCheckBox* CheMantieniNum = nullptr;

private:
    void Carica() override;
    void ComConferma_Click() override;
    bool SenzaMovimenti() const;
};

/// What an import form does once a clean run has returned: the transfer form opens with that date
/// and takes its place. If the transfer form fails to load, the import form stays.
void PassaAlTrasferimento(TaskForm& importazione, Date finoAData);

} // namespace vatrel
