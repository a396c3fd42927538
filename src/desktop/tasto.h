#pragma once

class QKeyEvent;

namespace vatrel {

/// Key codes as the suite's menu knows them. Letters and digits are their capital's ASCII code.
namespace tasti {
constexpr int Invio = 13;
constexpr int Esc = 27;
constexpr int PaginaSu = 33;
constexpr int PaginaGiu = 34;
constexpr int WindowsDestro = 92;
constexpr int PuntoTastierino = 110;
constexpr int F1 = 112;
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F5 = 116;
constexpr int F12 = 123;

// The bits of the shift mask.
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace tasti

struct Tasto {
    int codice = 0; ///< 0 for a key that has no code
    int shift = 0;

    friend bool operator==(Tasto, Tasto) = default;
};

Tasto TastoDi(const QKeyEvent& evento);

} // namespace vatrel
