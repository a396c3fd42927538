#include "platform/text.h"
#include "services/schedule.h"
#include "support/company.h"

#include <gmock/gmock.h>

#include <random>

namespace vatrel::testing {
namespace {

using Quote = std::vector<Pagamento::Quota>;

/// Three instalments a month apart.
Pagamento monthly(const char* decorrenza, int giornoFisso = 0, const char* trattamIva = "") {
    return {decorrenza, "M", trattamIva, giornoFisso, 1, Quote(3)};
}

std::string datesOf(const PianoScadenze& plan) {
    std::vector<std::string> dates;
    for (const Rata& rata : plan.rate)
        dates.push_back(rata.data ? left(rata.data->text(), 5) : "none");
    return join(dates, " ");
}

std::string amountsOf(const PianoScadenze& plan, double Rata::*member = &Rata::importo) {
    std::vector<std::string> amounts;
    for (const Rata& rata : plan.rate)
        amounts.push_back(concat(Currency::fromDouble(rata.*member)));
    return join(amounts, " ");
}

TEST(Schedule, DatesFollowTheTermAndAvoidTheAccountsExcludedMonths) {
    const struct {
        Date document;
        Pagamento term;
        MesiEsclusi excluded;
        const char* start;
        const char* dates;
    } cases[] = {
        {"15/01/2026"_date, {"F", "M", "", 10, 1, {}}, {{{1, 10}}}, "15/01", "15/01"},
        {"31/01/2026"_date, monthly(""), {}, "31/01", "28/02 28/03 28/04"},
        {"15/01/2026"_date, monthly("f"), {}, "31/01", "28/02 31/03 30/04"},
        {"15/01/2026"_date, monthly("F", 10), {}, "10/02", "10/03 10/04 10/05"},
        {"31/01/2026"_date, monthly("S"), {}, "28/02", "31/03 30/04 31/05"},
        {"15/01/2026"_date, monthly("D", 15), {}, "15/01", "15/02 15/03 15/04"},
        {"20/01/2026"_date, monthly("D", 15), {}, "15/02", "15/03 15/04 15/05"},
        {"05/04/2026"_date, monthly("D", 31), {}, "01/05", "01/06 01/07 01/08"},
        {"15/01/2026"_date, {"F", "G", "", 0, 30, Quote(2)}, {}, "31/01", "02/03 01/04"},
        {"15/01/2026"_date, {"F", "T", "", 0, 9, {{0}, {3}}}, {}, "31/01", "31/01 30/04"},
        {"15/01/2026"_date, {"", "a", "", 0, 9, {{10}, {20}}}, {}, "15/01", "25/01 14/02"},
        {"15/01/2026"_date, {"", "X", "U", 0, 1, Quote(2)}, {}, "15/01", "15/01 none"},
        // With a day of the account's own only that instalment moves; otherwise the rest slip too.
        {"15/06/2026"_date, monthly("F"), {{{8, 10}}}, "30/06", "31/07 10/09 30/09"},
        {"15/06/2026"_date, monthly("F"), {{{8, 0}}}, "30/06", "31/07 30/09 31/10"},
        {"15/06/2026"_date, monthly("D", 20), {{{12, 5}, {8, 0}}}, "20/06", "20/07 20/09 20/10"},
        {"15/06/2026"_date, monthly("D", 20), {{{12, 5}, {8, 31}}}, "20/06", "20/07 01/10 20/09"},
        {"15/06/2026"_date, monthly(""), {{{7, 0}, {8, 0}}}, "15/06", "15/08 15/09 15/10"},
    };
    for (const auto& c : cases) {
        const PianoScadenze plan = CalcolaScadenze({.ptDataDoc = c.document}, c.term, c.excluded);
        EXPECT_EQ(datesOf(plan), c.dates);
        EXPECT_EQ(left(plan.decorrenza.value().text(), 5), c.start) << c.dates;
    }
}

TEST(Schedule, TheAmountAndTheVatAreSplitWithTheirCharges) {
    const SpeseCalcolate twoPercent{.percentuale = 2,
                                    .passo = 0.1,
                                    .modo = Arrotondamento::Superiore,
                                    .minimo = 0.6,
                                    .massimo = 1.1};
    const struct {
        Pagamento term;
        SpeseScadenze charges;
        const char* amounts;
    } cases[] = {
        {{}, {}, "122"},
        {monthly(""), {}, "40,67 40,67 40,66"},
        {monthly("", 0, "p"), {}, "55,33 33,33 33,34"},
        {monthly("", 0, "U"), {}, "22 50 50"},
        {{"", "M", "U", 0, 1, Quote(1)}, {}, "122"},
        {{"", "M", "", 0, 1, {{1, 90}, {1, 10}}}, {}, "61 61"},
        {{"", "T", "", 0, 0, {{1, 30}, {1, 0}, {1, 10}}}, {}, "36,6 40,67 44,73"},
        {{"", "A", "U", 0, 0, {{1, 5}, {1, 70}, {1, 0}}}, {}, "22 70 30"},
        {{"", "X", "P", 0, 1, Quote(2)}, {}, "22 0"},
        {{"", "X", "P", 0, 1, Quote(2)}, twoPercent, "22,6 0"},
        {{}, twoPercent, "123,1"},
        {monthly("", 0, "P"), twoPercent, "56,43 34,03 34,04"},
        {monthly("", 0, "U"), twoPercent, "22,6 51 51"},
        {monthly("", 0, "U"), SpeseIncluse{{1, 2, 3}}, "23 49 50"},
        {{}, SpeseIncluse{{1, 2, 3}}, "122"},
    };
    for (const auto& c : cases) {
        const RichiestaScadenze request{.pdImponibile = 100, .pdIva = 22, .spese = c.charges};
        EXPECT_EQ(amountsOf(CalcolaScadenze(request, c.term, {})), c.amounts);
    }
    const RichiestaScadenze lire{.pdImponibile = 100, .piDecimali = 0, .spese = twoPercent};
    const PianoScadenze plan = CalcolaScadenze(lire, monthly(""), {});
    EXPECT_EQ(amountsOf(plan), "33,7 33,7 34,7");
    EXPECT_EQ(amountsOf(plan, &Rata::spese), "0,7 0,7 0,7");
}

TEST(Schedule, TheInstalmentsAlwaysAddUpToTheAmount) {
    std::mt19937 random{3};
    const auto upTo = [&](int highest) {
        return std::uniform_int_distribution{0, highest}(random);
    };
    for (int round = 0; round < 5000; ++round) {
        Pagamento term{.Periodicita = {"MGTA"[upTo(3)]}, .TrattamIva = {"UPR"[upTo(2)]}};
        SpeseIncluse charges{{upTo(500) / 100.0}};
        for (int i = upTo(12); i > 0; --i) {
            term.quote.push_back({upTo(3), upTo(2) * upTo(3000) / 100.0});
            charges.importi.push_back(upTo(500) / 100.0);
        }
        const int sign = upTo(4) == 0 ? -1 : 1;
        const RichiestaScadenze request{.pdImponibile = sign * upTo(1'000'000'000) / 100.0,
                                        .pdIva = sign * upTo(100'000'000) / 100.0,
                                        .spese = upTo(1) == 0 ? SpeseScadenze{} : charges};
        Currency total;
        for (const Rata& rata : CalcolaScadenze(request, term, {}).rate)
            total += Currency::fromDouble(rata.importo);
        ASSERT_EQ(total, Currency::fromDouble(request.pdImponibile + request.pdIva)) << round;
    }
}

class StoredTerm : public OnBothEngines {
protected:
    StoredTerm() {
        company.insert("PianoConti", {{"Gruppo", "01"},
                                      {"Mastro", "02"},
                                      {"Conto", "03"},
                                      {"MeseNoEf1", 8},
                                      {"GioMesSucc1", 10},
                                      {"MeseNoEf2", 12},
                                      {"GioMesSucc2", 7}});
        company.insert("Pagamenti", {{"Pagamento", "RB"},
                                     {"Decorrenza", "F"},
                                     {"Periodicita", "T"},
                                     {"TrattamIva", "P"},
                                     {"NumScad", 2},
                                     {"Periodo1", 2},
                                     {"Percentuale1", 25.0},
                                     {"Periodo2", 4}});
    }

    PianoScadenze schedule() { return CalcolaScadenze(company.context, request); }

    Company company{GetParam()};
    RichiestaScadenze request{"15/06/2026"_date, 100, 22, "rb", {"01", "02", "03"}};
};
RUN_ON_BOTH_ENGINES(StoredTerm);

TEST_P(StoredTerm, IsReadWithTheAccount) {
    const PianoScadenze plan = schedule();
    EXPECT_EQ(datesOf(plan), "10/09 07/01");
    EXPECT_EQ(amountsOf(plan), "47 75");
}

TEST_P(StoredTerm, ThatIsEmptyUnknownOrNegativeGivesNothingAndNoError) {
    company.db().EseguiSql("UPDATE Pagamenti SET NumScad = -1");
    for (const char* code : {"", "XX", "RB"}) {
        request.psPagamento = code;
        const PianoScadenze plan = schedule();
        EXPECT_TRUE(plan.rate.empty()) << code;
        EXPECT_EQ(plan.errori.text(), "");
    }
}

TEST_P(StoredTerm, ThatCannotBeAppliedGivesAnErrorLineAndNoInstalments) {
    const auto failure = [&] {
        const PianoScadenze plan = schedule();
        EXPECT_TRUE(plan.rate.empty());
        EXPECT_EQ(plan.errori.count(), 1);
        return plan.errori.text();
    };
    request.spese = SpeseIncluse{{1}};
    EXPECT_THAT(failure(), ::testing::StartsWith("Errore n°9 : "));
    company.db().EseguiSql("UPDATE Pagamenti SET NumScad = 13");
    EXPECT_THAT(failure(), ::testing::StartsWith("Errore n°3265 : "));
    request.conto.conto = "99";
    EXPECT_EQ(failure(),
              "Errore n°0 : Manca il cliente con codice :01-02-99 in Calcolo scadenze\r\n");
}

} // namespace
} // namespace vatrel::testing
