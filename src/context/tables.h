#pragma once

#include "context/context.h"

#include <optional>
#include <string>
#include <string_view>

namespace vatrel {

/// The company's database has this table, and the table this field.
bool EsisteCampo(Context& context, std::string_view tabella, std::string_view campo);

/// Raises with the message when a statement touched fewer rows than it had to. The message is not
/// shown here, because the caller's transaction has to be undone first.
void EseguiSqlVerifica(int righeToccate, int minimo, const std::string& messaggio);

/// One of the five pairs of texts in a row of Appoggio, the exchange table of the common database.
struct TestiAppoggio {
    std::string descr;
    std::string memo;
};

struct RichiestaAppoggio {
    std::string psCodice;
    int piIndice = 1;                    ///< the pair, from 1 to 5
    std::optional<TestiAppoggio> scrivi; ///< the texts to store; without them the pair is read
    bool piScriviDescr = true;
    bool piMessaggi = false; ///< say so when the row to read is not there
};

/// The pair that was read or stored; no value when it was not. Asks before it overwrites a memo,
/// and shows its own errors.
std::optional<TestiAppoggio> GestAppoggio(Context& context, const RichiestaAppoggio& richiesta);

} // namespace vatrel
