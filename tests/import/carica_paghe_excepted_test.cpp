#include "import/carica_paghe.h"
#include "support/import_files.h"

#include <gmock/gmock.h>

// A payroll file holds the records of every company and month that the payroll office works for.
// A run takes those of the company and month asked for; the others stay in the file for the runs
// that ask for them, and the box must not count them among the lines to take out.

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;

/// A record of 6.40 on 06-02-01, on the side given, of the period given as company, year and month.
std::string record(const std::string& period, const char* side) {
    const std::string description = "Stipendi di maggio    "; // 22 characters
    const std::string unread = "ignorato";
    const std::string text = "Stipendi                      "; // 30 characters
    return period + "31052026" + description + unread + "GC06-02-01" + side + "00000000640" + text +
           "SEDE  \n";
}

class PayrollExcepted : public OnBothEngines {
protected:
    PayrollExcepted() {
        addImportCausals(company);
        addImportAccounts(company);
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(PayrollExcepted);

TEST_P(PayrollExcepted, RecordsOfAnotherCompanyOrMonthStayInTheFileAndTheBoxExceptsThem) {
    for (const char* other : {"002202605", "001202604", "001202505", "   202605", "001202615"}) {
        SCOPED_TRACE(other);
        company.db().EseguiSql("DELETE FROM MovPnDettFatt");
        company.db().EseguiSql("DELETE FROM MovPnTesFatt");
        company.user.messages.clear();
        // Were it taken, the registration would not balance; were it refused, the box would list
        // it.
        const std::string file = company.folder.write(
            "Zov.txt", record("001202605", "D") + record(other, "D") + record("001202605", "A") +
                           record(other, "A") + record(other, "A"));

        const EsitoImportazione outcome = CaricaMovPaghe(
            company.context, {.file = file, .azienda = "001", .anno = 2026, .mese = 5});

        EXPECT_THAT(workArchive(company), ElementsAre(::testing::EndsWith("|2|0")));
        EXPECT_THAT(company.user.messages,
                    ElementsAre("Elaborazione terminata\r\nFile Zov.txt: registrazioni importate"
                                " dalle righe 1-3, tranne la riga 2; dalla riga 4 nulla è stato"
                                " importato" +
                                reloadAdvice));
        EXPECT_EQ(outcome.mlErrNonTrasf, 0);
        EXPECT_EQ(outcome.dataTrasferimento, "31/05/2026"_date);
    }
}

} // namespace
} // namespace vatrel::testing
