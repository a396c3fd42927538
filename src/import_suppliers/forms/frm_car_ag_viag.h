#pragma once

#include "import/forms/import_form.h"

namespace vatrel {

/// The import of a travel agency's journal. The file's name is all that the user gives.
class frmCarAgViag : public ImportForm {
public:
    static constexpr std::string_view nome = "frmCarAgViag";

    explicit frmCarAgViag(Frame& frame);

private:
    std::string FilePredefinito() const override { return "prinotPelvar.txt"; }
    void CaricaCampi() override;
    std::optional<EsitoImportazione> Importa() override;
};

} // namespace vatrel
