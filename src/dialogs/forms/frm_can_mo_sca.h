#pragma once

#include "dialogs/forms/run_dialog.h"
#include "dialogs/reversal_run.h"

#include <optional>
#include <string_view>

namespace vatrel {

/// The reversal of posted invoices: document dates in txt(10) and txt(15), the type of document in
/// txt(20), numbers in txt(30) and txt(35).
class frmCanMoSca : public RunDialog {
public:
    static constexpr std::string_view nome = "frmCanMoSca";

    explicit frmCanMoSca(Frame& frame);

private:
    void Carica() override;
    void ComConferma_Click() override;

    std::optional<SelezioneFatture> LeggiSelezione();
    void ControllaNumero(TextBox& campo);
};

} // namespace vatrel
