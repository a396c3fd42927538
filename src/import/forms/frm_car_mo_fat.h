#pragma once

#include "import/forms/import_form.h"

namespace vatrel {

/// The import of a movement file, and of the tables file beside it.
class frmCarMoFat : public ImportForm {
public:
    static constexpr std::string_view nome = "frmCarMoFat";

    explicit frmCarMoFat(Frame& frame);

private:
    std::string FilePredefinito() const override;
    std::optional<EsitoImportazione> Importa() override;
};

} // namespace vatrel
