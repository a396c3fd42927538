#include "desktop/scala.h"

#include "desktop/schermo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QProxyStyle>
#include <QRadioButton>

#include <algorithm>

namespace vatrel {
namespace {

/// The desktop draws the mark of a check box or option button at one size, whatever the font.
class ScaledMark : public QProxyStyle {
public:
    ScaledMark(QWidget& button, double ratio) : ratio_{ratio} { setParent(&button); }

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int length = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_CheckBoxLabelSpacing:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_RadioButtonLabelSpacing:
            return qRound(length * ratio_);
        default:
            return length;
        }
    }

private:
    double ratio_;
};

/// Children before their parents, so that nothing is scaled again after inheriting a scaled value.
template <typename Part>
QList<Part*> insideOut(const QWidget& form) {
    QList<Part*> parts = form.findChildren<Part*>();
    std::reverse(parts.begin(), parts.end());
    return parts;
}

void scaleFont(QWidget& widget, double ratio) {
    QFont font = widget.font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * ratio);
    else
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * ratio)));
    widget.setFont(font);
}

bool hasOwnFontSize(const QWidget& widget) {
    return widget.testAttribute(Qt::WA_SetFont) &&
           (widget.font().resolveMask() & QFont::SizeResolved) != 0;
}

bool isFixedPicture(const QWidget& widget) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return label && !label->pixmap().isNull() && !label->hasScaledContents();
}

/// Neither a layout places it, nor a control of which it is an inner part.
bool isPlacedByHand(const QWidget& widget) {
    const QWidget& parent = *widget.parentWidget();
    const QMetaObject* kind = parent.metaObject();
    return !parent.layout() &&
           (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
            kind == &QGroupBox::staticMetaObject);
}

void scaleSize(QWidget& widget, double ratio) {
    const QSize size = widget.size() * ratio;
    const auto bound = [ratio](int length) {
        return length == QWIDGETSIZE_MAX ? length : qRound(length * ratio);
    };
    const QSize least = widget.minimumSize() * ratio;
    widget.setMaximumSize(bound(widget.maximumWidth()), bound(widget.maximumHeight()));
    widget.setMinimumSize(least);
    if (isPlacedByHand(widget))
        widget.resize(size);
    if (qobject_cast<QCheckBox*>(&widget) || qobject_cast<QRadioButton*>(&widget))
        widget.setStyle(new ScaledMark{widget, ratio});
}

void scaleControl(QWidget& widget, double ratio, const ControlloEscluso& escluso) {
    constexpr int lowestList = 60 / twipPerPixel + 1; // or it could not be seen at all
    if (isFixedPicture(widget))
        return;
    if (!escluso.tieniPosizione && isPlacedByHand(widget))
        widget.move(widget.pos() * ratio);
    if (!escluso.tieniDimensioni)
        scaleSize(widget, ratio);
    if (escluso.tieniFont || hasOwnFontSize(widget))
        scaleFont(widget, escluso.tieniFont ? 1 : ratio);
    if (!escluso.tieniFont && qobject_cast<QListView*>(&widget) && widget.height() < lowestList)
        widget.setMinimumHeight(lowestList);
}

void scaleSpacing(QLayout& layout, double ratio) {
    const auto scaled = [ratio](int gap) { return gap < 0 ? gap : qRound(gap * ratio); };
    layout.setContentsMargins(layout.contentsMargins() * ratio);
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        grid->setHorizontalSpacing(scaled(grid->horizontalSpacing()));
        grid->setVerticalSpacing(scaled(grid->verticalSpacing()));
    } else {
        layout.setSpacing(scaled(layout.spacing()));
    }
}

} // namespace

void RidimControlli(QWidget& form, double rapporto, const std::vector<ControlloEscluso>& esclusi) {
    if (rapporto == 1 || rapporto <= 0)
        return;

    for (QWidget* controllo : insideOut<QWidget>(form)) {
        const auto trovato = std::ranges::find(esclusi, controllo, &ControlloEscluso::controllo);
        scaleControl(*controllo, rapporto,
                     trovato == esclusi.end() ? ControlloEscluso{} : *trovato);
    }
    for (QLayout* layout : insideOut<QLayout>(form))
        scaleSpacing(*layout, rapporto);

    scaleFont(form, rapporto);
    if (!form.layout())
        form.resize(form.size() * rapporto);
}

} // namespace vatrel
