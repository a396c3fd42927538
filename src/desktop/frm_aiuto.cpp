#include "desktop/frm_aiuto.h"

#include "desktop/colori.h"
#include "desktop/elenco_codici.h"
#include "desktop/guarded.h"
#include "desktop/qt_text.h"
#include "desktop/scala.h"
#include "desktop/schermo.h"
#include "platform/conversions.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>

#include <algorithm>

namespace vatrel {
namespace {

constexpr QSize designSize{560, 400};

bool isBeside(const ImmagineArticolo& immagine) {
    return immagine.DoveMostraImg == LatoImmagine::Sinistra ||
           immagine.DoveMostraImg == LatoImmagine::Destra;
}

/// The direction in which the list comes first and the picture second.
QBoxLayout::Direction directionTo(LatoImmagine lato) {
    switch (lato) {
    case LatoImmagine::Sopra:
        return QBoxLayout::BottomToTop;
    case LatoImmagine::Sotto:
        return QBoxLayout::TopToBottom;
    case LatoImmagine::Sinistra:
        return QBoxLayout::RightToLeft;
    case LatoImmagine::Destra:
        break;
    }
    return QBoxLayout::LeftToRight;
}

QPixmap fitted(const QPixmap& picture, const ImmagineArticolo& immagine, QSize room) {
    QSize size = picture.size();
    if (immagine.ImgRapVertOriz > 0 && !immagine.ImgDimReali)
        size.setHeight(qRound(size.width() * immagine.ImgRapVertOriz));
    if (!immagine.ImgDimReali || size.boundedTo(room) != size)
        size.scale(room, Qt::KeepAspectRatio);
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QTableView* newGrid(QAbstractItemModel& rows, QWidget* parent) {
    auto* grid = new QTableView{parent};
    grid->setModel(&rows);
    grid->setFocusPolicy(Qt::NoFocus); // the search field passes it the keys that move
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

frmAiuto::frmAiuto(Context& context) : context_{context} {
    setObjectName("frmAiuto");
    setWindowTitle("Aiuto");
    (new QVBoxLayout{this})->setContentsMargins({});
}

std::optional<CodiceScelto> frmAiuto::Scegli(ElencoCodici& elenco, QWidget& form) {
    elenco_ = &elenco;
    formServita_ = &form;
    const auto release = qScopeGuard([this] {
        delete content_;
        content_ = nullptr;
        elenco_ = nullptr;
        formServita_ = nullptr;
    });
    build();
    arrange();
    if (exec() != Accepted)
        return std::nullopt;
    const Record& riga = elenco.riga(griglia_->currentIndex().row());
    return CodiceScelto{.codice = CodiceDi(elenco.ricerca().codici.tipo, riga),
                        .descrizione = riga.LeggiCampo("Descrizione")};
}

/// The controls are made for each look-up, so that nothing is left of the one before.
void frmAiuto::build() {
    content_ = new QWidget{this};
    layout()->addWidget(content_);

    txtCerca_ = new QLineEdit{elenco_->cercato(), content_};
    setBackColor(*txtCerca_, context_.glColBackGotFocus);
    txtCerca_->installEventFilter(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel{"Cerca:", content_});
    search->addWidget(txtCerca_);

    griglia_ = newGrid(*elenco_, content_);
    immagine_ = new QLabel{content_};
    immagine_->setAlignment(Qt::AlignCenter);
    immagine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    const auto& immagine = elenco_->ricerca().immagine;
    immagine_->setVisible(immagine.has_value());
    auto* middle = new QBoxLayout{directionTo(immagine.value_or(ImmagineArticolo{}).DoveMostraImg)};
    middle->addWidget(griglia_, 1);
    middle->addWidget(immagine_);

    labConteggio_ = new QLabel{content_};
    auto* scegli = new QPushButton{"&Scegli", content_};
    auto* annulla = new QPushButton{"&Annulla", content_};
    scegli->setDefault(true);
    auto* foot = new QHBoxLayout;
    foot->addWidget(labConteggio_, 1);
    foot->addWidget(scegli);
    foot->addWidget(annulla);

    auto* page = new QVBoxLayout{content_};
    page->addLayout(search);
    page->addLayout(middle, 1);
    page->addLayout(foot);

    const auto handler = [this](void (frmAiuto::*step)()) {
        return [this, step] { guarded(context_.user, [&] { (this->*step)(); }); };
    };
    connect(txtCerca_, &QLineEdit::textChanged, content_, handler(&frmAiuto::narrow));
    connect(griglia_->selectionModel(), &QItemSelectionModel::currentRowChanged, content_,
            handler(&frmAiuto::showImage));
    connect(griglia_, &QTableView::doubleClicked, content_, handler(&frmAiuto::choose));
    connect(scegli, &QPushButton::clicked, content_, handler(&frmAiuto::choose));
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAiuto::arrange() {
    const double ratio = odRisVid > 0 ? std::min(odRisVid, rapportoMassimo) : 1;
    RidimControlli(*content_, ratio);
    QSize size = designSize * ratio;
    if (const auto& immagine = elenco_->ricerca().immagine) {
        const int room = std::max(0, immagine->spazio / twipPerPixel);
        if (isBeside(*immagine)) {
            immagine_->setFixedWidth(room);
            size.rwidth() += room;
        } else {
            immagine_->setFixedHeight(room);
            size.rheight() += room;
        }
    }
    const QRect screen = SchermoCorrente().disponibile;
    resize(size.boundedTo(screen.size() * 0.9));
    move(screen.center() - rect().center());
    content_->show();
    layout()->activate();
    content_->layout()->activate();

    QFont titles = griglia_->font();
    titles.setPointSizeF(titles.pointSizeF()); // or the header keeps the desktop's own size
    griglia_->horizontalHeader()->setFont(titles);
    griglia_->verticalHeader()->setDefaultSectionSize(griglia_->fontMetrics().height() * 3 / 2);
    griglia_->resizeColumnsToContents();
    for (int column = 0; column < elenco_->columnCount(); ++column) {
        const int air = griglia_->fontMetrics().averageCharWidth() * 2;
        griglia_->setColumnWidth(column, griglia_->columnWidth(column) + air);
    }
    showRows(elenco_->rigaIniziale());

    txtCerca_->setFocus();
    if (obLockSpostaCurs)
        txtCerca_->setCursorPosition(oiSpostaCurs);
    else
        txtCerca_->selectAll();
}

void frmAiuto::narrow() {
    elenco_->Restringi(txtCerca_->text());
    showRows(0);
}

void frmAiuto::showRows(int current) {
    const int righe = elenco_->rowCount();
    labConteggio_->setText(toQt(FormattaNumero(righe) + (righe == 1 ? " codice" : " codici")));
    immagine_->clear();
    griglia_->setCurrentIndex(elenco_->index(current, 0));
    griglia_->scrollTo(griglia_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void frmAiuto::showImage() {
    const auto& immagine = elenco_->ricerca().immagine;
    if (!immagine || !griglia_->currentIndex().isValid())
        return;
    const Record& riga = elenco_->riga(griglia_->currentIndex().row());
    QPixmap picture;
    if (riga.hasField(immagine->NomeColImg)) {
        const std::string nome = riga.LeggiCampo(immagine->NomeColImg);
        picture.load(toQt(nativePath(CompletaPercorso(nome, {}, immagine->DirImgArt))));
    }
    immagine_->setPixmap(picture.isNull() ? picture
                                          : fitted(picture, *immagine, immagine_->size()));
}

void frmAiuto::choose() {
    if (griglia_->currentIndex().isValid())
        accept();
}

bool frmAiuto::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtCerca_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QApplication::sendEvent(griglia_, event);
        event->accept();
        return true;
    default:
        return false;
    }
}

void frmAiuto::SetFocus() {
    raise();
    activateWindow();
}

void frmAiuto::HideFrm() {
    reject();
}

void frmAiuto::ButtonComando(std::string_view comando) {
    if (!elenco_ || !sameText(comando, "Aggiorna"))
        return;
    elenco_->Rileggi();
    showRows(0);
}

} // namespace vatrel
