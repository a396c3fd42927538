#include "context/transaction.h"
#include "office.h"
#include "platform/ini_file.h"
#include "support/demo.h"
#include "support/movements.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;

class Demo : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(Demo);

TEST_P(Demo, PostsWithoutAMessageAndItsBooksAgree) {
    DemoCompany company{GetParam()};
    EXPECT_TRUE(ControllaParametriContab(company.context));
    post(company, company.context.gtDataLavoro);

    EXPECT_EQ(company.user.messages, Rows{});
    EXPECT_EQ(company.count("FatTest WHERE Stato <> 'C'"), 0);
    expectBooksAgree(company);
    expectDueDatesAgree(company);
    EXPECT_EQ(company.rows("SELECT DISTINCT Causale FROM MovPnTes ORDER BY Causale"),
              (Rows{"ANT", "FPA", "FV", "FVE", "INC", "NC", "OMA", "RIT"}));
    EXPECT_EQ(
        company.count("PdcProg WHERE NOT EXISTS (SELECT 1 FROM PianoConti WHERE Tipo = PartTipo"
                      " AND Gruppo = CoPartGruppo AND Mastro = CoPartMastro"
                      " AND Conto = CoPartConto)"),
        0);
    // Fees of 2800.00, 4% for the fund and 22% on both; 20% of the fees is withheld.
    EXPECT_EQ(company.row("SELECT ImportoFatt, ImportoScad FROM Scadenze WHERE NumProt = 3"),
              "3552.64|2992.64");
    // Two exempt courses and their stamp.
    EXPECT_EQ(company.row("SELECT ImportoScad FROM Scadenze WHERE NumProt = 11"), "902.00");
}

// Whatever another program left in the work archive, the posting posts every invoice, names each
// such movement once under what stays, and leaves no lock.
TEST_P(Demo, PostsEveryInvoiceWhateverElseWaitsInTheWorkArchive) {
    DemoCompany company{GetParam()};
    const bool file = !company.db().DbTipoSql();
    const CodiceConto cash{"01", "01", "0001"};
    const std::vector<ledger::Entry> unbalanced{{cash, "D", 5_cur}, {cash, "A", 4_cur}};
    const std::vector<ledger::Entry> balanced{{cash, "D", 5_cur}, {cash, "A", 5_cur}};
    ledger::add(company, {.number = 900, .invoice = 77, .entries = balanced});
    ledger::add(company, {.number = 901});
    company.insert("MovPnIvaFatt", {{"Anno", 2026}, {"NumReg", 901}, {"RigaIva", 1}});
    ledger::add(company, {.number = 902, .entries = unbalanced});
    company.db().EseguiSql("UPDATE MovPnTesFatt SET AnnoFat = NULL WHERE NumReg = 900");
    std::vector<int> named{900, 901, 902};
    if (file) {
        for (const int number : {903, 904, 905})
            ledger::add(company, {.number = number, .invoice = 78, .entries = balanced});
        company.db().EseguiSql("UPDATE MovPnTesFatt SET AnnoFat = 'abc' WHERE NumReg = 903");
        company.db().EseguiSql("UPDATE MovPnTesFatt SET DataReg = x'00' WHERE NumReg = 904");
        company.db().EseguiSql("UPDATE MovPnTesFatt SET NumRifFat = 'x' WHERE NumReg = 905");
        named.insert(named.end(), {903, 904, 905});
    }

    post(company, company.context.gtDataLavoro);

    EXPECT_EQ(company.count("FatTest WHERE Stato <> 'C'"), 0);
    EXPECT_EQ(company.count("LockGest"), 0);
    ASSERT_EQ(company.user.messages.size(), 1U);
    const std::string& box = company.user.messages[0];
    EXPECT_THAT(box, ::testing::StartsWith("(contab. fatt.) Rimasti nell'archivio di lavoro: "));
    EXPECT_THAT(box, ::testing::EndsWith("Fatture contabilizzate: 36 su 36"));
    for (const int number : named) {
        const std::string movement = concat("Movimento 2026/", number, " ");
        std::size_t times = 0;
        for (auto at = box.find(movement); at != std::string::npos; at = box.find(movement, at + 1))
            ++times;
        EXPECT_EQ(times, 1U) << movement;
    }
    EXPECT_EQ(company.count("MovPnTesFatt"), std::ssize(named));
}

