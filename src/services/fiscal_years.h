#pragma once

#include "context/context.h"
#include "platform/date.h"
#include "platform/value.h"

#include <optional>
#include <string_view>

// The accounting year need not be the calendar year; it is numbered by the year that it starts in.

namespace vatrel {

enum class EsitoEsercizio {
    Aperto = 0, ///< the current year, or the previous one while that is still open
    PrecedenteChiuso = 1,
    Errore = 3,     ///< no date, or the company's year is not set
    Anteriore = 4,  ///< before the previous year
    Successivo = 5, ///< after the current year
};

struct EsercizioDellaData {
    EsitoEsercizio esito = EsitoEsercizio::Errore;
    int anno = 0;

    /// The books may be written at this date.
    bool aperto() const { return esito == EsitoEsercizio::Aperto; }
};

/// Places a date in the company's years. Beyond the current and the previous year the year is 0,
/// unless cercaAnno asks for it. It raises only when the menu is gone, which is no fault of the
/// date.
EsercizioDellaData ControllaDataEsercizio(const Context& context, std::optional<Date> data,
                                          bool cercaAnno = false);

/// The accounting year of any date. Raises when the company's year has no first day.
int AnnoContabile(const Context& context, Date data);

/// A field of the year's row of TabEseCoge, by default the current year's; NULL, which reads as
/// the empty text, when there is no such row. Shows nothing: a failure raises.
Value LeggiEsercizio(Context& context, std::string_view campo, int anno = 0);

} // namespace vatrel
