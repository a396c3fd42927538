#pragma once

#include "context/context.h"
#include "journal/causal.h"
#include "platform/date.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>

// PdcProg holds, for each year and account, the opening balance and the totals of the journal's
// debits and credits. Call these inside the transaction that stores or deletes the rows.

namespace vatrel::journal {

/// The balances that one transaction adds movements to. Each account's is locked and read when a
/// movement first uses it, made if it has none yet, and written once, by Scrivi, however many of
/// the movements use it. The sums are made row by row in the order of the movements, as one
/// movement at a time would make them, so the balances come out the same.
class ProgressiviDellaTransazione {
public:
    explicit ProgressiviDellaTransazione(Context& context) : context_{context} {}

    /// Adds the detail rows of a movement to the balances of their accounts.
    void Aggiungi(const Causale& causale, const TabrixRecordset& righe,
                  std::optional<Date> dataReg);
    /// Writes every balance that changed. Call it before the transaction commits.
    void Scrivi();

private:
    struct Saldo {
        Record progressivo; ///< as it was read under its lock
        Currency saldoIniziale;
        Currency dare;
        Currency avere;
        std::optional<Date> ultAgg;
        bool ultAggCambiato = false;
    };

    Context& context_;
    std::map<std::pair<int, std::array<std::string, 4>>, Saldo> saldi_;
};

/// Takes the detail rows of a movement out of the balances of their accounts. An account without
/// a balance is passed over.
void TogliDaiProgressivi(Context& context, const Causale& causale, const TabrixRecordset& righe);

} // namespace vatrel::journal
