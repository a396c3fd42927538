#pragma once

#include <QLabel>

#include <string_view>

namespace vatrel {

/// A label whose text is never read as markup, and shows an "&" as itself.
class PlainLabel : public QLabel {
public:
    PlainLabel(QWidget& parent, std::string_view text);
};

/// The framed description beside a code. It has room for a usual one and grows for a longer.
class DescriptionLabel : public PlainLabel {
public:
    explicit DescriptionLabel(QWidget& parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

/// A text of several lines, which its window is never too small for.
class ParagraphLabel : public PlainLabel {
public:
    /// The lines are at least so many characters long, unless the whole text is shorter.
    ParagraphLabel(QWidget& parent, std::string_view text, int characters);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int characters_;
};

} // namespace vatrel
