#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"
#include "platform/currency.h"

#include <string>
#include <string_view>

// What every import reads alike from its files: the accounts and the amounts of the books.

namespace vatrel {

/// An account code as the files write it, "GGMMCC" or "GG-MM-CC", without the blanks around it or
/// its parts (blanks of every kind, see isBlank): the chart's key is the three parts as they stand,
/// so "02 " would name no account of it. All blank is no account, which the journal refuses by
/// itself; anything else that is not a group, a mastro and an account, such as a blank inside a
/// part, raises.
CodiceConto LeggiCodiceConto(std::string_view testo);

/// A part of an account that stands in a column of its own, read as those of a code are; empty
/// when blank.
std::string LeggiParteConto(std::string_view testo);

/// A kind of account, without the blanks around it: the balances keep an account's totals under
/// its kind, so "1 " would open a second balance. A blank inside raises; whether the kind is one
/// of the chart's is for the journal to say.
std::string LeggiTipoPartita(std::string_view testo);

/// An amount in the company's currency. The balances add each row rounded to the currency's
/// decimals, so an amount with more would part them from the rows it adds up: it raises.
Currency ImportoDitta(const Context& context, Currency importo);

} // namespace vatrel
