#include "faults/books.h"
#include "faults/faults.h"
#include "import/carica_movimenti.h"
#include "import/carica_paghe.h"
#include "import_suppliers/carica_ag_viaggi.h"
#include "import_suppliers/carica_fatture.h"
#include "support/demo.h"

#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

// An interrupted import of one of the demo company's sample files leaves only whole registrations.
// Loaded again as it is, it would import those a second time; loaded again as its box says, it
// gives the books what one undisturbed load gives.

namespace vatrel::testing {
namespace {

class InterruptedImport : public OnBothEngines {
protected:
    using Import = std::function<EsitoImportazione(Desk&)>;

    void expectOnlyWholeRegistrations(const Import& import, int registrations) {
        const auto job = [&](Desk& desk) {
            if (import(desk).dataTrasferimento) {
                const auto witness = company.anotherDesk();
                EXPECT_EQ(witness->count("MovPnTesFatt"), registrations)
                    << "half a file was handed over to the transfer";
            }
        };
        layOutSamples();
        interruptEverywhere(
            company, job, Locks::Released,
            [&] {
                EXPECT_EQ(company.count("MovPnTesFatt"), registrations);
                expectRegistersCoverWhatStays();
                layOutSamples();
            },
            [&] {
                // A purchase protocol is drawn if, and only if, its registration is kept.
                EXPECT_EQ(company.row("SELECT NumDoc - 20 FROM LibriIva WHERE TipoReg = 'A'"),
                          company.row("SELECT COUNT(*) FROM MovPnTesFatt WHERE PreProt = 'A'"));
                expectRegistersCoverWhatStays();
                layOutSamples();
            });
    }

    /// No registration that stays has a protocol that its register could give again.
    void expectRegistersCoverWhatStays() {
        EXPECT_EQ(company.count("MovPnTesFatt T JOIN Causali C ON C.Causale = T.Causale"
                                " WHERE T.DataProt IS NOT NULL AND T.NumProt > 0"
                                " AND COALESCE(C.TipoReg, '') <> '' AND NOT EXISTS"
                                " (SELECT * FROM LibriIva L WHERE L.Anno = T.Anno"
                                " AND L.TipoReg = SUBSTR(C.TipoReg, 1, 1)"
                                " AND L.Pref = SUBSTR(T.PreProt, 1, 1)"
                                " AND (L.NumDoc >= T.NumProt OR L.NumDocNC >= T.NumProt))"),
                  0);
    }

    void layOutSamples() {
        std::filesystem::remove_all(samples);
        std::filesystem::copy(sourcePath("demo/carica"), samples);
    }

    std::string sample(const char* name) const { return samples / name; }

