#include "formkit/text_box.h"

#include "desktop/qt_text.h"

namespace vatrel {

TextBox::TextBox(QWidget& parent, int index, int characters)
    : QLineEdit{&parent}, index_{index}, characters_{characters} {
    setObjectName("txt");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TextBox::SetText(std::string_view testo) {
    setText(toQt(testo));
}

QSize TextBox::sizeHint() const {
    // Two more make room for the frame, the caret and capitals wider than a digit.
    return {fontMetrics().horizontalAdvance(QString{characters_ + 2, '0'}),
            QLineEdit::sizeHint().height()};
}

} // namespace vatrel
