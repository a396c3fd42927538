#pragma once

#include "support/company.h"
#include "support/invoices.h"

#include <string>

// A company that can post its invoices, and what its books must look like afterwards.

namespace vatrel::testing {

namespace accounts {
inline const CodiceConto cash{"01", "01", "0001"};
inline const CodiceConto retailCustomers{"01", "03", "0099"};
inline const CodiceConto taxWithheld{"01", "04", "0001"};
inline const CodiceConto advances{"02", "04", "0001"};
inline const CodiceConto vatDue{"02", "05", "0001"};
inline const CodiceConto suspendedVat{"02", "05", "0002"};
inline const CodiceConto splitVat{"02", "05", "0003"};
inline const CodiceConto cashBasisVat{"02", "05", "0004"};
inline const CodiceConto rounding{"04", "03", "0001"};
inline const CodiceConto gifts{"05", "01", "0001"};
inline const CodiceConto allowances{"05", "01", "0002"};
} // namespace accounts

/// "Fat.ContFatt" and "Fat.FattCreaScad".
struct PostingMode {
    std::string contFatt = "D";
    bool dueDates = false;
};

/// addInvoicingTables, the accounts above as the company's standing accounts, and these codes.
/// - Standing causals, all in the company's currency: "FV" and "NC", "FVS" and "NCS" for suspended
///   VAT, "OMA" gifts, "ANT" advances and allowances, "RIT" withholding, "INC" collection.
/// - "GIR", in no register, for the movements of other programs.
/// - Document types with a causal of their own name: "PA" split payment, "FE" in currency.
/// - The payment "CON", which is collected automatically.
void setUpPosting(Desk& desk, const PostingMode& mode = {});

/// The stamp table and RandomInvoices, and besides their mix: split payment, suspended VAT, retail
/// sales and causals in currency.
void addRandomInvoices(Desk& desk, std::uint32_t seed, int count);

/// Every movement balances, and PdcProg holds the sums of the journal.
void expectBooksAgree(Desk& desk);

/// The due dates of each invoice that has movements add up to what these leave on its customer.
/// Due dates in a foreign currency can be checked only if all those movements are in it too.
void expectDueDatesAgree(Desk& desk);

} // namespace vatrel::testing
