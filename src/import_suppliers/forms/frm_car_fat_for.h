#pragma once

#include "import/forms/import_form.h"

namespace vatrel {

/// The import of the electricity distributor's invoices. It asks for all that their file does not
/// say, starting from the user's own defaults, which it never changes.
class frmCarFatFor : public ImportForm {
public:
    static constexpr std::string_view nome = "frmCarFatFor";

    explicit frmCarFatFor(Frame& frame);

    void txt_GotFocus(int index) override;

private:
    std::string FilePredefinito() const override { return "FatEnel.txt"; }
    void CaricaCampi() override;
    bool CampiCoerenti() override;
    std::optional<EsitoImportazione> Importa() override;

    void ControllaPrefisso();

    QLabel& LabPrefissi_;
};

} // namespace vatrel
