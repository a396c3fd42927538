#include "desktop/scala.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>

namespace vatrel {
namespace {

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

void scaleSize(QWidget& widget, double ratio) {
    const auto bound = [ratio](int length) {
        return length == QWIDGETSIZE_MAX ? length : qRound(length * ratio);
    };
    const QSize least = widget.minimumSize() * ratio;
    widget.setMaximumSize(bound(widget.maximumWidth()), bound(widget.maximumHeight()));
    widget.setMinimumSize(least);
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
        const ControlloEscluso escluso = trovato == esclusi.end() ? ControlloEscluso{} : *trovato;
        if (!escluso.tieniDimensioni)
            scaleSize(*controllo, rapporto);
        if (escluso.tieniFont || hasOwnFontSize(*controllo))
            scaleFont(*controllo, escluso.tieniFont ? 1 : rapporto);
    }
    for (QLayout* layout : insideOut<QLayout>(form))
        scaleSpacing(*layout, rapporto);

    scaleFont(form, rapporto);
    if (!form.layout())
        form.resize(form.size() * rapporto);
}

} // namespace vatrel
