#include "journal/transfer.h"
#include "office.h"

#include <map>
#include <set>

// An invoice's due dates are the same whichever step of the posting writes them, and they add up
// to what its customer owes once its further movements have settled their part.

namespace vatrel::testing {
namespace {

class DueDatesInEveryMode : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(DueDatesInEveryMode);

struct Case {
    const char* what;
    Invoice invoice;
    const char* owed;   ///< with the sign of the direction: a credit note's due dates go out
    Rows instalments{}; ///< "Rata|ImportoScad|Moneta", where they are worth working out
    const char* invoiceTotal = nullptr; ///< the ImportoFatt of every row, where it is worth it
};

/// Payment terms of 30 days from the document's date, and a document type for each causal.
void addTermsAndTypes(Office& office) {
    office.insert("PagTipi", {{"PagTipo", "BO"}, {"TipoEffetto", "0"}, {"AddBolli", "N"}});
    const auto term = [&](const char* code, int instalments, const char* vat,
                          const char* inCurrency) {
        office.insert("Pagamenti", {{"Pagamento", code},
                                    {"PagTipo", "BO"},
                                    {"NumScad", instalments},
                                    {"TrattamIva", vat},
                                    {"ScadValuta", inCurrency},
                                    {"Decorrenza", "N"},
                                    {"Periodicita", "G"},
                                    {"NumGGMM", 30}});
    };
    term("B30", 1, "N", "S");
    term("B30N", 1, "N", "N");
    term("P2", 2, "P", "S");
    term("U3", 3, "U", "S");
    term("G5", 5, "N", "S");
    const auto monthly = [&](const char* code, const char* vat) {
        office.insert("Pagamenti", {{"Pagamento", code},
                                    {"PagTipo", "BO"},
                                    {"NumScad", 6},
                                    {"TrattamIva", vat},
                                    {"ScadValuta", "S"},
                                    {"Decorrenza", "N"},
                                    {"Periodicita", "M"},
                                    {"NumGGMM", 1}});
    };
    monthly("M6", "N");
    monthly("M6U", "U");
    office.insert("TabIva", {{"Iva", "N08"}, {"Aliquota", 0}, {"TipoIva", "2"}});
    // A credit note in the invoice's currency.
    office.insert("Causali", {{"Causale", "NE"},
                              {"InValuta", "S"},
                              {"SegnoPrinc", "A"},
                              {"TipoCausale", "V"},
                              {"TipoReg", "V"},
                              {"CausRit", "RIT"},
                              {"NotaVar", "S"}});
    office.insert("FattDocumenti", {{"FattDocumento", "NE"}, {"Segno", "-"}, {"Causale", "NE"}});
    // Collected at once, but the company names neither the causal nor the account to book it with:
    // the kinds lack both, the account, or the causal.
    office.menu.values.erase("CauCon.CausIncasso");
    office.menu.values.erase("CauCon.GruppoCassaCont");
    office.menu.values.erase("CauCon.MastroCassaCont");
    office.menu.values.erase("CauCon.ContoCassaCont");
    const auto collected = [&](const char* kind, const Fields& fields) {
        office.insert("PagTipi", Fields{{"PagTipo", kind}, {"RegIncAut", "S"}} + fields);
        office.insert("Pagamenti", {{"Pagamento", kind},
                                    {"PagTipo", kind},
                                    {"NumScad", 1},
                                    {"TrattamIva", "N"},
                                    {"Decorrenza", "N"},
                                    {"Periodicita", "G"},
                                    {"NumGGMM", 30}});
    };
    collected("CO", {});
    collected("COCONTO", accountFields(accounts::cash));
    collected("COCAUS", {{"Causale", "INC"}});
    office.insert("Pagamenti", {{"Pagamento", "TRP"},
                                {"PagTipo", "TR"},
                                {"NumScad", 2},
                                {"TrattamIva", "P"},
                                {"Decorrenza", "N"},
                                {"Periodicita", "G"},
                                {"NumGGMM", 30}});
    for (const char* flag : {"RevCharge", "IntraCee", "ImportNoCee"}) {
        office.insert("Causali", {{"Causale", flag},
                                  {"InValuta", "N"},
                                  {"SegnoPrinc", "D"},
                                  {"TipoCausale", "V"},
                                  {"TipoReg", "V"},
                                  {"CausRit", "RIT"},
                                  {flag, "S"}});
        office.insert("FattDocumenti",
                      {{"FattDocumento", flag}, {"Segno", "+"}, {"Causale", flag}});
    }
    addStampTable(office);
    office.menu.setPersonal("Fatture", "CopiaOrigInDoc", "S");
}

Invoice invoice(const char* type, const char* payment, std::vector<Line> lines,
                Fields fields = {}) {
    return {
        .type = type, .payment = payment, .fields = std::move(fields), .lines = std::move(lines)};
}

Invoice lireWithGift() {
    Invoice lire = invoice("FE", "M6U",
                           {{10'000_cur, "E10", accounts::services, {{"SoggRitAcc", "S"}}},
                            {2'000_cur, "E10", accounts::sales, {{"Omaggio", "S"}}},
                            {-30'000_cur, "22"}},
                           {{"PercRitAcc", 400.5}});
    lire.currency = "L.";
    lire.rate = 1'936.27;
    return lire;
}

std::vector<Case> cases() {
    const Line goods{100_cur};
    const Line publicWorks{1'000_cur};
    Invoice inDollars = invoice("FE", "B30N", {{1'000_cur, "E10"}});
    inDollars.currency = "USD";
    inDollars.rate = 1.25;
    // Two bills of 72.00 and 50.00, the VAT all in the first, and 1% on each.
    Invoice charged = invoice("FT", "TRP", {goods}, {{"Bolli", "S"}});
    charged.expenses = {{"INC", 1_cur, "E15"}};
    Invoice dollarsDue = inDollars;
    dollarsDue.payment = "B30";
    // The advance is booked in Euro, and the gift not at all.
    // 4,943.95 and 1,087.67 of VAT, less 197.76 withheld, which is booked as 151.92 Euro; the
    // advance below zero is booked by nothing.
    Invoice dollarsWithheld =
        invoice("FE", "G5", {{4'943.95_cur, "22", accounts::services, {{"SoggRitAcc", "S"}}}},
                {{"PercRitAcc", 4}, {"Acconto", -41.51}});
    dollarsWithheld.currency = "USD";
    dollarsWithheld.rate = 1.3017;
    // 1,000,000 Lire and 220,000 of VAT, less 200,000 withheld, booked as 103.29 Euro. The
    // allowance of 7 Lire is 0.00 Euro, so no movement books it.
    Invoice lireWithheld =
        invoice("FE", "B30", {{1'000'000_cur, "22", accounts::services, {{"SoggRitAcc", "S"}}}},
                {{"PercRitAcc", 20}, {"Abbuono", 7}});
    lireWithheld.currency = "L.";
    // 100,000 Yen and a gift of 500 that no movement books, less 1,000 advanced and booked as
    // 6.19 Euro, which is 999 Yen again.
    Invoice yenLessAdvance = invoice(
        "FE", "B30", {{100'000_cur, "E10"}, {500_cur, "E10", accounts::sales, {{"Omaggio", "S"}}}},
        {{"Acconto", 1'000}});
    yenLessAdvance.currency = "JPY";
    yenLessAdvance.rate = 161.45;
    const Line credited{-150_cur};
    // Below zero in dollars: 200.00 and 44.00 of VAT credited, in five instalments.
    Invoice dollarsBelowZero =
        invoice("FE", "G5", {{100_cur, "22"}, {-300_cur, "22"}}, {{"Acconto", 0}});
    dollarsBelowZero.currency = "USD";
    dollarsBelowZero.rate = 1.3017;
    // 1,000,003 Lire and 220,001 of VAT, less 200,001 withheld, booked as 103.29 Euro. The advance
    // of 5 Lire is 0.00 Euro, which no movement books.
    Invoice lireAdvancedAndWithheld =
        invoice("FE", "B30", {{1'000'003_cur, "22", accounts::services, {{"SoggRitAcc", "S"}}}},
                {{"PercRitAcc", 20}, {"Acconto", 5}});
    lireAdvancedAndWithheld.currency = "L.";
    Invoice dollarsLessAdvance = dollarsDue;
    dollarsLessAdvance.rate = 1.0837;
    dollarsLessAdvance.fields = {{"Acconto", 100.01}};
    dollarsLessAdvance.lines.push_back({10_cur, "E10", accounts::sales, {{"Omaggio", "S"}}});
    // -4,414.36 dollars, 327.15 of them VAT, and 390.48 advanced, booked as 375.06 Euro, which is
    // 390.47 dollars again.
    Invoice dollarNoteBelowZero = invoice("NE", "M6",
                                          {{961.99_cur, "E10"},
                                           {1'276.84_cur, "10"},
                                           {2'432.73_cur, "N08"},
                                           {906.69_cur, "22"},
                                           {-10'319.76_cur, "E10"}},
                                          {{"Acconto", 390.48}});
    dollarNoteBelowZero.currency = "USD";
    dollarNoteBelowZero.rate = 1.0411;
    // -24,600 Lire, -6,600 of them VAT, with a gift of 2,000; 4% is withheld on half of the
    // 10,000 subject to it, 200 Lire, booked as 0.10 Euro, which is 194 Lire again.
    Invoice lireBelowZeroWithheld = lireWithGift();
    // -590.00 dollars, 110.00 of them VAT, and 100.03 advanced, booked as 76.85 Euro, which is
    // 100.04 dollars again.
    Invoice dollarsBelowZeroAdvanced =
        invoice("FE", "G5", {{500_cur, "22"}, {-1'200_cur, "E10"}}, {{"Acconto", 100.03}});
    dollarsBelowZeroAdvanced.currency = "USD";
    dollarsBelowZeroAdvanced.rate = 1.3017;
    return {
        {"an ordinary invoice", invoice("FT", "RB3", {goods}), "122.00"},
        {"a collection charge on each instalment, by its amount",
         charged,
         "123.22",
         {"1|72.72|Euro", "2|50.50|Euro"}},
        {"split payment, the VAT with the first instalment",
         invoice("PA", "P2", {publicWorks}),
         "1000.00",
         {"1|500.00|Euro", "2|500.00|Euro"}},
        {"split payment, the VAT an instalment of its own",
         invoice("PA", "U3", {publicWorks}),
         "1000.00",
         {"2|500.00|Euro", "3|500.00|Euro"}},
        {"split payment on a retail sale, which books the VAT",
         invoice("PA", "B30", {publicWorks}, {{"FattAccomp", "D"}}),
         "1220.00",
         {"1|1220.00|Euro"}},
        {"in dollars, due in the company's currency", inDollars, "800.00", {"1|800.00|Euro"}},
        {"in dollars, due in dollars", dollarsDue, "1000.00", {"1|1000.00|USD"}},
        {"in dollars less an advance booked in Euro",
         dollarsLessAdvance,
         "909.99",
         {"1|909.99|USD"}},
        {"reverse charge", invoice("RevCharge", "B30", {goods}), "122.00"},
        {"intra-EU", invoice("IntraCee", "B30", {goods}), "122.00"},
        {"import", invoice("ImportNoCee", "B30", {goods}), "122.00"},
        {"an advance", invoice("FT", "B30", {goods}, {{"Acconto", 22}}), "100.00"},
        {"a negative advance, which no movement books",
         invoice("FT", "B30", {goods}, {{"Acconto", -10}}), "122.00"},
        {"a gift that no movement books",
         invoice("FT", "B30", {goods, {10_cur, "22", accounts::sales, {{"Omaggio", "S"}}}}),
         "134.20"},
        {"withholding tax",
         invoice("FT", "B30", {{1'000_cur, "22", accounts::services, {{"SoggRitAcc", "S"}}}},
                 {{"PercRitAcc", 20}}),
         "1020.00"},
        {"a credit note booked under the invoice it corrects",
         invoice("NC", "B30", {goods},
                 {{"PreDocOrig", "V"}, {"NumDocOrig", "40"}, {"DataDocOrig", "02/02/2026"_date}}),
         "-122.00",
         {"1|122.00|Euro"}},
        {"collected at once, with neither the causal nor the account to book it",
         invoice("FT", "CO", {publicWorks}),
         "1220.00",
         {"1|1220.00|Euro"}},
        {"collected at once on the kind's own account, without a causal",
         invoice("FT", "COCONTO", {publicWorks}),
         "1220.00",
         {"1|1220.00|Euro"}},
        {"collected at once with the kind's own causal, without an account",
         invoice("FT", "COCAUS", {publicWorks}),
         "1220.00",
         {"1|1220.00|Euro"}},
        // Below zero, an invoice falls due like a credit note: out, in amounts above zero.
        {"an invoice below zero, the VAT with the first instalment",
         invoice("FT", "P2", {goods, credited}),
         "-61.00",
         {"1|36.00|Euro", "2|25.00|Euro"},
         "61.00"},
        {"an invoice below zero, the VAT an instalment of its own",
         invoice("FT", "U3", {goods, credited}),
         "-61.00",
         {"1|11.00|Euro", "2|25.00|Euro", "3|25.00|Euro"},
         "61.00"},
        {"an invoice below zero whose VAT is above it",
         invoice("FT", "P2", {goods, {-150_cur, "E10"}}),
         "-28.00",
         {"1|3.00|Euro", "2|25.00|Euro"},
         "28.00"},
        {"a credit note below zero, which falls due as an invoice",
         invoice("NC", "P2", {goods, credited}),
         "61.00",
         {"1|36.00|Euro", "2|25.00|Euro"},
         "61.00"},
        {"split payment below zero",
         invoice("PA", "P2", {{-100_cur}}),
         "-100.00",
         {"1|50.00|Euro", "2|50.00|Euro"},
         "122.00"},
        {"in dollars less a withholding booked in Euro",
         dollarsWithheld,
         "5833.86",
         {"1|1166.77|USD", "2|1166.77|USD", "3|1166.77|USD", "4|1166.77|USD", "5|1166.78|USD"}},
        {"in Lire less a withholding booked in Euro",
         lireWithheld,
         "1020000.00",
         {"1|1020000.00|L."}},
        {"in Yen less an advance booked in Euro", yenLessAdvance, "99500.00", {"1|99500.00|JPY"}},
        {"below zero in dollars, in five instalments", dollarsBelowZero, "-244.00", {}, "244.00"},
        {"in Lire less a few Lire advanced and a withholding", lireAdvancedAndWithheld,
         "1020003.00"},
        {"collected at once below zero, with nothing to book the collection",
         invoice("FT", "CO", {goods, credited}),
         "-61.00",
         {"1|61.00|Euro"},
         "61.00"},
        // Below zero, what further movements take off turns with the total, exactly as the
        // invoice has it in its own currency: the schedule's total is 4,804.84, and six parts
        // of 800.81 leave 800.79 to the last.
        {"a dollar credit note below zero, which an advance raises",
         dollarNoteBelowZero,
         "4804.84",
         {"1|800.81|USD", "2|800.81|USD", "3|800.81|USD", "4|800.81|USD", "5|800.81|USD",
          "6|800.79|USD"},
         "4414.36"},
        // 24,800 Lire going out: the VAT is the first instalment, and 18,200 are split.
        {"in Lire below zero, with a gift that no movement books and a coded withholding",
         lireBelowZeroWithheld,
         "-24800.00",
         {"1|6600.00|L.", "2|3640.00|L.", "3|3640.00|L.", "4|3640.00|L.", "5|3640.00|L.",
          "6|3640.00|L."},
         "24600.00"},
        // 690.03 going out: five parts of 138.01 leave 137.99 to the last.
        {"in dollars below zero, which an advance raises",
         dollarsBelowZeroAdvanced,
         "-690.03",
         {"1|138.01|USD", "2|138.01|USD", "3|138.01|USD", "4|138.01|USD", "5|137.99|USD"},
         "590.00"},
        // -780.00, less 50.01 advanced and 200.00 withheld: 1,030.01 going out.
        {"in Euro below zero, which an advance and a withholding raise",
         invoice(
             "FT", "G5",
             {{1'000_cur, "22", accounts::services, {{"SoggRitAcc", "S"}}}, {-2'000_cur, "E10"}},
             {{"PercRitAcc", 20}, {"Acconto", 50.01}}),
         "-1030.01",
         {"1|206.00|Euro", "2|206.00|Euro", "3|206.00|Euro", "4|206.00|Euro", "5|206.01|Euro"},
         "780.00"},
    };
}

/// Of each invoice, by its number: "Rata|DataScad|ImportoScad|Moneta|EntrataUscita|" and the
/// other fields that they hold of the document.
using Instalments = std::map<int, Rows>;

/// Gifts are booked in the company's currency, or, without their account, not at all: then no
/// movement takes them off the customer.
struct Table {
    std::vector<Case> cases;
    bool giftsBooked = false;
};

Instalments postAll(Engine engine, const PostingMode& mode, bool transferLater,
                    const Table& table) {
    Office office{mode, engine};
    addTermsAndTypes(office);
    if (!table.giftsBooked)
        office.menu.values.erase("CauCon.ContoOmaggi");
    const std::vector<Case>& all = table.cases;
    for (std::size_t at = 0; at < all.size(); ++at) {
        Invoice invoice = all[at].invoice;
        invoice.number = static_cast<int>(at) + 1;
        office.add(invoice);
    }
    office.book({});
    if (transferLater)
        EXPECT_EQ(ContabMovPn(office.context, {.piAnno = 2026}).psErr, "");

    Instalments instalments;
    for (const std::string& row :
         office.rows("SELECT NumProt, Rata, DataScad, ImportoScad, Moneta, EntrataUscita, Cambio,"
                     " ImportoScadEuro, ImportoFatt, Prefisso, NumDoc, DataDoc, PagTipo"
                     " FROM Scadenze ORDER BY NumProt, Rata")) {
        const std::size_t bar = row.find('|');
        instalments[std::stoi(row.substr(0, bar))].push_back(row.substr(bar + 1));
    }
    return instalments;
}

struct Amounts {
    Rows instalments; ///< Rata, amount and currency
    Currency total;   ///< signed by their direction
    std::set<std::string> invoiceTotals;
};

Amounts amounts(const Rows& due) {
    Amounts result;
    for (const std::string& row : due) {
        std::vector<std::string> fields;
        for (std::size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
            bar = row.find('|', from);
            fields.push_back(row.substr(from, bar - from));
        }
        const Currency amount = Currency::fromDouble(std::stod(fields[2]));
        result.total += fields[4] == "E" ? amount : -amount;
        result.instalments.push_back(fields[0] + "|" + fields[2] + "|" + fields[3]);
        result.invoiceTotals.insert(fields[7]);
    }
    return result;
}

void expectTheSameInEveryMode(Engine engine, const Table& table) {
    const Instalments inJournal = postAll(engine, {"D"}, false, table);
    const std::pair<const char*, Instalments> others[]{
        {"A, then the transfer", postAll(engine, {"A", false}, true, table)},
        {"A with due dates, then the transfer", postAll(engine, {"A", true}, true, table)},
        {"N with due dates", postAll(engine, {"N", true}, false, table)},
    };

    for (std::size_t at = 0; at < table.cases.size(); ++at) {
        const Case& thisCase = table.cases[at];
        SCOPED_TRACE(thisCase.what);
        const int number = static_cast<int>(at) + 1;
        const auto of = [number](const Instalments& mode) {
            const auto found = mode.find(number);
            return found == mode.end() ? Rows{} : found->second;
        };
        const Rows due = of(inJournal);
        const auto [instalments, total, invoiceTotals] = amounts(due);
        EXPECT_EQ(total, Currency::fromDouble(std::stod(thisCase.owed)));
        if (!thisCase.instalments.empty())
            EXPECT_EQ(instalments, thisCase.instalments);
        if (thisCase.invoiceTotal != nullptr)
            EXPECT_EQ(invoiceTotals, std::set<std::string>{thisCase.invoiceTotal});
        for (const auto& [mode, other] : others)
            EXPECT_EQ(of(other), due) << mode;
    }
}

TEST_P(DueDatesInEveryMode, AreTheSameAndAddUpToWhatTheCustomerOwes) {
    expectTheSameInEveryMode(GetParam(), {cases()});
}

// A gift booked in Euro on an invoice in another currency below zero: it turns with the total,
// at what the invoice says in its own currency.
TEST_P(DueDatesInEveryMode, AreTheSameWithTheGiftsBooked) {
    Invoice dollars = invoice("FE", "G5",
                              {{500_cur, "22"},
                               {-1'200_cur, "E10"},
                               {30_cur, "E10", accounts::sales, {{"Omaggio", "S"}}}},
                              {{"Acconto", 100.03}});
    dollars.currency = "USD";
    dollars.rate = 1.3017;
    const std::vector<Case> belowZero{
        // -24,600 less 2,000 of gift and 200 withheld, booked as 1.03 and 0.10 Euro, which are
        // 2,188 Lire again: 26,800 going out, the VAT first and 20,200 split.
        {"in Lire, with a gift and a coded withholding",
         lireWithGift(),
         "-26800.00",
         {"1|6600.00|L.", "2|4040.00|L.", "3|4040.00|L.", "4|4040.00|L.", "5|4040.00|L.",
          "6|4040.00|L."},
         "24600.00"},
        // -560.00 less a gift of 30.00 and 100.03 advanced, booked as 23.05 and 76.85 Euro,
        // which are 130.04 dollars again: 690.03 going out.
        {"in dollars, with a gift and an advance",
         dollars,
         "-690.03",
         {"1|138.01|USD", "2|138.01|USD", "3|138.01|USD", "4|138.01|USD", "5|137.99|USD"},
         "560.00"},
    };
    expectTheSameInEveryMode(GetParam(), {belowZero, true});
}

// Due dates asked for at posting only once the invoice waits in the work archive: its posting wrote
// none, so the transfer does. Those posted from then on get them from their posting.
TEST_P(DueDatesInEveryMode, AreWrittenByTheTransferIfThePostingHadNotBeenAskedTo) {
    Office office{{"A", false}, GetParam()};
    office.book({plainInvoice(1)});
    office.add(plainInvoice(2));
    office.menu.values["Fat.FattCreaScad"] = "S";
    ASSERT_EQ(ContabMovPn(office.context, {.piAnno = 2026}).psErr, "");
    EXPECT_EQ(office.rows("SELECT NumProt, Rata, ImportoScad, NumReg FROM Scadenze"),
              Rows{"1|1|122.00|1"});

    office.book({});
    EXPECT_EQ(office.rows("SELECT NumProt, NumReg FROM Scadenze ORDER BY NumProt"),
              (Rows{"1|1", "2|-1"}));
}

} // namespace
} // namespace vatrel::testing
