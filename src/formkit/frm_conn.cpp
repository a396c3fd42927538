#include "formkit/frm_conn.h"

#include "context/settings.h"
#include "desktop/qt_text.h"
#include "formkit/labels.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

namespace vatrel {
namespace {

QLabel& newImage(Form& form, QStyle::StandardPixmap picture, int size) {
    QLabel& image = form.newLabel({});
    image.setPixmap(form.style()->standardIcon(picture).pixmap(size));
    return image;
}

} // namespace

frmConn::frmConn(FormKit& kit)
    : Form{kit, "frmConn", "Connessione al database"}, imgLogo{newImage(
                                                           *this, QStyle::SP_FileDialogDetailedView,
                                                           48)},
      imgAccess{newImage(*this, QStyle::SP_DriveHDIcon, 32)},
      labTitolo{newLabel(QApplication::applicationName().toStdString())}, labVersione{newLabel({})},
      LabDataVer{newLabel({})}, txtNomeDb{*new ParagraphLabel{*this, {}, 56}} {
    QFont title = font();
    title.setPointSize(18);
    title.setBold(true);
    labTitolo.setFont(title);

    auto* grid = new QGridLayout{this};
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setHorizontalSpacing(16);
    grid->setColumnMinimumWidth(1, 260);
    grid->setColumnStretch(1, 1);
    grid->addWidget(&imgLogo, 0, 0, 3, 1);
    grid->addWidget(&labTitolo, 0, 1);
    grid->addWidget(&labVersione, 1, 1);
    grid->addWidget(&LabDataVer, 2, 1);
    grid->addWidget(&imgAccess, 0, 2, 3, 1);
    grid->addWidget(&txtNomeDb, 3, 0, 1, 3);
    useFixedBorder();
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void frmConn::Mostra(std::string_view caption) {
    SetCaption(caption);
    Show();
    Refresh();
}

void MostraVersione(FormKit& kit, bool mostraAccess) {
    frmConn& conn = kit.FormConn();
    conn.imgAccess.setVisible(mostraAccess);
    conn.labVersione.setText(toQt("Versione " + LeggiVarGlob(kit.context, "Versione")));
    conn.LabDataVer.setText(toQt("del " + LeggiVarGlob(kit.context, "DataVersione")));
    for (QLabel* controllo : {&conn.imgLogo, &conn.labTitolo, &conn.labVersione, &conn.LabDataVer})
        controllo->show();
}

} // namespace vatrel
