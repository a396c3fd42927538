#include "desktop/colori.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QVariant>

#include <array>

namespace vatrel {
namespace {

constexpr Colore paletteFlag = 0x80000000;
constexpr const char* backColorProperty = "BackColor";

bool isFromPalette(Colore colore) {
    return (colore & paletteFlag) != 0;
}

QPalette::ColorRole paletteRole(Colore entry) {
    using enum QPalette::ColorRole;
    static constexpr std::array roles{
        Mid,             // scroll bars
        Dark,            // desktop
        Highlight,       // active title bar
        Mid,             // inactive title bar
        Window,          // menus
        Base,            // inside of a window
        Shadow,          // window frame
        WindowText,      // menu text
        Text,            // window text
        HighlightedText, // active title
        Window,          // active border
        Window,          // inactive border
        Dark,            // workspace
        Highlight,       // selection
        HighlightedText, // selected text
        Window,          // button face
        Dark,            // button shadow
        PlaceholderText, // disabled text
        ButtonText,      // button text
        WindowText,      // inactive title
        Light,           // button highlight
        Shadow,          // darkest shadow
        Midlight,        // light edge
        ToolTipText,     // tip text
        ToolTipBase,     // tip
    };
    return entry < roles.size() ? roles.at(entry) : Window;
}

bool holdsText(const QWidget& controllo) {
    return controllo.backgroundRole() == QPalette::Base ||
           qobject_cast<const QAbstractScrollArea*>(&controllo) != nullptr;
}

/// The desktop's text colour may be unreadable on a colour that the user chose.
QColor textColorOn(Colore sfondo) {
    constexpr int darkestUnderBlack = 70;
    if (isFromPalette(sfondo))
        return QApplication::palette().color(QPalette::Text);
    return qGray(toQColor(sfondo).rgb()) >= darkestUnderBlack ? Qt::black : Qt::white;
}

} // namespace

QColor toQColor(Colore colore) {
    if (isFromPalette(colore))
        return QApplication::palette().color(paletteRole(colore & ~paletteFlag));
    const auto byte = [colore](int shift) { return static_cast<int>((colore >> shift) & 0xFF); };
    return {byte(0), byte(8), byte(16)};
}

Colore BackColor(const QWidget& controllo) {
    const QVariant given = controllo.property(backColorProperty);
    if (given.isValid())
        return given.toUInt();
    return holdsText(controllo) ? coloreFinestra : colorePulsante;
}

void setBackColor(QWidget& controllo, Colore colore) {
    controllo.setProperty(backColorProperty, colore);
    QPalette palette = controllo.palette();
    if (holdsText(controllo)) {
        // A disabled field stays grey.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base, toQColor(colore));
            palette.setColor(group, QPalette::Text, textColorOn(colore));
        }
    } else {
        palette.setColor(controllo.backgroundRole(), toQColor(colore));
        controllo.setAutoFillBackground(controllo.backgroundRole() == QPalette::Window);
    }
    controllo.setPalette(palette);
}

} // namespace vatrel
