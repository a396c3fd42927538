#pragma once

#include "context/context.h"
#include "platform/codice_conto.h"
#include "platform/currency.h"

#include <string>
#include <string_view>

// What every import reads alike from its files: the accounts and the amounts of the books.

namespace vatrel {

/// An account code as the files write it, "GGMMCC" or "GG-MM-CC", without the blanks around it or
/// its parts (blanks of every kind, see isBlank). All blank is no account, which the journal
/// refuses by itself; anything else that is not a code of the chart's form (IsCodiceDelPiano)
/// raises, such as a part of another length or with a character that is no ASCII letter or digit.
/// Whether the chart has the account is for the journal to say, when the registration is confirmed.
CodiceConto LeggiCodiceConto(std::string_view testo);

/// A part of an account that stands in a column of its own, read as those of a code are; empty
/// when blank.
std::string LeggiParteConto(std::string_view testo, ParteDelCodice quale);

/// A kind of account, without the blanks around it: the balances keep an account's totals under
/// its kind, so "1 " would open a second balance. A blank inside raises; whether the kind is one
/// of the chart's is for the journal to say.
std::string LeggiTipoPartita(std::string_view testo);

/// An amount in the company's currency. The balances add each row rounded to the currency's
/// decimals, so an amount with more would part them from the rows it adds up: it raises.
Currency ImportoDitta(const Context& context, Currency importo);

} // namespace vatrel
