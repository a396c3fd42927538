#pragma once

#include "support/company.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Sales invoices, and the code tables that they name.
//
//     addInvoicingTables(company);
//     addInvoice(company, {.payment = "RB3",
//                          .fields = {{"Acconto", 10}},
//                          .lines = {{100_cur}, {50_cur, "10", accounts::services}},
//                          .expenses = {{"TRA", 12.50_cur}}});

namespace vatrel::testing {

namespace accounts {
inline const CodiceConto customer{"01", "03", "0001"};
inline const CodiceConto otherCustomer{"01", "03", "0002"};
inline const CodiceConto pensionFund{"02", "06", "0001"};
inline const CodiceConto sales{"04", "01", "0001"}; ///< also the company's default
inline const CodiceConto services{"04", "01", "0002"};
inline const CodiceConto transport{"04", "02", "0001"};
inline const CodiceConto packing{"04", "02", "0002"};
inline const CodiceConto collection{"04", "02", "0003"};
inline const CodiceConto stamps{"04", "02", "0004"};
} // namespace accounts

/// Where both name a field, the second holds.
Fields operator+(Fields fields, const Fields& more);
/// "Gruppo", "Mastro" and "Conto", each followed by the suffix.
Fields accountFields(const CodiceConto& account, const std::string& suffix = {});

/// Adds the account to the chart unless it has it already.
void addAccount(Desk& desk, const CodiceConto& account, const char* kind, const char* name);

/// The accounts above, and these codes.
/// - VAT: "22", "10", "04"; the exempt "E10", and "E15", which does not count for the stamp duty.
/// - Currencies: "USD" with two decimals and "JPY" with none, both divided by their rate.
/// - Document types, without a causal: "FT" invoice, "NC" credit note, "FM" margin scheme.
/// - Payments: "RD" at once; "RB3" three bank receipts and "TR2" two bills, monthly from the end of
///   the month, whose kinds "RB" and "TR" charge stamps.
/// - Expenses: "TRA" fixed, "IMB" a percentage, "KG" by weight, "SCO" fixed with the payment
///   discount; "RIP" and "RIS" apportioned, the second with the discount; "INC" a collection
///   charge; "CAS" and "CAF" the pension fund, as a percentage and fixed.
void addInvoicingTables(Desk& desk);

/// Stamps under "E15": 2.00 above an exempt 77.47; on receipts 1, 2, 3, 4 and 5 for instalments up
/// to 50, 100, 150, 500 and beyond; on bills 12 per thousand, rounded up to 0.10. In Lire, 2500
/// above an exempt 150000. The fields replace any of these.
void addStampTable(Desk& desk, const Fields& fields = {});

/// One unit of goods that takes the payment discount. The fields of FatDett say anything else.
struct Line {
    Currency value{};
    std::string vat = "22";
    CodiceConto account = accounts::sales;
    Fields fields{};
};

/// A row of FatSpese; "INC", "CAS" and "CAF" are marked as what they are.
struct Expense {
    std::string code{};
    Currency amount{}; ///< the percentage, for "IMB", "INC" and "CAS"
    std::string vat = "22";
    Fields fields{};
};

/// An invoice still to be posted. The fields of FatTest say anything else.
struct Invoice {
    int number = 1; ///< NumRif and NumDoc
    Date date = "15/03/2026"_date;
    std::string type = "FT";
    CodiceConto customer = accounts::customer;
    std::string payment = "RD";
    std::string currency = "Euro";
    double rate = 1;
    Fields fields{};
    std::vector<Line> lines{};
    std::vector<Expense> expenses{};
};

void addInvoice(Desk& desk, const Invoice& invoice);

/// Invoices of the first half of 2026 that mix all that the tables above allow, and whose footers
/// have no errors. A seed gives the same invoices on every platform.
class RandomInvoices {
public:
    explicit RandomInvoices(std::uint32_t seed) : random_{seed} {}

    /// They are numbered from 1.
    Invoice next();

private:
    Line line(bool withholding);
    std::vector<Expense> expenses(bool withholding);

    int between(int lowest, int highest);
    bool oneIn(int cases) { return between(1, cases) == 1; }
    Currency upTo(int units);
    template <typename T>
    T oneOf(std::initializer_list<T> choices) {
        return choices.begin()[between(0, static_cast<int>(choices.size()) - 1)];
    }

    std::mt19937 random_;
    int number_ = 0;
};

} // namespace vatrel::testing
