#pragma once

#include "context/context.h"
#include "platform/date.h"

#include <string>

namespace vatrel {

/// The posting of the sales invoices: journal movements, due dates and the posted state, as the
/// company's posting mode asks. An object serves one run.
class scContabFat {
public:
    explicit scContabFat(Context& context) : context_{context} {}

    /// The run takes the invoices dated up to this day, inclusive.
    Date otFinoAData;

    /// The invoice, and the stage, that a caller wants resumed. The run has no need of them: it
    /// finishes any interrupted invoice from the movements that it finds.
    bool obRipri = false;
    int oiAnnoFat = 0;
    int olNumRifFat = 0;
    std::string osRiprendiDa;

    /// Posts the invoices in document order. It shows its own problems and says nothing when all
    /// went well; it raises only when the menu cannot give the posting mode.
    void LanciaContab();

private:
    Context& context_;
};

/// Gifts, advances and discounts would go unbooked without their accounts and causals. True when
/// the company has named them all, or books no movements; else one box lists the missing ones.
bool ControllaParametriContab(Context& context);

} // namespace vatrel
