#pragma once

#include "platform/database/database.h"
#include "support/basics.h"
#include "support/engines.h"

#include <string>

namespace vatrel::testing {

/// An open database with a column of every type, in two tables that share some field names.
class SampleDatabase : public OnBothEngines {
protected:
    SampleDatabase() {
        scratch.load(sourcePath("tests/platform/database/sample.sql"));
        db.ApriDatabase(scratch.address());
    }

    /// Another user's connection to the same database.
    TabrixDatabase connect() const {
        TabrixDatabase other;
        other.ApriDatabase(scratch.address());
        return other;
    }

    static void addAccount(TabrixDatabase& on, const std::string& code, Currency balance = {}) {
        on.NuovoRecord("Conti")
            .ScriviCampo("Codice", code)
            .ScriviCampo("Saldo", balance)
            .Aggiorna();
    }

    /// The codes of all accounts, run together, as another user sees them.
    std::string committedAccounts() const {
        std::string codes;
        for (const Record& row : connect().ApriRs("SELECT Codice FROM Conti ORDER BY Codice"))
            codes += row.LeggiCampo("Codice");
        return codes;
    }

    PendingRow newLine(int number) {
        PendingRow line = db.NuovoRecord("Righe");
        line.ScriviCampo("Anno", 2026).ScriviCampo("Numero", number);
        return line;
    }

    TemporaryFolder folder;
    ScratchDatabase scratch{GetParam(), Schema::Comune, folder.path()};
    TabrixDatabase db;
};

/// The description of the Error that the work raises.
inline std::string descriptionOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const Error& error) {
        return error.description();
    }
    return "no error";
}

} // namespace vatrel::testing
