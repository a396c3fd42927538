#pragma once

#include "context/context.h"
#include "desktop/pel_aiuto.h"
#include "desktop/tasto.h"
#include "formkit/loaded_forms.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace vatrel {

class frmConn;

/// What the key handling remembers from one key to the next, on whatever form.
struct StatoTastiera {
    Tasto ultimoTasto;
    bool gbInvioMultiLinea = false; ///< the last Enter was left to a multi-line box

    QString daCercare;
    QString sostituto;
    Qt::CaseSensitivity confronto = Qt::CaseInsensitive;
};

/// What all the windows of the program share. There is one, passed by reference, and it outlives
/// every form.
class FormKit {
public:
    explicit FormKit(Context& context);
    ~FormKit();

    FormKit(const FormKit&) = delete;
    FormKit& operator=(const FormKit&) = delete;

    Context& context;
    LoadedForms Forms;
    PelAiuto ogPelAiuti;
    std::string helpFile;

    StatoTastiera tastiera;
    /// Read at the first look-up of an article, and kept; it holds no value when pictures are off.
    std::optional<std::optional<ImmagineArticolo>> immaginiArticoli;

    /// The connection window, loaded afresh when it is not loaded.
    frmConn& FormConn();
    void ScaricaFormConn();

private:
    std::unique_ptr<frmConn> conn_;
};

} // namespace vatrel
