#pragma once

#include "formkit/form.h"

#include <string_view>

class QProgressBar;

namespace vatrel {

/// The progress window: a message, the count of items done out of those to do, and a bar.
class frmInElab : public Form {
public:
    static constexpr const char* nome = "frmInElab";

    explicit frmInElab(FormKit& kit);

    /// With nothing known to do, the count stands alone and the bar only shows that work goes on.
    void Aggiorna(std::string_view messaggio, int fatti, int daFare);

protected:
    void Form_Load() override;

private:
    QLabel& LabMsgElab_;
    QLabel& LabFatti_;
    QLabel& LabDi_;
    QLabel& labDaFare_;
    QProgressBar& proDaFare_;
};

} // namespace vatrel
