#pragma once

#include "posting/contab_fat.h"
#include "support/posting.h"

#include <gmock/gmock.h>

namespace vatrel::testing {

inline void post(Desk& desk, Date upTo = "31/12/2026"_date) {
    scContabFat run{desk.context};
    run.otFinoAData = upTo;
    run.LanciaContab();
}

/// A company set up for posting; by default its movements stay in the work archive.
class Office : public Company {
public:
    explicit Office(const PostingMode& mode = {"A"}, Engine engine = Engine::Sqlite)
        : Company{engine} {
        setUpPosting(*this, mode);
    }

    void add(const Invoice& invoice) { addInvoice(*this, invoice); }
    void sql(const std::string& statement) { db().EseguiSql(statement); }

    /// Adds the invoices and posts them, which must go without a message.
    void book(const std::vector<Invoice>& invoices) {
        for (const Invoice& invoice : invoices)
            add(invoice);
        post(*this);
        EXPECT_EQ(user.messages, Rows{});
    }

    /// The detail rows of the work archive as "NumReg|RigReg|side|account|" and then the fields;
    /// C.Descrizione is the counterpart.
    Rows entries(const std::string& fields = "Importo", const std::string& where = "1 = 1") {
        return rows("SELECT NumReg, RigReg, DareAvere, P.Descrizione, " + fields +
                    " FROM MovPnDettFatt D LEFT JOIN PianoConti P ON P.Gruppo = GruppoPartita"
                    " AND P.Mastro = MastroPartita AND P.Conto = ContoPartita"
                    " LEFT JOIN PianoConti C ON C.Gruppo = GruppoCPartita"
                    " AND C.Mastro = MastroCPartita AND C.Conto = ContoCPartita"
                    " WHERE " +
                    where + " ORDER BY NumReg, RigReg");
    }
    Rows headers(const std::string& fields) {
        return rows("SELECT " + fields + " FROM MovPnTesFatt ORDER BY NumReg");
    }
    Rows states() { return rows("SELECT Stato FROM FatTest ORDER BY NumRif"); }
    Rows locks() { return rows("SELECT NumReg, Utente, Stato FROM LockGest ORDER BY NumReg"); }
};

/// 100.00 and 22.00 of VAT.
inline Invoice plainInvoice(int number = 1, Fields fields = {}) {
    return {.number = number, .fields = std::move(fields), .lines = {{100_cur}}};
}

} // namespace vatrel::testing
