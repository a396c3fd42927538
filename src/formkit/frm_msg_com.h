#pragma once

#include "formkit/form.h"
#include "platform/user_interface.h"

#include <vector>

class QPlainTextEdit;

namespace vatrel {

/// The program's message box, made for one message. Only its buttons close it, since callers read
/// any answer but 2 as consent.
class frmMsgCom : public Form {
public:
    static constexpr const char* nome = "frmMsgCom";

    frmMsgCom(FormKit& kit, Messaggio messaggio);

    /// Waits for a button and gives its number, from 1.
    int msgCom();

protected:
    void Form_Load() override;
    bool Form_QueryUnload() override { return risposta_ != 0; }
    bool Form_KeyDown(Tasto tasto) override;

private:
    void addButton(const std::string& caption);
    int scaled(int twips) const;
    QSize buttonSize() const;
    void layOut();
    int layOutText(int width, int footHeight);

    Messaggio messaggio_;
    QLabel& LabMessaggio_;
    QPlainTextEdit& txtMessaggio_;
    std::vector<QPushButton*> ComEsegui_;
    int risposta_ = 0;
};

} // namespace vatrel
