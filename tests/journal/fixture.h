#pragma once

#include "journal/transfer.h"
#include "support/movements.h"

#include <gmock/gmock.h>

namespace vatrel::testing {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class JournalFixture : public OnBothEngines {
protected:
    JournalFixture() { ledger::addTables(company); }

    void add(const ledger::Movement& movement) { ledger::add(company, movement); }
    void run(const std::string& sql) { company.db().EseguiSql(sql); }

    /// A transfer, of 2026 by default, that has to succeed.
    EsitoTrasferimento transfer(RichiestaTrasferimento request = {}) {
        if (request.piAnno == 0)
            request.piAnno = 2026;
        EsitoTrasferimento outcome = ContabMovPn(company.context, request);
        EXPECT_EQ(outcome.piNerr, 0) << outcome.psErr;
        return outcome;
    }

    Rows balances() {
        return company.rows("SELECT CoPartGruppo || CoPartMastro, SaldoIniziale, ProgrDare,"
                            " ProgrAvere FROM PdcProg ORDER BY 1");
    }

    Rows dueDates(const std::string& fields) {
        return company.rows("SELECT " + fields + " FROM Scadenze ORDER BY Anno, NumProg");
    }

    Company company{GetParam()};
};

} // namespace vatrel::testing
