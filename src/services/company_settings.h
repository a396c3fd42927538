#pragma once

#include "context/context.h"

namespace vatrel {

/// Loads all the company's and the user's settings: those that the menu holds, then the decimals
/// of the currencies. The company's database must be open.
void CaricaParametriDitta(Context& context);

} // namespace vatrel
