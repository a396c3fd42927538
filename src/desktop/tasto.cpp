#include "desktop/tasto.h"

#include <QKeyEvent>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace vatrel {
namespace {

using KeyCode = std::pair<Qt::Key, int>;

constexpr auto keypadKeys = std::to_array<KeyCode>({
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, tasti::PuntoTastierino},
    {Qt::Key_Comma, tasti::PuntoTastierino},
    {Qt::Key_Slash, 111},
});

constexpr auto namedKeys = std::to_array<KeyCode>({
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, tasti::Invio},
    {Qt::Key_Enter, tasti::Invio},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, tasti::Esc},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, tasti::PaginaSu},
    {Qt::Key_PageDown, tasti::PaginaGiu},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, tasti::WindowsDestro},
    {Qt::Key_Meta, tasti::WindowsDestro}, // most desktops do not tell the two apart
    {Qt::Key_Menu, 93},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
});

int find(std::span<const KeyCode> codes, int key) {
    const auto found = std::ranges::find(codes, key, &KeyCode::first);
    return found == codes.end() ? 0 : found->second;
}

bool within(int value, int first, int last) {
    return value >= first && value <= last;
}

int codeOf(const QKeyEvent& event) {
    constexpr int keypadZero = 96;
    constexpr int scanCodeOfOne = 10;
    const int key = event.key();

    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (within(key, Qt::Key_0, Qt::Key_9))
            return keypadZero + key - Qt::Key_0;
        if (const int code = find(keypadKeys, key))
            return code;
    }
    if (within(key, Qt::Key_0, Qt::Key_9) || within(key, Qt::Key_A, Qt::Key_Z))
        return key;
    if (within(key, Qt::Key_F1, Qt::Key_F24))
        return tasti::F1 + key - Qt::Key_F1;
    // With Shift a digit arrives as its symbol, which depends on the layout: go by its place.
    if (const int place = static_cast<int>(event.nativeScanCode()) - scanCodeOfOne;
        within(place, 0, 9))
        return '0' + (place + 1) % 10;
    return find(namedKeys, key);
}

} // namespace

Tasto TastoDi(const QKeyEvent& evento) {
    const auto bit = [&](Qt::KeyboardModifier modifier, int value) {
        return evento.modifiers().testFlag(modifier) ? value : 0;
    };
    return {.codice = codeOf(evento),
            .shift = bit(Qt::ShiftModifier, tasti::Shift) | bit(Qt::ControlModifier, tasti::Ctrl) |
                     bit(Qt::AltModifier, tasti::Alt)};
}

} // namespace vatrel
