#pragma once

#include <QLineEdit>

#include <functional>
#include <string>
#include <string_view>

namespace vatrel {

/// One of a form's data-entry fields, txt(index).
class TextBox : public QLineEdit {
public:
    /// Its width is that of so many characters, at whatever screen ratio.
    TextBox(QWidget& parent, int index, int characters);

    int Index() const { return index_; }
    std::string Text() const { return text().toStdString(); }
    void SetText(std::string_view testo);

    /// The field's own check, made when it is left.
    std::function<void()> check;
    /// Opens the field's look-up, given the key that asked for it.
    std::function<void(int tasto)> lookUp;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int index_;
    int characters_;
};

} // namespace vatrel