// The file database keeps in a key's column what no number could follow, and another program of the
// suite takes the journal's numbers without a turn, many at once, while the posting runs: the
// posting numbers past them all and posts every invoice.
TEST_P(Demo, NumbersPastWhatNoNumberFollowsAndWhatAnotherProgramTakes) {
    DemoCompany company{GetParam()};
    const bool file = !company.db().DbTipoSql();
    if (file) {
        for (const char* numReg : {"'x4'", "3000000000", "99.5"})
            company.db().EseguiSql(
                concat("INSERT INTO MovPnTesFatt (Anno, NumReg) VALUES (2026, ", numReg, ")"));
    }
    // On the server, twelve rows at a time under the highest number, just before the posting's
    // first header of each of three transactions.
    const auto other = company.anotherDesk();
    int rounds = 0;
    bool armed = !file;
    company.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Commit && rounds < 3)
            armed = !file;
        if (!armed || step.kind != Step::Kind::Write ||
            !containsText(step.sql, "INSERT INTO \"MovPnTes\" "))
            return;
        armed = false;
        ++rounds;
        Transaction transaction{other->context};
        for (int row = 0; row < 12; ++row)
            other->db().EseguiSql("INSERT INTO MovPnTes (Anno, NumReg)"
                                  " SELECT 2026, COALESCE(MAX(NumReg), 0) + 1 FROM MovPnTes");
        transaction.confirm();
    };

    post(company, company.context.gtDataLavoro);
    company.watcher = {};

    EXPECT_EQ(company.count("FatTest WHERE Stato <> 'C'"), 0);
    EXPECT_EQ(company.count("LockGest"), 0);
    if (file)
        // Each named once, by its key as stored, whatever it holds.
        EXPECT_EQ(company.user.messages,
                  Rows{"(contab. fatt.) Rimasti nell'archivio di lavoro: "
                       "\r\nMovimento 2026/99,5 con chiave non valida (NumReg); resta nell'archivio"
                       " di lavoro"
                       "\r\nMovimento 2026/3000000000 con chiave non valida (NumReg); resta"
                       " nell'archivio di lavoro"
                       "\r\nMovimento 2026/x4 con chiave non valida (NumReg); resta nell'archivio"
                       " di lavoro"
                       "\r\nFatture contabilizzate: 36 su 36"});
    else
        EXPECT_EQ(company.user.messages, Rows{});
    EXPECT_EQ(rounds, file ? 0 : 3);
    EXPECT_EQ(company.count("MovPnTesFatt"), file ? 3 : 0);
    expectBooksAgree(company);
}

/// Runs scripts/new-company; true when it succeeds.
bool newCompany(const std::filesystem::path& folder, const std::string& option = {},
                const std::string& environment = {}) {
    const std::string command =
        concat(environment, " '", sourcePath("scripts/new-company").string(), "' '",
               folder.string(), "' ", option, " >/dev/null 2>&1");
    return std::system(command.c_str()) == 0;
}

int invoicesOf(const std::filesystem::path& folder) {
    TabrixDatabase db;
    const auto name = LeggiIniFile("Valori", "NomeDBAzie", folder / "menu.ini");
    db.ApriDatabase({.name = folder / name.value_or("")});
    return db.ApriRs("SELECT NumRif FROM FatTest").Conteggio();
}

TEST(NewCompany, MakesAFolderButNeverOverwritesOne) {
    const TemporaryFolder parent;
    const auto empty = parent.path() / "le ditte" / "nuova";
    const auto demo = parent.path() / "demo";
    ASSERT_TRUE(newCompany(empty));
    ASSERT_TRUE(newCompany(demo, "--demo"));
    EXPECT_FALSE(newCompany(empty, "--demo"));

    EXPECT_EQ(invoicesOf(empty), 0);
    EXPECT_EQ(invoicesOf(demo), 36);
    EXPECT_EQ(LeggiIniFile("Valori", "Fat.ContFatt", demo / "menu.ini"), "D");
    for (const auto& [section, key] : {std::pair{"Menu", "NomeDB"}, {"Base", "DirCarica"}})
        EXPECT_TRUE(exists(demo / LeggiIniFile(section, key, demo / "Pelvar.ini").value_or("?")));
}

TEST(NewCompany, LeavesNothingBehindWhenItFails) {
    const TemporaryFolder parent;
    const TemporaryFolder tools;
    permissions(std::filesystem::path{tools.write("sqlite3", "#!/bin/sh\nexit 1\n")},
                std::filesystem::perms::owner_all);

    EXPECT_FALSE(newCompany(parent.path() / "ditta", "--demo",
                            concat("PATH='", tools.path().string(), "':\"$PATH\"")));
    EXPECT_TRUE(is_empty(parent.path()));
}

} // namespace
} // namespace vatrel::testing
