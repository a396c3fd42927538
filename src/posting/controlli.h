#pragma once

#include "context/context.h"
#include "platform/date.h"

#include <string>

// What must be in place before movements are built. Each check gives the message that tells the
// user what to mend, or the empty text when nothing is missing.

namespace vatrel::posting {

/// The accounts and causals of gifts, advances and discounts.
std::string ParametriMancanti(const Context& context);

/// The first gap in the stamp-duty table, the expense accounts, or the causals and expense codes
/// of the invoices to post up to the day.
std::string TabelleIncomplete(Context& context, Date finoA);

} // namespace vatrel::posting
