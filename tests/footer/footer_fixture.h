#pragma once

#include "footer/calc_piede_fat.h"
#include "support/invoices.h"

#include <gmock/gmock.h>

namespace vatrel::testing {

/// A company that has the invoicing tables, and no stamp table.
class InvoicingCompany : public Company {
public:
    explicit InvoicingCompany(Engine engine = Engine::Sqlite);

    /// Stores the invoice under the next number and computes it with the settings of the moment.
    Piede attempt(Invoice invoice, RichiestaPiede request = {}, ArchivioDocumenti archive = {});
    /// The same, for a footer that must have no errors and must add up.
    Piede footer(Invoice invoice, RichiestaPiede request = {}, ArchivioDocumenti archive = {});

private:
    int lastNumber_ = 0;
};

/// Entries add up to their account, accounts to their line, and lines to the totals.
void expectAddsUp(const Piede& footer);

/// Each VAT line as "key taxable VAT".
Rows vatLines(const Piede& footer);
/// Each entry of a line as "account[ cost centre][ competence] taxable VAT".
Rows entries(const Piede& footer, std::string_view vatKey);

/// The error line of a footer that stopped.
std::string errorLine(int number, std::string_view message, std::string_view stage);

} // namespace vatrel::testing
