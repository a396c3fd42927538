#pragma once

#include "context/context.h"
#include "support/basics.h"
#include "support/doubles.h"
#include "support/engines.h"
#include "support/watched_connection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vatrel::testing {

using Fields = std::vector<std::pair<std::string, Value>>;
using Rows = std::vector<std::string>;

/// One user at work on a company, with a connection, a menu and a context of their own.
class Desk {
public:
    ScriptedUser user;
    MemoryMenu menu;
    Watcher watcher; ///< sees, and may refuse, each step on the company's database
    Context context{menu, user};

    Desk();

    TabrixDatabase& db() { return context.ggDb; }

    void insert(const std::string& table, const Fields& fields);

    /// Each row as its fields joined by "|": amounts with a decimal point and at least two
    /// decimals ("1220.00"), dates as "31/03/2026", NULL as nothing.
    Rows rows(const std::string& sql);
    /// The only row of a statement, in the same form.
    std::string row(const std::string& sql);
    int count(const std::string& tableAndCondition);

    /// Reads the settings again, after the test has changed the menu's values.
    void reloadSettings();

protected:
    friend class Company;
    void open(const DatabaseAddress& ditta, const DatabaseAddress& comune);
};

/// The files and databases of a company; a base of its own, so that they outlive the desk.
struct CompanyStore {
    explicit CompanyStore(Engine engine);

    TemporaryFolder folder; ///< holds Pelvar.ini
    ScratchDatabase ditta;
    ScratchDatabase comune;
};

/// A company with real, empty databases, in Euro, in the calendar year 2026, worked on by "ANNA" on
/// 30/06/2026. The only rows are those of Monete for "Euro" and "L.".
class Company : public CompanyStore, public Desk {
public:
    explicit Company(Engine engine = Engine::Sqlite);

    /// Another user on the same books, with a copy of the menu's values as they are now.
    std::unique_ptr<Desk> anotherDesk(const std::string& utente = "BRUNO");
};

} // namespace vatrel::testing
