#pragma once

#include "support/company.h"
#include "support/invoices.h"

#include <string>
#include <vector>

// Movements written straight into their tables, for the tests of what happens to them afterwards.
//
//     ledger::addTables(company);
//     ledger::add(company, ledger::sale(1, 7));
//     ledger::add(company, ledger::deduction(2, 7, "ANT", 22_cur));

namespace vatrel::testing::ledger {

inline const CodiceConto bank{"01", "01", "0001"};
inline const CodiceConto supplier{"02", "01", "0001"};
inline const CodiceConto vat{"02", "05", "0001"};

/// The invoicing tables, the supplier, and these causals: the sales "FV", with the withholding
/// causal "RIT", "NC" and, in currency, "FVE"; the purchase "FA"; "ANT", "GIR" and the opening
/// "APE", which are in no register.
void addTables(Desk& desk);

/// A detail row. The fields say anything else.
struct Entry {
    CodiceConto account;
    std::string side;
    Currency amount{};
    Fields fields{};
};

struct Movement {
    int number = 1;
    int invoice = 0;  ///< NumRifFat
    int document = 1; ///< NumDoc and NumProt
    std::string causal = "GIR";
    std::string payment{};
    Date date = "15/03/2026"_date;
    std::string family = "Fatt"; ///< how its tables' names end
    Fields fields{};
    std::vector<Entry> entries{}; ///< one with an "Imposta" gets a VAT row too
};

void add(Desk& desk, const Movement& movement);

/// The main movement of an invoice of 100 and 22 of VAT, payable at once; of a document that is
/// none of ours, with the invoice 0.
Movement sale(int number, int invoice = 0);
Movement creditNote(int number, int invoice = 0);
/// A further movement, which credits the customer.
Movement deduction(int number, int invoice, const std::string& causal, Currency amount);

/// Removes the journal, its balances and the due dates.
void emptyJournal(Desk& desk);

/// Every row of the movements, balances, due dates, invoices and locks.
Rows books(Desk& desk);

} // namespace vatrel::testing::ledger
