#include "formkit/form_kit.h"

#include "formkit/frm_conn.h"

#include <QGuiApplication>

namespace vatrel {

FormKit::FormKit(Context& context) : context{context}, ogPelAiuti{context} {
    // The program ends only through its orderly close, which has a menu to take leave of.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

FormKit::~FormKit() = default;

frmConn& FormKit::FormConn() {
    if (!conn_ || !conn_->isLoaded()) {
        conn_ = std::make_unique<frmConn>(*this);
        conn_->Load();
    }
    return *conn_;
}

void FormKit::ScaricaFormConn() {
    if (conn_)
        conn_->Unload();
}

} // namespace vatrel
