#include "services/vat.h"
#include "support/company.h"

namespace vatrel::testing {
namespace {

using Request = RichiestaIvaPerCassa;

struct Case {
    const char* what;
    std::function<void(Request&)> change;
    bool expected;
};

class Vat : public OnBothEngines {
protected:
    void check(const Request& base, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            Request request = base;
            c.change(request);
            EXPECT_EQ(IvaPerCassaDoc(company.context, request), c.expected) << c.what;
        }
    }

    /// An invoice to 01-01-01, with a second row on 01-01-02.
    void book(int number, Date date, const char* ivaPerCassa) {
        company.insert("MovPnTes", {{"Anno", 2025},
                                    {"NumReg", number},
                                    {"PreDoc", "A"},
                                    {"NumDoc", concat(number)},
                                    {"DataDoc", date},
                                    {"IvaPerCassa", ivaPerCassa}});
        for (const int row : {1, 2})
            company.insert("MovPnDett", {{"Anno", 2025},
                                         {"NumReg", number},
                                         {"RigReg", row},
                                         {"GruppoPartita", "01"},
                                         {"MastroPartita", "01"},
                                         {"ContoPartita", concat("0", row)}});
    }

    Company company{GetParam()};
    const Request invoice{.PartIva = "01234567897",
                          .dataRiferimento = "01/03/2026"_date,
                          .periodo = {.da = "01/01/2025"_date}};
};
RUN_ON_BOTH_ENGINES(Vat);

TEST_P(Vat, TheSummaryIsReadByYearAndActivity) {
    company.insert("IvaRiep", {{"Anno", 2026},
                               {"DitAttivita", "A1"},
                               {"TipoLiq", "T"},
                               {"IvaPerCassaDa", "01/04/2026"_date}});

    const RiepilogoIva summary = LeggiIvaRiep(company.context, 2026, "a1").value();
    EXPECT_EQ(summary.TipoLiq, "T");
    EXPECT_EQ(summary.IvaPerCassa.da, "01/04/2026"_date);
    EXPECT_EQ(summary.IvaPerCassa.a, std::nullopt);
    EXPECT_FALSE(LeggiIvaRiep(company.context, 2025, "A1"));
    EXPECT_FALSE(LeggiIvaRiep(company.context, 2026, ""));

    company.watcher = failOnStatement("IvaRiep");
    EXPECT_NE(errorOf([&] { LeggiIvaRiep(company.context, 2026, "A1"); }), 0);
}

TEST_P(Vat, AnInvoiceIsOnACashBasisWithinThePeriodUnlessExcluded) {
    check(invoice,
          {
              {"on the first day", [](Request& r) { r.periodo.da = r.dataRiferimento; }, true},
              {"on the last day", [](Request& r) { r.periodo.a = r.dataRiferimento; }, true},
              {"before", [](Request& r) { r.periodo.da = "02/03/2026"_date; }, false},
              {"after", [](Request& r) { r.periodo.a = "28/02/2026"_date; }, false},
              {"no period", [](Request& r) { r.periodo.da.reset(); }, false},
              {"a stand-in for no start", [](Request& r) { r.periodo.da = Date{}; }, false},
              {"a stand-in for no end", [](Request& r) { r.periodo.a = Date{}; }, true},
              {"customer opted out", [](Request& r) { r.IvaCassaDisabil = "s"; }, false},
              {"private customer", [](Request& r) { r.PartIva = ""; }, false},
              {"intra-community", [](Request& r) { r.causale.IntraCee = "S"; }, false},
              {"reverse charge", [](Request& r) { r.causale.RevCharge = "m"; }, false},
              {"import", [](Request& r) { r.causale.ImportNoCee = "S"; }, false},
              {"San Marino", [](Request& r) { r.causale.ImportAutRsm = "S"; }, false},
              {"retail", [](Request& r) { r.causale.FattDett = "S"; }, false},
              {"margin scheme", [](Request& r) { r.causale.RegimeMargine = "S"; }, false},
              {"split payment", [](Request& r) { r.causale.SplitPay = true; }, false},
          });
}

TEST_P(Vat, AVariationNoteFollowsItsInvoiceForAYear) {
    book(1, "02/03/2025"_date, "S");
    book(2, "02/03/2025"_date, "N");
    Request note = invoice;
    note.nota = {.cliente = {"01", "01", "01"}, .fattura = {"A", "1", "02/03/2025"_date}};

    const auto aYearOn = [](Periodo insolvency) {
        return [=](Request& r) {
            r.dataRiferimento = "02/03/2026"_date;
            r.nota->proceduraConcorsuale = insolvency;
        };
    };
    const auto ordinaryInvoiceOn = [](const char* account) {
        return [=](Request& r) {
            r.nota->fattura.numero = "2";
            r.nota->cliente.conto = account;
        };
    };
    check(note,
          {
              {"whatever its own causal", [](Request& r) { r.causale.SplitPay = true; }, true},
              {"with the period cleared", [](Request& r) { r.periodo = {}; }, true},
              {"an ordinary invoice", ordinaryInvoiceOn("01"), false},
              {"not that customer's: as any document", ordinaryInvoiceOn("02"), true},
              {"on a closed period's last day", [](Request& r) { r.periodo.a = r.dataRiferimento; },
               false},
              {"no invoice named", [](Request& r) { r.nota->fattura = {}; }, false},
              {"a year on", aYearOn({}), false},
              {"insolvent", aYearOn({"02/03/2026"_date, "02/03/2026"_date}), true},
              {"insolvent with no end yet", aYearOn({"01/01/2026"_date}), true},
              {"insolvent too late", aYearOn({"03/03/2026"_date}), false},
              {"no longer insolvent", aYearOn({"01/01/2026"_date, "01/03/2026"_date}), false},
          });
}

} // namespace
} // namespace vatrel::testing
