#include "formkit/qt_user_interface.h"

#include "desktop/qt_text.h"
#include "formkit/avanzamento.h"
#include "formkit/frm_msg_com.h"
#include "formkit/labels.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QMessageBox>

#include <map>
#include <utility>

namespace vatrel {
namespace {

/// A box waits for the user, so the hourglass is put away while it is open.
class NormalPointer {
public:
    NormalPointer() : overridden_{QApplication::overrideCursor() != nullptr} {
        if (overridden_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (overridden_)
            QApplication::restoreOverrideCursor();
    }

    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool overridden_;
};

QString titleOr(const std::optional<std::string>& titolo) {
    return titolo ? toQt(*titolo) : QApplication::applicationName();
}

QMessageBox::Icon iconOf(Icona icona) {
    switch (icona) {
    case Icona::Stop:
        return QMessageBox::Critical;
    case Icona::Domanda:
        return QMessageBox::Question;
    case Icona::Esclamazione:
        return QMessageBox::Warning;
    case Icona::Nessuna:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int QtUserInterface::msgCom(const Messaggio& messaggio) {
    if (kit_.Forms.FormCaricata(frmMsgCom::nome))
        return 0;
    const NormalPointer pointer;
    frmMsgCom box{kit_, messaggio};
    keepAbove(box, ownerOfBoxes());
    return box.msgCom();
}

Risposta QtUserInterface::MsgBox(const MessaggioSistema& messaggio) {
    QMessageBox box{iconOf(messaggio.icona), titleOr(messaggio.titolo), {}};
    keepAbove(box, ownerOfBoxes());
    box.setTextFormat(Qt::PlainText);
    box.setText(toQtLines(messaggio.testo));

    std::map<const QAbstractButton*, Risposta> risposte;
    const auto add = [&](const char* caption, QMessageBox::ButtonRole role, Risposta risposta) {
        QPushButton* button = box.addButton(caption, role);
        risposte[button] = risposta;
        return button;
    };
    if (messaggio.pulsanti == Pulsanti::SiNoAnnulla) {
        box.setDefaultButton(add("&Sì", QMessageBox::YesRole, Risposta::Si));
        add("&No", QMessageBox::NoRole, Risposta::No);
    } else {
        box.setDefaultButton(add("OK", QMessageBox::AcceptRole, Risposta::Ok));
    }
    if (messaggio.pulsanti != Pulsanti::Ok)
        box.setEscapeButton(add("Annulla", QMessageBox::RejectRole, Risposta::Annulla));

    const NormalPointer pointer;
    box.exec();
    const auto data = risposte.find(box.clickedButton());
    return data == risposte.end() ? Risposta::Annulla : data->second;
}

void QtUserInterface::ImpostaPuntatore(bool attesa) {
    if (std::exchange(attesa_, attesa) == attesa)
        return;
    if (attesa)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

const QWidget* QtUserInterface::ownerOfBoxes() const {
    if (const auto inElab = kit_.Forms.IndiceForm(frmInElab::nome))
        return &kit_.Forms[*inElab];
    return kit_.Forms.ActiveForm();
}

std::unique_ptr<VelkAvanzamento> QtUserInterface::NuovoAvanzamento() {
    return std::make_unique<QtAvanzamento>(kit_);
}

std::string InputBox(const RichiestaTesto& richiesta) {
    QDialog box;
    box.setWindowTitle(titleOr(richiesta.titolo));
    auto* domanda = new PlainLabel{box, richiesta.domanda};
    auto* risposta = new QLineEdit{toQt(richiesta.predefinito), &box};
    risposta->setMinimumWidth(40 * risposta->fontMetrics().averageCharWidth());
    risposta->selectAll();

    auto* buttons = new QDialogButtonBox{&box};
    buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("Annulla", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

    auto* page = new QVBoxLayout{&box};
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addWidget(domanda);
    page->addWidget(risposta);
    page->addWidget(buttons);

    const NormalPointer pointer;
    return box.exec() == QDialog::Accepted ? risposta->text().toStdString() : std::string{};
}

} // namespace vatrel