    DemoCompany company{GetParam()};
    std::filesystem::path samples = company.folder.path() / "carica";
};
RUN_ON_BOTH_ENGINES(InterruptedImport);

TEST_P(InterruptedImport, Movements) {
    expectOnlyWholeRegistrations(
        [this](Desk& desk) { return CaricaMovimenti(desk.context, sample("MovPN001.txt")); }, 2);
}

TEST_P(InterruptedImport, Payroll) {
    const RichiestaPaghe request{sample("ZovPaghe-202605.txt"), "001", 2026, 5};
    expectOnlyWholeRegistrations([&](Desk& desk) { return CaricaMovPaghe(desk.context, request); },
                                 2);
}

TEST_P(InterruptedImport, DistributorsInvoices) {
    expectOnlyWholeRegistrations(
        [this](Desk& desk) { return importDistributorsInvoices(desk, sample("FatEnel.txt")); }, 3);
}

TEST_P(InterruptedImport, TravelAgency) {
    expectOnlyWholeRegistrations(
        [this](Desk& desk) { return CaricaMovAgViaggi(desk.context, sample("prinotPelvar.txt")); },
        4);
}

/// A file's lines, the first at 0, without their ends.
using Lines = std::vector<std::string>;

Lines sample(const char* name) {
    std::ifstream file{sourcePath(std::string{"demo/carica/"} + name), std::ios::binary};
    Lines lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

Lines operator+(Lines these, const Lines& those) {
    these.insert(these.end(), those.begin(), those.end());
    return these;
}

/// The lines of the file, from 1, that the box names as imported ("dalle righe 1, 3-9"), less
/// those that it excepts (", tranne le righe 5-6").
std::set<int> importedLines(const std::string& box, const std::string& file) {
    const std::regex statement{
        "File " + std::regex_replace(file, std::regex{R"(\.)"}, R"(\.)") +
        R"(: (?:registrazioni importate|dati delle tabelle importati) dall(?:a riga|e righe) )"
        R"(([-0-9, ]*[0-9])(?:, tranne (?:la riga|le righe) ([-0-9, ]*[0-9]))?)"};
    std::smatch found;
    std::set<int> lines;
    if (!std::regex_search(box, found, statement))
        return lines;
    const auto ranges = [&](const std::string& list, const auto& each) {
        for (const std::string& text : Dividi(list, ", ")) {
            const std::size_t dash = text.find('-');
            const int first = std::stoi(text);
            const int last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
            for (int line = first; line <= last; ++line)
                each(line);
        }
    };
    ranges(found[1].str(), [&](int line) { lines.insert(line); });
    if (found[2].matched)
        ranges(found[2].str(), [&](int line) { lines.erase(line); });
    return lines;
}

/// What the registrations of the work archive hold, and the rows of the tables that a tables file
/// loads, in no order and without the numbers that depend on the order of the work: a registration
/// refused and loaded again takes the protocol after those of the others, and its register counts
/// the same.
Rows booksOf(Desk& desk) {
    Rows rows;
    for (const char* sql :
         {"SELECT T.DataReg, T.Causale, T.NumDoc, T.DescrAgg, D.RigReg, D.TipoPartita,"
          " D.GruppoPartita, D.MastroPartita, D.ContoPartita, D.DareAvere, D.Importo"
          " FROM MovPnTesFatt T JOIN MovPnDettFatt D ON D.Anno = T.Anno AND D.NumReg = T.NumReg",
          "SELECT T.DataReg, T.Causale, T.NumDoc, I.RigaIva, I.Iva, I.Imponibile, I.Imposta"
          " FROM MovPnTesFatt T JOIN MovPnIvaFatt I ON I.Anno = T.Anno AND I.NumReg = T.NumReg",
          "SELECT 'registrations', COUNT(*) FROM MovPnTesFatt",
          "SELECT TipoReg, Pref, NumDoc, NumDocNC FROM LibriIva",
          "SELECT CodEseBollo, PercBolloTratte FROM TaBolli", "SELECT Stato FROM Stati",
          "SELECT Gruppo, Mastro, Conto FROM PianoConti", "SELECT Iva, Descrizione FROM TabIva"}) {
        const Rows some = desk.rows(sql);
        rows.insert(rows.end(), some.begin(), some.end());
    }
    std::ranges::sort(rows);
    return rows;
}

/// The files of one of the demo company's imports, sound, and how to run it on them.
struct ImportOf {
    std::map<std::string, Lines> files;
    std::function<EsitoImportazione(Company&, const std::string& folder)> run;
};

/// The demo's files, with more lines: a table without a key, whose rows a second load would
/// double, and each movement twice and the first three times.
ImportOf movements() {
    const Lines movements = sample("MovPN001.txt");
    const Lines registrations{movements.begin() + 1, movements.end()};
    return {
        .files = {{"MovPN001Tab.txt",
                   sample("MovPN001Tab.txt") +
                       Lines{"Tabella:\tTaBolli\t2\tCodEseBollo\t8\tPercBolloTratte\t5", "A\t1",
                             "Tabella:\tStati\t1\tStato\t8", "IT",
                             "Tabella:\tTaBolli\t2\tCodEseBollo\t8\tPercBolloTratte\t5", "B\t2",
                             "C\t3"}},
                  {"MovPN001.txt", movements + registrations +
                                       Lines{registrations.begin(), registrations.begin() + 5}}},
        .run = [](Company& desk, const std::string& folder) {
            return CaricaMovimenti(desk.context, folder + "/MovPN001.txt");
        }};
}

ImportOf payroll() {
    return {
        .files = {{"ZovPaghe-202605.txt", sample("ZovPaghe-202605.txt")}},
        .run = [](Company& desk, const std::string& folder) {
            return CaricaMovPaghe(desk.context, {folder + "/ZovPaghe-202605.txt", "001", 2026, 5});
        }};
}

ImportOf distributorsInvoices() {
    return {.files = {{"FatEnel.txt", sample("FatEnel.txt")}},
            .run = [](Company& desk, const std::string& folder) {
                return importDistributorsInvoices(desk, folder + "/FatEnel.txt");
            }};
}

ImportOf travelAgency() {
    return {.files = {{"prinotPelvar.txt", sample("prinotPelvar.txt")}},
            .run = [](Company& desk, const std::string& folder) {
                return CaricaMovAgViaggi(desk.context, folder + "/prinotPelvar.txt");
            }};
}

/// The closing box of a run that refused nothing. It may still name the lines that it stored, when
/// it passed over some that are for another run.
void expectCompleted(const std::string& box) {
    EXPECT_THAT(box, ::testing::StartsWith("Elaborazione terminata"));
    EXPECT_THAT(box, ::testing::Not(::testing::HasSubstr("non trasferit")));
}

/// A run of the import with some lines damaged, or a refused write, stops or goes on without them;
/// its files are then mended and loaded again as its box says, and the books hold what one
/// undisturbed load gives.
class ReloadedImport : public OnBothEngines {
protected:
    using Damage = std::map<std::string, std::map<int, std::string>>;

    void expectWholeAfterReload(const ImportOf& import, const Damage& damage,
                                std::deque<int> answers = {}) {
        const Rows expected = loadedOnce(import);
        write(company, import, damage);
        company.user.answers = std::move(answers);
        run(import);
        reloadAsTheBoxSays(import, expected);
    }

    void reloadAsTheBoxSays(const ImportOf& import, const Rows& expected) {
        const std::string box = company.user.messages.back();
        SCOPED_TRACE(box);
        for (const auto& [name, lines] : import.files) {
            const std::set<int> imported = importedLines(box, name);
            Lines left;
            for (std::size_t line = 1; line <= lines.size(); ++line) {
                if (!imported.contains(static_cast<int>(line)))
                    left.push_back(lines[line - 1]);
            }
            company.folder.write("carica/" + name, join(left, "\n") + "\n");
        }
        EXPECT_TRUE(run(import).dataTrasferimento);
        expectCompleted(company.user.messages.back());
        EXPECT_TRUE(sameRows(booksOf(company), expected));
    }

    EsitoImportazione run(const ImportOf& import) {
        company.user.messages.clear();
        return import.run(company, folder(company));
    }

    Rows loadedOnce(const ImportOf& import) {
        DemoCompany reference{GetParam()};
        write(reference, import, {});
        EXPECT_TRUE(import.run(reference, folder(reference)).dataTrasferimento);
        expectCompleted(reference.user.messages.back());
        return booksOf(reference);
    }

    static void write(Company& desk, const ImportOf& import, const Damage& damage) {
        for (auto [name, lines] : import.files) {
            if (const auto damaged = damage.find(name); damaged != damage.end()) {
                for (const auto& [line, text] : damaged->second)
                    lines.at(static_cast<std::size_t>(line) - 1) = text;
            }
            desk.folder.write("carica/" + name, join(lines, "\n") + "\n");
        }
    }

    static std::string folder(Company& desk) { return desk.folder.path() / "carica"; }

    DemoCompany company{GetParam()};
};
RUN_ON_BOTH_ENGINES(ReloadedImport);

TEST_P(ReloadedImport, Movements) {
    // A registration refused among those stored, then a line that cannot be read.
    expectWholeAfterReload(movements(), {{"MovPN001.txt",
                                          {{12, "D\t\t05-01-01\t02-01-08\tA\t1.100,00"},
                                           {20, "D\t\t05-01-01\t\tA\t1.O00,00"}}}});
    EXPECT_TRUE(company.folder.read("carica/MovPN001.trasf").starts_with("Movimenti\t"));
}

TEST_P(ReloadedImport, TablesThatTheUserStops) {
    expectWholeAfterReload(movements(), {{"MovPN001Tab.txt", {{10, "B\tdue"}}}}, {2});
}

TEST_P(ReloadedImport, Payroll) {
    expectWholeAfterReload(
        payroll(),
        {{"ZovPaghe-202605.txt",
          {{6, "00120260531/05/26Contributi                    PG04-03-02A0000019200O"}}}});
}

TEST_P(ReloadedImport, DistributorsInvoices) {
    expectWholeAfterReload(distributorsInvoices(),
                           {{"FatEnel.txt", {{3, "004513\tLaboratorio\t10/06/202\t1.000,00"}}}});
}

TEST_P(ReloadedImport, TravelAgency) {
    const ImportOf import = travelAgency();
    const Lines& lines = import.files.begin()->second;
    std::string unbalanced = lines[4];
    unbalanced.replace(unbalanced.find("800,00"), 6, "700,00");
    std::string unreadable = lines[8];
    unreadable.replace(unreadable.find("2.440,00"), 8, "2.44O,00");
    // A registration refused among those stored, then a line that cannot be read.
    expectWholeAfterReload(import, {{"prinotPelvar.txt", {{5, unbalanced}, {9, unreadable}}}});
}

/// The payroll sample, with the record of another company among those of the registration that it
/// follows, and the travel agency's, with the dates asked for, and with an invoice of another year.
ImportOf payrollOfTwoCompanies() {
    ImportOf import = payroll();
    Lines& lines = import.files.begin()->second;
    lines.insert(lines.begin() + 2, lines.back());
    lines.pop_back();
    return import;
}

ImportOf distributorsInvoicesOfAPeriod() {
    ImportOf import = distributorsInvoices();
    Lines& lines = import.files.begin()->second;
    lines.insert(lines.begin() + 2, "000700\tNegozio\t10/01/2025\t10,00");
    import.run = [](Company & desk, const std::string& folder) {
        return CaricaFatture(desk.context, {.file = folder + "/FatEnel.txt",
                                            .dataReg = "30/06/2026"_date,
                                            .dataDa = "01/06/2026"_date,
                                            .causaleFatt = "FA",
                                            .causaleNC = "NA",
                                            .iva = "22",
                                            .aliquota = 22,
                                            .prefisso = "A",
                                            .fornitore = {"03", "01", "01"},
                                            .costo = {
                                                "06",
                                                "02",
                                                "01"
                                            }});
};
return import;
} // namespace

// A run that goes on past the lines that it refuses or passes over ends with the box of one that
// stops: loaded again as it says, it loses and doubles nothing.
TEST_P(ReloadedImport, ACompletedRunThatRefusedOrPassedOverLines) {
    const ImportOf agency = travelAgency();
    std::string unbalanced = agency.files.begin()->second[4];
    unbalanced.replace(unbalanced.find("800,00"), 6, "700,00");
    const Lines payrollLines = payrollOfTwoCompanies().files.begin()->second;
    std::string undated6 = payrollLines[5];
    std::string undated7 = payrollLines[6];
    undated6.replace(9, 8, "99/99/99");
    undated7.replace(9, 8, "99/99/99");
    struct Case {
        const char* what;
        ImportOf import;
        Damage damage;
        std::deque<int> answers;
        /// As the first box names them. The demo company has the state of line 8 already.
        std::map<std::string, std::set<int>> stored;
        bool handedOver; ///< to the transfer
        /// What the box says of the registrations besides their lines, if anything.
        std::string notice = {};
    };
    const Case cases[] = {
        {"a chart row refused, and the user goes on",
         movements(),
         {{"MovPN001Tab.txt", {{2, "0 2\t01\t08\t3\tCaffè del Teatro S.a.s.\t03/06/2026"}}}},
         {1},
         {{"MovPN001Tab.txt", {4, 6, 10, 11}}},
         false,
         // The row refused was the account of its registrations, which the journal refuses too.
         "Le altre registrazioni sono state importate e il file non è stato rinominato: caricare di"
         " nuovo solo quelle non trasferite."},
        {"a registration refused",
         movements(),
         {{"MovPN001.txt", {{12, "D\t\t05-01-01\t02-01-08\tA\t1.100,00"}}}},
         {},
         {{"MovPN001Tab.txt", {2, 4, 6, 10, 11}}},
         false,
         "Le altre registrazioni sono state importate e il file non è stato rinominato: caricare di"
         " nuovo solo quelle non trasferite."},
        {"another company's record passed over, and two dates refused",
         payrollOfTwoCompanies(),
         {{"ZovPaghe-202605.txt", {{6, undated6}, {7, undated7}}}},
         {},
         {{"ZovPaghe-202605.txt", {1, 2, 4, 5}}},
         true},
        {"an invoice outside the dates passed over",
         distributorsInvoicesOfAPeriod(),
         {},
         {},
         {{"FatEnel.txt", {2, 4, 5}}},
         true},
        {"a registration refused",
         agency,
         {{"prinotPelvar.txt", {{5, unbalanced}}}},
         {},
         {{"prinotPelvar.txt", {2, 3, 6, 7, 8, 9}}},
         false},
    };
    Snapshot books{company};
    for (const auto& [what, import, damage, answers, stored, handedOver, notice] : cases) {
        SCOPED_TRACE(concat(import.files.rbegin()->first, ": ", what));
        books.restore();
        company.db().EseguiSql("DELETE FROM TaBolli WHERE CodEseBollo IN ('A', 'B', 'C')");
        const Rows expected = loadedOnce(import);
        write(company, import, damage);
        company.user.answers = answers;
        EXPECT_EQ(run(import).dataTrasferimento.has_value(), handedOver);
        const std::string box = company.user.messages.back();
        EXPECT_THAT(box, ::testing::StartsWith("Elaborazione terminata\r\nFile "));
        if (!notice.empty())
            EXPECT_THAT(box, ::testing::EndsWith(notice));
        for (const auto& [name, lines] : stored)
            EXPECT_EQ(importedLines(box, name), lines) << name << " in " << box;
        // Files that are still to be loaded again keep their names.
        for (const auto& [name, lines] : import.files)
            EXPECT_TRUE(std::filesystem::exists(folder(company) + "/" + name)) << name;
        reloadAsTheBoxSays(import, expected);
    }
}

TEST_P(ReloadedImport, AfterAWriteOrCommitThatFails) {
    // The server is slower: there the writes are refused at a spread of places.
    const int step = GetParam() == Engine::Sqlite ? 1 : 7;
    Snapshot books{company};
    for (const ImportOf& import :
         {movements(), payroll(), distributorsInvoices(), travelAgency()}) {
        const Rows expected = loadedOnce(import);
        for (int refused = 1;; refused += step) {
            SCOPED_TRACE(concat(import.files.rbegin()->first, ", write ", refused));
            books.restore();
            company.db().EseguiSql("DELETE FROM TaBolli WHERE CodEseBollo IN ('A', 'B', 'C')");
            write(company, import, {});
            // A table's row that fails asks whether to go on: the user stops.
            company.user.answers = {2};
            company.watcher = failOnWrite(refused);
            const EsitoImportazione outcome = run(import);
            company.watcher = {};
            if (outcome.dataTrasferimento) { // the run never came to that write
                EXPECT_TRUE(sameRows(booksOf(company), expected));
                break;
            }
            reloadAsTheBoxSays(import, expected);
        }
    }
}

} // namespace vatrel::testing
} // namespace vatrel::testing
