#include "formkit/frm_msg_com.h"

#include "desktop/suono.h"
#include "formkit/ris_vid.h"
#include "formkit/tasto_f1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace vatrel {
namespace {

// The design, in twips.
constexpr int larghezzaForm = 5445;
constexpr int altezzaForm = 1350;
constexpr int larghezzaPulsante = 1515;
constexpr int altezzaPulsante = 435;
constexpr int traIPulsanti = 400;
constexpr int sopraIlTesto = 180;
constexpr int sopraIPulsanti = 290;
constexpr int sottoIPulsanti = 150;

int pixels(double twips) {
    return qRound(twips / twipPerPixel);
}

} // namespace

frmMsgCom::frmMsgCom(FormKit& kit, Messaggio messaggio)
    : Form{kit, nome, messaggio.pvTitolo.value_or(QApplication::applicationName().toStdString())},
      messaggio_{std::move(messaggio)}, LabMessaggio_{newLabel(messaggio_.psLabel)},
      txtMessaggio_{*new QPlainTextEdit{this}} {
    useFixedBorder();
    resize(pixels(larghezzaForm), pixels(altezzaForm));

    txtMessaggio_.setReadOnly(true);
    txtMessaggio_.hide();

    addButton(messaggio_.psCom1);
    if (messaggio_.pvCom2) {
        addButton(*messaggio_.pvCom2);
        if (messaggio_.pvCom3)
            addButton(*messaggio_.pvCom3);
    }
}

void frmMsgCom::addButton(const std::string& caption) {
    const int numero = static_cast<int>(ComEsegui_.size()) + 1;
    ComEsegui_.push_back(&newButton(caption, [this, numero] {
        risposta_ = numero;
        Unload();
    }));
    ComEsegui_.back()->setAutoDefault(true); // the one that Enter will press stands out
}

void frmMsgCom::Form_Load() {
    KeyPreview = true;
    AdattaRisVid(*this, {.rapporto = context().gdRisVidMsgCom});
    if (messaggio_.pvFontSize) {
        QFont carattere = font();
        carattere.setPointSizeF(*messaggio_.pvFontSize);
        LabMessaggio_.setFont(carattere);
        txtMessaggio_.setFont(carattere);
    }
    layOut();

    const auto primo = static_cast<std::size_t>(messaggio_.piComDefault) - 1;
    ComEsegui_[primo < ComEsegui_.size() ? primo : 0]->setFocus();
}

int frmMsgCom::msgCom() {
    Load();
    if (messaggio_.pbSuona)
        Suona(context().gsBeepCome);
    ShowModal();
    // The wait ends without a button only when the program is being ended: that is no consent.
    return risposta_ != 0 ? risposta_ : std::min(2, static_cast<int>(ComEsegui_.size()));
}

bool frmMsgCom::Form_KeyDown(Tasto tasto) {
    if (GestTastoF1(*this, tasto))
        return true;
    QPushButton* premuto = nullptr;
    if (tasto.codice == tasti::Invio) {
        premuto = qobject_cast<QPushButton*>(focusWidget());
        if (!premuto && ComEsegui_.size() < 3)
            premuto = ComEsegui_.front();
    } else if (tasto.codice == tasti::Esc && ComEsegui_.size() == 2) {
        premuto = ComEsegui_.back();
    }
    if (premuto)
        premuto->click();
    return premuto != nullptr;
}

int frmMsgCom::scaled(int twips) const {
    return pixels(twips * odRisVidVal);
}

/// The same for all the buttons, and never too small for a caption.
QSize frmMsgCom::buttonSize() const {
    QSize size{messaggio_.pvWidthCom ? pixels(*messaggio_.pvWidthCom) : scaled(larghezzaPulsante),
               scaled(altezzaPulsante)};
    for (const QPushButton* pulsante : ComEsegui_)
        size = size.expandedTo(pulsante->sizeHint());
    return size;
}

void frmMsgCom::layOut() {
    const QSize pulsante = buttonSize();
    const int pulsanti = static_cast<int>(ComEsegui_.size());
    const int perIPulsanti = pulsanti * (pulsante.width() + pixels(traIPulsanti));
    const int lati = std::max(pixels(messaggio_.piLatiForm), 2 * scaled(sopraIlTesto));
    const int perIlTesto = LabMessaggio_.sizeHint().width() + lati;
    const int massima = SchermoCorrente().intero.width() * messaggio_.piLargForm / 100;
    const int larghezza = std::max(perIPulsanti, std::min(perIlTesto, massima));

    const int piede = pixels(sopraIPulsanti) + pulsante.height() + scaled(sottoIPulsanti);
    const int fineTesto = layOutText(larghezza, piede);
    setFixedSize(larghezza, fineTesto + piede);

    // Each button stands in the middle of an equal share of the width.
    const int quota = larghezza / pulsanti;
    QPoint posto{(quota - pulsante.width()) / 2, fineTesto + pixels(sopraIPulsanti)};
    for (QPushButton* comando : ComEsegui_) {
        comando->setGeometry({posto, pulsante});
        posto.rx() += quota;
    }
}

/// Places the message and gives its lower edge. One that a label would cut goes into the box that
/// scrolls.
int frmMsgCom::layOutText(int width, int footHeight) {
    const int margine = scaled(sopraIlTesto);
    const int interna = width - 2 * margine;
    QSize testo = LabMessaggio_.sizeHint();
    if (testo.width() > interna) {
        LabMessaggio_.setWordWrap(true);
        testo = {interna, LabMessaggio_.heightForWidth(interna)};
    }

    const int cornice = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int spazio = SchermoCorrente().disponibile.height() - cornice - margine - footHeight;
    const bool parolaTroppoLunga = LabMessaggio_.minimumSizeHint().width() > interna;
    if (!messaggio_.pbSempreTxt && testo.height() <= spazio && !parolaTroppoLunga) {
        LabMessaggio_.setGeometry({{(width - testo.width()) / 2, margine}, testo});
        return margine + testo.height();
    }
    LabMessaggio_.hide();
    txtMessaggio_.setPlainText(LabMessaggio_.text());
    txtMessaggio_.setGeometry(0, margine, width, spazio);
    txtMessaggio_.show();
    return margine + spazio;
}

} // namespace vatrel
