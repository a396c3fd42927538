#pragma once

#include "import/forms/import_form.h"

namespace vatrel {

/// The import of one month's payroll. The file's name follows the year and month as they are typed,
/// and is saved only by a run.
class frmCarZovPaghe : public ImportForm {
public:
    static constexpr std::string_view nome = "frmCarZovPaghe";

    explicit frmCarZovPaghe(Frame& frame);

    void txt_GotFocus(int index) override;

private:
    std::string FilePredefinito() const override { return "ZovPaghe.txt"; }
    void CaricaCampi() override;
    void NomeFileCambiato() override {}
    std::optional<EsitoImportazione> Importa() override;

    void PeriodoLasciato(const TextBox& campo);

    std::string testoAllIngresso_; ///< of the field that has the focus
};

} // namespace vatrel
