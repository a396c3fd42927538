#include "formkit/frm_in_elab.h"

#include "desktop/qt_text.h"
#include "formkit/labels.h"
#include "formkit/ris_vid.h"
#include "platform/conversions.h"

#include <QBoxLayout>
#include <QProgressBar>

#include <algorithm>

namespace vatrel {
namespace {

void styleText(QLabel& label, double points, QFont::Weight weight = QFont::Normal) {
    QFont font = label.font();
    font.setPointSizeF(points);
    font.setWeight(weight);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
}

} // namespace

frmInElab::frmInElab(FormKit& kit)
    : Form{kit, nome, "In Elaborazione"},
      LabMsgElab_{*new ParagraphLabel{*this, "in Elaborazione", 40}}, LabFatti_{newLabel({})},
      LabDi_{newLabel("di")}, labDaFare_{newLabel({})}, proDaFare_{*new QProgressBar{this}} {
    styleText(LabMsgElab_, 18);
    styleText(LabFatti_, 12, QFont::Bold);
    styleText(LabDi_, 9.75);
    styleText(labDaFare_, 12, QFont::Bold);
    LabFatti_.setMinimumWidth(88);
    labDaFare_.setMinimumWidth(88);
    proDaFare_.setMinimumSize(537, 29);
    proDaFare_.setTextVisible(false);

    auto* conteggio = new QHBoxLayout;
    conteggio->addStretch();
    for (QLabel* parte : {&LabFatti_, &LabDi_, &labDaFare_})
        conteggio->addWidget(parte);
    conteggio->addStretch();

    auto* page = new QVBoxLayout{this};
    page->setContentsMargins(22, 16, 22, 22);
    page->setSpacing(18);
    page->addWidget(&LabMsgElab_);
    page->addLayout(conteggio);
    page->addWidget(&proDaFare_);
    useFixedBorder();
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void frmInElab::Form_Load() {
    AdattaRisVid(*this);
}

void frmInElab::Aggiorna(std::string_view messaggio, int fatti, int daFare) {
    LabMsgElab_.setText(toQt(messaggio));
    LabFatti_.setText(toQt(FormattaNumero(fatti)));
    labDaFare_.setText(toQt(FormattaNumero(daFare)));
    LabDi_.setVisible(daFare > 0);
    labDaFare_.setVisible(daFare > 0);
    proDaFare_.setRange(0, std::max(daFare, 0));
    proDaFare_.setValue(std::min(fatti, daFare));
}

} // namespace vatrel
