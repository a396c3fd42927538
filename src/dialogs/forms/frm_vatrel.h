#pragma once

#include "dialogs/forms/run_dialog.h"

#include <string_view>

namespace vatrel {

/// The posting of the sales invoices, up to the document date in txt(10).
class frmVatrel : public RunDialog {
public:
    static constexpr std::string_view nome = "frmVatrel";

    explicit frmVatrel(Frame& frame);

private:
    void Carica() override;
    void ComConferma_Click() override;
};

} // namespace vatrel
