#include "formkit/labels.h"

#include "desktop/qt_text.h"

#include <algorithm>

namespace vatrel {

PlainLabel::PlainLabel(QWidget& parent, std::string_view text) : QLabel{&parent} {
    setTextFormat(Qt::PlainText);
    setText(toQtLines(text));
}

DescriptionLabel::DescriptionLabel(QWidget& parent) : PlainLabel{parent, {}} {
    setObjectName("lab");
    setFrameShape(QFrame::StyledPanel);
}

QSize DescriptionLabel::sizeHint() const {
    constexpr int usualCharacters = 30;
    return QLabel::sizeHint().expandedTo({usualCharacters * fontMetrics().averageCharWidth(), 0});
}

ParagraphLabel::ParagraphLabel(QWidget& parent, std::string_view text, int characters)
    : PlainLabel{parent, text}, characters_{characters} {
    setWordWrap(true);
}

QSize ParagraphLabel::sizeHint() const {
    const int character = fontMetrics().averageCharWidth();
    const int unwrapped = fontMetrics().size(0, text()).width() + character;
    const int width =
        std::max(std::min(unwrapped, characters_ * character), QLabel::minimumSizeHint().width());
    return {width, heightForWidth(width)};
}

} // namespace vatrel
