#pragma once

#include "import/importazione.h"
#include "support/company.h"

#include <string>

// The jobs that the proofs put to the test, and the ways in which they look at the books.

namespace vatrel::testing {

/// Each takes all of 2026.
void postAll(Desk& desk);
void transferAll(Desk& desk);
void reverseAll(Desk& desk);

/// Imports a file of the electricity distributor into the demo company.
EsitoImportazione importDistributorsInvoices(Desk& desk, const std::string& file);

/// What an operator does after a run that was interrupted.
void clearLocks(Desk& desk, const std::string& utente);

/// Every row of the movements, balances, due dates, invoices and locks, but for the numbers that
/// depend on the order of the work. In place of a movement's number stand its invoice and causal.
Rows unnumberedBooks(Desk& desk);

/// Each movement of either archive, by its invoice, causal and document and its numbers of detail
/// and VAT rows. Rows without a header count as a movement, of no causal.
Rows movementShapes(Desk& desk);

/// Lists the first rows that only one side has.
::testing::AssertionResult sameRows(const Rows& found, const Rows& expected);

/// A copy of the tables that the jobs write, kept in the company's own database.
class Snapshot {
public:
    explicit Snapshot(Desk& desk);

    void restore();

private:
    Desk& desk_;
};

} // namespace vatrel::testing
