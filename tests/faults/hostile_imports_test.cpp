#include "faults/books.h"
#include "faults/hostile_inputs.h"
#include "import/carica_movimenti.h"
#include "import/carica_paghe.h"
#include "import_suppliers/carica_ag_viaggi.h"
#include "platform/conversions.h"
#include "platform/rounding.h"
#include "support/demo.h"
#include "support/import_files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

// Whatever a file to import holds, each of its records is stored whole, or the user is told of it;
// and nothing else is written. The tests read the file for themselves, by docs/FILE_FORMATS.md.

namespace vatrel::testing {
namespace {

using ::testing::IsEmpty;

struct FileLine {
    int number;
    std::string text;
};
using FileLines = std::vector<FileLine>;

/// Up to the first line that is no text, which is given too.
FileLines linesOf(std::string_view file) {
    if (file.starts_with("\xEF\xBB\xBF"))
        file.remove_prefix(3);
    FileLines lines;
    bool utf8 = true;
    for (const std::string& text :
         Dividi(SostituisciSegnaposti(file, {{"\r\n", "\n"}, {"\r", "\n"}}), "\n")) {
        lines.push_back({static_cast<int>(lines.size()) + 1, text});
        if (text.find('\0') != std::string::npos || text.size() > std::size_t{1024} * 1024)
            break;
        utf8 = utf8 && isValidUtf8(text);
    }
    for (FileLine& line : lines)
        line.text = utf8 ? line.text : fromWindows1252(line.text);
    return lines;
}

/// What a file asks to be stored together.
struct Registration {
    int firstLine = 0;
    int lastLine = 0;
    Rows amounts;

    /// A text that is no amount matches no stored row.
    void add(const FileLine& line, std::string_view kind, std::optional<Currency> amount) {
        lastLine = line.number;
        amounts.push_back(concat(kind, amount ? NumeroInTesto(*amount) : "?"));
    }
};
using Registrations = std::vector<Registration>;

Registrations movementsIn(const FileLines& lines) {
    Registrations all;
    for (const FileLine& line : lines) {
        const Campi fields{line.text};
        const std::string kind = line.number == 1 ? "" : toUpper(fields.Testo(1));
        if (kind == "T" || (all.empty() && isOneOf(kind, {"D", "I"})))
            all.push_back({line.number, line.number});
        if (isOneOf(kind, {"D", "I"}))
            all.back().add(line, kind, ProvaInValuta(fields.Testo(kind == "D" ? 6 : 4)));
    }
    return all;
}

Registrations payrollIn(const FileLines& lines) {
    Registrations all;
    std::string previous;
    for (const FileLine& line : lines) {
        if (left(line.text, 3) != "001" ||
            ProvaInIntero(mid(line.text, 4, 4)).value_or(2026) != 2026 ||
            ProvaInIntero(mid(line.text, 8, 2)).value_or(5) != 5)
            continue;
        const std::string key = mid(line.text, 10, 8) + "|" + mid(line.text, 48, 2);
        if (!sameText(key, std::exchange(previous, key)))
            all.push_back({line.number});
        std::optional<Currency> amount = ProvaInValuta(mid(line.text, 59, 11));
        if (amount)
            amount = ArrotondaImporto(amount->toDouble() / 100, Arrotondamento::Vicino, 2);
        all.back().add(line, "D", amount);
    }
    return all;
}

/// Only the first line with content may be a file's titles, whose column 1 is a word: letters
/// and no digit.
bool titles(const FileLines& lines, const FileLine& line) {
    const auto first =
        std::ranges::find_if(lines, [](const FileLine& each) { return !IsVuoto(each.text); });
    const std::string column = Campi{line.text}.Testo(1);
    return first != lines.end() && first->number == line.number && !IsVuoto(column) &&
           std::ranges::none_of(column, [](char c) { return c >= '0' && c <= '9'; });
}

Registrations invoicesIn(const FileLines& lines) {
    Registrations all;
    const auto dateOf = [](const Campi& fields) {
        const std::string& day = fields.Testo(3);
        return ProvaInData(concat(left(day, 2), "/", mid(day, 4, 2), "/", right(day, 4)));
    };
    for (const FileLine& line : lines) {
        const Campi fields{line.text};
        if (IsVuoto(line.text) || titles(lines, line))
            continue;
        const auto date = dateOf(fields);
        if (date && (*date < "01/01/1980"_date || *date > "01/01/2200"_date))
            continue;
        std::string total = trim(fields.Testo(4));
        total.erase(0, total.starts_with('-') ? 1 : 0);
        all.emplace_back(Registration{line.number}).add(line, "D", ProvaInValuta(total));
    }
    return all;
}

Registrations agencyJournalIn(const FileLines& lines) {
    Registrations all;
    std::optional<int> previous;
    for (const FileLine& line : lines) {
        if (IsVuoto(line.text) || titles(lines, line))
            continue;
        const Campi fields{line.text};
        // A line without its number goes with the one before.
        const bool numbered = !IsVuoto(fields.Testo(1));
        const std::optional<int> group = numbered ? ProvaInLong(fields.Testo(1)) : previous;
        const bool another = group != std::exchange(previous, group) || !group;
        if (all.empty() || (numbered && another))
            all.push_back({line.number});
        const bool debit = sameText(fields.Testo(8), "D");
        all.back().add(line, "D", ProvaInValuta(fields.Testo(debit ? 10 : 11)));
    }
    return all;
}

/// How an import is run, and how its outcome is held against its file.
struct Import {
    std::string file;
    std::vector<std::string> words;
    std::function<void(Desk&, const std::string& path)> run;
    std::function<Registrations(const FileLines&)> read;
    std::vector<std::string> tables; ///< those that it may write
    std::string amounts;             ///< SQL for the stored rows that stand for the file's lines
    std::string broken;              ///< a condition that no header T may meet
    std::vector<std::string> notes;  ///< lines of the log that speak of the whole file
    std::function<Rows(Desk&)> strays{}; ///< stored rows that break the rules of the file
};

const std::string detailAmounts = "SELECT Anno, NumReg, 'D' AS Kind, ImportoMon AS Amount"
                                  " FROM MovPnDettFatt";

std::string ofHeader(std::string_view what, std::string_view table, std::string_view also = {}) {
    return concat("(SELECT ", what, " FROM ", table,
                  " R WHERE R.Anno = T.Anno AND R.NumReg = T.NumReg", also, ")");
}

/// The detail rows' terms do not cancel out. SQLite adds in binary, so large sums carry some noise.
std::string unbalanced(std::string_view term, std::string_view details = "MovPnDettFatt") {
    return ofHeader(concat("ABS(SUM(", term, ")) - SUM(ABS(", term, ")) / 1e15"), details) +
           " > 0.00005";
}

/// What the journal would not take: no rows, debits and credits that differ, no causal, a row on
/// no account.
/// Of a header T, what the journal would not take: no rows, debits and credits that differ, no
/// causal, a row on no account.
std::string notWhole(std::string_view details = "MovPnDettFatt") {
    return concat(
        ofHeader("COUNT(*)", details), " = 0 OR ",
        unbalanced("CASE UPPER(DareAvere) WHEN 'D' THEN Importo ELSE -Importo END", details),
        " OR TRIM(COALESCE(Causale, '')) = '' OR ",
        ofHeader(
            "COUNT(*)", details,
            " AND (TRIM(COALESCE(GruppoPartita, '')) = '' OR"
            " TRIM(COALESCE(MastroPartita, '')) = '' OR TRIM(COALESCE(ContoPartita, '')) = '')"),
        " > 0");
}

/// The bytes of the character at `at` when it is a control character, a space of any width or a
/// character that shows nothing; else 0.
std::size_t invisibleAt(const std::string& text, std::size_t at) {
    static const std::vector<std::pair<std::string, std::string>> invisible{
        {"\xC2\x80", "\xC2\xA0"}, // C1 controls, no-break space
        {"\xC2\xAD", "\xC2\xAD"}, // soft hyphen
        {"\xE1\x9A\x80", "\xE1\x9A\x80"},
        {"\xE2\x80\x80", "\xE2\x80\x8F"}, // spaces, zero-width spaces, joiners and marks
        {"\xE2\x80\xA8", "\xE2\x80\xAF"}, // separators, embeddings, narrow no-break space
        {"\xE2\x81\x9F", "\xE2\x81\xAF"}, // medium space, word joiner, isolates
        {"\xE3\x80\x80", "\xE3\x80\x80"},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},
    };
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte <= 0x20 || byte == 0x7F)
        return 1;
    for (const auto& [first, last] : invisible) {
        const std::string here = text.substr(at, first.size());
        if (here >= first && here <= last)
            return first.size();
    }
    return 0;
}

/// A part of a code that shows all that it holds.
bool visible(const std::string& part) {
    if (part.empty() || !isValidUtf8(part))
        return false;
    for (std::size_t at = 0; at < part.size(); ++at) {
        if (invisibleAt(part, at) > 0)
            return false;
    }
    return true;
}

/// The text has a character that shows.
bool shows(const std::string& text) {
    for (std::size_t at = 0; at < text.size();
         at += std::max<std::size_t>(invisibleAt(text, at), 1))
        if (invisibleAt(text, at) == 0)
            return true;
    return false;
}

/// The rows of the table whose account or kind is not one that a user could type and see: a part
/// with a blank of any kind, or a kind other than "1", "2" and "3".
Rows hiddenAccounts(Desk& desk, const std::string& table, const std::string& kindAndParts) {
    Rows found;
    for (const Record& row : desk.db().ApriRs(concat("SELECT ", kindAndParts, " FROM ", table))) {
        const std::vector<Value>& values = row.values();
        if (!isOneOf(values[0].text(), {"1", "2", "3"}) ||
            !std::ranges::all_of(values.begin() + 1, values.end(),
                                 [](const Value& part) { return visible(part.text()); }))
            found.push_back(concat(table, ": \"", values[0].text(), "\" \"", values[1].text(),
                                   "\" \"", values[2].text(), "\" \"", values[3].text(), "\""));
    }
    return found;
}

/// The same code finds the same account, in the chart, the journal and the balances.
void expectVisibleAccounts(Desk& desk, bool journal) {
    EXPECT_THAT(hiddenAccounts(desk, "PianoConti", "Tipo, Gruppo, Mastro, Conto"), IsEmpty());
    const std::string parts = "TipoPartita, GruppoPartita, MastroPartita, ContoPartita";
    EXPECT_THAT(hiddenAccounts(desk, journal ? "MovPnDett" : "MovPnDettFatt", parts), IsEmpty());
    if (journal)
        EXPECT_THAT(
            hiddenAccounts(desk, "PdcProg", "PartTipo, CoPartGruppo, CoPartMastro, CoPartConto"),
            IsEmpty());
}

struct LineRange {
    int first;
    int last;
};

class HostileImport : public OnBothEngines {
protected:
    HostileImport() {
        company.user.whileBoxIsOpen = [this] { company.user.answers = {1}; }; // "go on"
    }

    void tryMutationsOf(const Import& import) {
        round(import, [&](const FileLines& lines) {
            expectWritesOnlyTo(import.tables);
            EXPECT_EQ(company.count(concat("MovPnTesFatt T WHERE ", notWhole())), 0);
            EXPECT_EQ(company.count(concat("MovPnTesFatt T WHERE ", import.broken)), 0);
            expectVisibleAccounts(company, false);
            if (import.strays)
                EXPECT_THAT(import.strays(company), IsEmpty());
            expectAllAccountedFor(import, import.read(lines));
        });
    }

    void round(const Import& import, const std::function<void(const FileLines&)>& check) {
        const Sample sample{sourceText("demo/carica/" + import.file), import.words};
        const Rows before = unnumberedBooks(company);
        Snapshot books{company};
        withHostileInputs(sample, GetParam() == Engine::Sqlite ? 300 : 30, [&](const auto& input) {
            std::filesystem::remove_all(company.folder.path() / "carica");
            company.user.messages.clear();
            path_ = company.folder.write("carica/" + import.file, input);
            runWatched(import);
            ASSERT_FALSE(company.user.messages.empty());
            EXPECT_FALSE(company.user.busy || company.user.progressOpen);
            EXPECT_EQ(company.db().transactionDepth(), 0);
            check(linesOf(input));
            if (HasFailure())
                ADD_FAILURE() << left(input, 3000) << "\n\n" << left(allMessages(), 3000);
            books.restore();
        });
        EXPECT_TRUE(sameRows(unnumberedBooks(company), before));
    }

    void expectWritesOnlyTo(const std::vector<std::string>& tables) const {
        const std::set<std::string, TextLess> allowed{tables.begin(), tables.end()};
        for (const std::string& table : written_)
            EXPECT_TRUE(allowed.contains(table)) << table << " was written";
    }

    /// The line that a box names; 0 for the file as a whole.
    std::optional<int> lineNamedBy(const std::string& message) const {
        const std::size_t file = message.find(path_);
        if (file == std::string::npos)
            return std::nullopt;
        const std::string rest = message.substr(file + path_.size(), 20);
        return rest.starts_with(", riga ") ? std::stoi(rest.substr(7)) : 0;
    }

    /// Where an error ended the run, if one did.
    std::optional<int> lineOfError() const {
        const std::string& last = company.user.messages.back();
        if (last.starts_with("Elaborazione terminata"))
            return std::nullopt;
        EXPECT_TRUE(last.starts_with("Errore(") && lineNamedBy(last)) << "the file is not named";
        return lineNamedBy(last).value_or(0);
    }

    DemoCompany company{GetParam()};

private:
    /// Nothing of a file may reach the text of a statement: it has no literal but the program's
    /// own.
    void runWatched(const Import& import) {
        written_.clear();
        company.watcher = [this](const Step& step) {
            EXPECT_EQ(step.sql.find_first_of(";\\$%"), std::string_view::npos) << step.sql;
            if (step.kind != Step::Kind::Write)
                return;
            const Pezzi words = Dividi(SostituisciSegnaposti(step.sql, {{"\"", ""}}), " ");
            if (!sameText(words[1], "SELECT")) // waiting for a turn
                written_.insert(sameText(words[1], "INSERT")   ? words[3]
                                : sameText(words[1], "UPDATE") ? words[2]
                                                               : std::string{step.sql});
        };
        import.run(company, path_);
        company.watcher = {};
    }

    /// The amounts of each registration of the work archive.
    std::vector<Rows> stored(const Import& import) {
        const auto keyOf = [](const Record& row) {
            return concat(row.LeggiCampo("Anno"), "/", row.LeggiCampo("NumReg"));
        };
        std::map<std::string, Rows> byKey;
        for (const Record& header : company.db().ApriRs("SELECT Anno, NumReg FROM MovPnTesFatt"))
            byKey[keyOf(header)];
        for (const Record& row : company.db().ApriRs("SELECT Anno, NumReg FROM MovPnDettFatt UNION"
                                                     " SELECT Anno, NumReg FROM MovPnIvaFatt"))
            EXPECT_TRUE(byKey.contains(keyOf(row))) << keyOf(row) << " has no header";
        for (const Record& row : company.db().ApriRs(import.amounts)) {
            byKey[keyOf(row)].push_back(row.LeggiCampo("Kind") +
                                        NumeroInTesto(row.LeggiCampo<Currency>("Amount")));
        }
        std::vector<Rows> all;
        all.reserve(byKey.size());
        for (auto& [key, amounts] : byKey)
            all.push_back(std::move(amounts));
        return all;
    }

    /// The lines that each refusal of the log names: "Riga 4: …" or "… (file, righe 4-6)".
    std::vector<LineRange> refusedLines(const Import& import) const {
        Pezzi log = Dividi(company.user.messages.back(), CRLF);
        std::vector<LineRange> named;
        const auto heading = std::ranges::find(log, "Movimenti non trasferiti");
        for (auto line = heading == log.end() ? log.end() : heading + 1; line != log.end();
             ++line) {
            if (std::ranges::count(import.notes, *line) > 0)
                continue;
            const std::size_t file = line->rfind(path_ + ", rig");
            const std::string place =
                file == std::string::npos ? left(*line, 20) : line->substr(file + path_.size() + 2);
            int first = 0;
            int last = 0;
            if (std::sscanf(place.c_str(), "righe %d-%d)", &first, &last) == 2 ||
                std::sscanf(place.c_str(), "riga %d)", &first) == 1 ||
                std::sscanf(place.c_str(), "Riga %d:", &first) == 1) {
                named.push_back({first, std::max(first, last)});
            } else {
                ADD_FAILURE() << "a refusal that names no line: " << *line;
            }
        }
        return named;
    }

    /// Each of the first so many registrations is either refused in the log, which names its lines,
    /// or stored; and nothing else is.
    static bool accountsFor(std::span<const Registration> asked, std::vector<Rows> found,
                            const std::vector<LineRange>& named) {
        const auto meet = [](const LineRange& range, const Registration& registration) {
            return range.first <= registration.lastLine && range.last >= registration.firstLine;
        };
        for (const LineRange& range : named) {
            if (std::ranges::none_of(asked, [&](const auto& each) { return meet(range, each); }))
                return false;
        }
        for (const Registration& registration : asked) {
            if (std::ranges::any_of(named,
                                    [&](const auto& range) { return meet(range, registration); }))
                continue;
            const auto match = std::ranges::find_if(found, [&](const Rows& amounts) {
                return std::ranges::is_permutation(amounts, registration.amounts);
            });
            if (match == found.end())
                return false;
            found.erase(match);
        }
        return found.empty();
    }

    /// An error costs the registrations from its line on, and the one that was still open.
    void expectAllAccountedFor(const Import& import, const Registrations& asked) {
        std::size_t least = asked.size();
        std::size_t most = asked.size();
        if (const int line = lineOfError().value_or(0)) {
            const auto before = [&](int Registration::*end) {
                return static_cast<std::size_t>(std::ranges::count_if(
                    asked, [&](const Registration& each) { return each.*end < line; }));
            };
            least = std::max<std::size_t>(before(&Registration::firstLine), 1) - 1;
            most = before(&Registration::lastLine);
        }
        const std::vector<Rows> found = stored(import);
        const std::vector<LineRange> named = refusedLines(import);
        for (std::size_t count = least; count <= most; ++count) {
            if (accountsFor(std::span{asked}.first(count), found, named))
                return;
        }
        ADD_FAILURE() << "The file and the log do not agree with what is stored: "
                      << ::testing::PrintToString(found);
    }

    std::string allMessages() const { return join(company.user.messages, "\n"); }

    std::string path_;
    std::set<std::string> written_;
};
RUN_ON_BOTH_ENGINES(HostileImport);

/// What the movement import adds when it refused a registration but stored others.
const std::string storedTheOthers =
    "Le altre registrazioni sono state importate e il file non è stato rinominato: caricare di"
    " nuovo solo quelle non trasferite.";

TEST_P(HostileImport, Movements) {
    tryMutationsOf(
        {.file = "MovPN001.txt",
         .words = {"T", "D", "I", "Fattura", "NC", "USD", "L.", "T:Anno", "T:NumReg", "T:DataReg",
                   "D:NumReg", "D:Anno", "D:RigReg", "I:NumReg", "I:Iva", "T:CIG\"=1; --"},
         .run =
             [this](Desk& desk, const std::string& path) {
                 company.folder.write("carica/MovPN001Tab.txt", "");
                 const bool done =
                     CaricaMovimenti(desk.context, path).dataTrasferimento.has_value();
                 EXPECT_EQ(done, !std::filesystem::exists(path)) << "renamed only when imported";
             },
         .read = movementsIn,
         .tables = {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt", "LibriIva"},
         .amounts =
             detailAmounts + " UNION ALL SELECT Anno, NumReg, 'I', ImponibileMon FROM MovPnIvaFatt",
         .broken = "NumReg <= 0",
         .notes = {storedTheOthers}});
}

TEST_P(HostileImport, Payroll) {
    tryMutationsOf({.file = "ZovPaghe-202605.txt",
                    .words = {"001202605", "D", "A", "PG", "060301  ", "31/05/26"},
                    .run =
                        [](Desk& desk, const std::string& path) {
                            CaricaMovPaghe(desk.context, {path, "001", 2026, 5});
                        },
                    .read = payrollIn,
                    .tables = {"MovPnTesFatt", "MovPnDettFatt"},
                    .amounts = detailAmounts,
                    .broken = "1 = 0"});
}

TEST_P(HostileImport, DistributorsInvoices) {
    tryMutationsOf({
        .file = "FatEnel.txt",
        .words = {"10.06.2026", "01/01/1980", "02/01/2200", "0,01", "-0,01"},
        .run = importDistributorsInvoices,
        .read = invoicesIn,
        .tables = {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt", "LibriIva"},
        .amounts = detailAmounts + " WHERE RigReg = 1",
        .broken = concat(ofHeader("COUNT(*)", "MovPnDettFatt"), " <> 3 OR ",
                         ofHeader("COUNT(*)", "MovPnIvaFatt"), " <> 1 OR ",
                         unbalanced("CASE DareAvere WHEN 'D' THEN Importo ELSE -Importo END"),
                         " OR NumProt <> NumReg + 20"),
    });
}

TEST_P(HostileImport, TravelAgency) {
    // A VAT code of blanks alone is none.
    const auto codesWithoutVatRow = [](Desk& desk) {
        Rows found;
        for (const Record& row : desk.db().ApriRs(
                 "SELECT NumReg, Iva FROM MovPnDettFatt R WHERE NOT EXISTS"
                 " (SELECT * FROM MovPnIvaFatt I"
                 " WHERE I.Anno = R.Anno AND I.NumReg = R.NumReg AND I.Iva = R.Iva)")) {
            if (shows(row.LeggiCampo("Iva")))
                found.push_back(row.LeggiCampo("NumReg") + " " + row.LeggiCampo("Iva"));
        }
        return found;
    };
    tryMutationsOf({
        .file = "prinotPelvar.txt",
        .words = {"Nr", "D", "FV", "NC", "FA", "NA", "CO", "02-01-77", "99-99-99", "22"},
        .run = [](Desk& desk, const auto& path) { CaricaMovAgViaggi(desk.context, path); },
        .read = agencyJournalIn,
        .tables = {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt", "LibriIva", "PianoConti"},
        .amounts = detailAmounts + " WHERE Forzatura <> 'I'",
        .broken = concat(unbalanced("CASE Forzatura WHEN 'I' THEN Importo ELSE -Imposta END"),
                         " OR (Causale = 'FA' AND NumProt = 0)"),
        .strays = codesWithoutVatRow,
    });
}

/// The table that the definition names has a row with the key of the data line.
bool holdsKeyOf(Desk& desk, const Campi& definition, const Campi& data) {
    const Table* table = desk.db().TabellaDao(definition.Testo(2));
    if (table == nullptr)
        return false;
    std::string sql = "SELECT * FROM " + quoteName(table->name()) + " WHERE 1 = 1";
    std::vector<Value> key;
    for (std::size_t field = 1; std::cmp_less_equal(field, definition.Intero(3)); ++field) {
        const auto index = table->find(definition.Testo(2 * field + 2));
        if (!index || std::ranges::count(table->primaryKey(), *index) == 0)
            continue;
        const Column& column = table->columns()[*index];
        sql += " AND " + quoteName(column.name) + " = ?";
        key.push_back(
            column.convert(ValoreDelTipo(data.Testo(field), definition.Intero(2 * field + 3))));
    }
    return !desk.db().ApriRs(sql, key).Vuoto();
}

TEST_P(HostileImport, Tables) {
    company.context.ggDbComune.EseguiSql(
        "INSERT INTO Appoggio (Codice, Descr1, Descr2) VALUES ('ImportaTab', 'TabIva', 'tutti')");
    const Import import{
        .file = "MovPN001Tab.txt",
        .words = {"Tabella:", "TabIva", "PianoConti", "LibriIva", "Appoggio", "sqlite_master",
                  "pg_class", "TabIva\" (Iva) VALUES ('X'); --", "Iva", "Conto", "22", "01"},
        .run = [this](Desk& desk, const std::string&) {
            CaricaMovimenti(desk.context, company.folder.write("carica/MovPN001.txt", "Movimenti"));
        }};
    round(import, [this](const FileLines& lines) {
        std::set<std::optional<int>> reported;
        for (const std::string& message : company.user.messages)
            reported.insert(lineNamedBy(message));
        lineOfError();

        std::vector<std::string> named;
        Campi definition{""};
        for (const FileLine& line : lines) {
            const Campi fields{line.text};
            if (sameText(trim(fields.Testo(1)), "Tabella:")) {
                definition = fields;
                named.push_back(fields.Testo(2));
            } else if (!IsVuoto(line.text) && !reported.contains(line.number)) {
                EXPECT_TRUE(holdsKeyOf(company, definition, fields)) << "line " << line.number;
            }
        }
        std::erase_if(named, [](const auto& name) { return startsWithText(name, "sqlite_"); });
        std::erase_if(named, [](const auto& name) { return startsWithText(name, "pg_"); });
        expectWritesOnlyTo(named);
    });
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts{""};
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string joinWith(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts)
        text += (&part == parts.data() ? "" : std::string{separator}) + part;
    return text;
}

/// A sample of the demo company with one of its lines changed: some of its TAB-separated columns,
/// or for a fixed-width record the text from a position on.
std::string sampleWith(const std::string& file, int line, const Columns& changed) {
    std::vector<std::string> lines = splitAt(sourceText("demo/carica/" + file), '\n');
    std::string& text = lines.at(static_cast<std::size_t>(line) - 1);
    const bool crlf = text.ends_with('\r');
    if (crlf)
        text.pop_back();
    std::vector<std::string> fields = splitAt(text, '\t');
    for (const auto& [column, value] : changed) {
        if (fields.size() == 1)
            fields.front().replace(column - 1, value.size(), value);
        else
            fields.at(column - 1) = value;
    }
    text = joinWith(fields, "\t") + (crlf ? "\r" : "");
    return joinWith(lines, "\n");
}

enum class Kind { Movements, Payroll, Distributor, Agency };

struct Damage {
    const char* what;
    Kind kind;
    std::string content;
    int errorLine; ///< the line at which an error ends the run, or 0
    Rows refused;  ///< the log's lines, with "(FILE," for the file and its comma
    Rows archive;  ///< "NumReg|detail rows|VAT rows"
    Rows registers;
    /// What the box of a run that refused something says of the lines stored, before its log.
    std::string stored = {};
};

/// The box's account of a file from which registrations on these lines were stored, after the
/// demo's tables file for a movement file.
std::string storedFrom(const std::string& lines, const std::string& file = "prinotPelvar.txt") {
    const std::string tables = file == "MovPN001.txt"
                                   ? concat(CRLF, "File MovPN001Tab.txt: dati delle"
                                                  " tabelle importati dalle righe"
                                                  " 2-4, tranne la riga 3")
                                   : "";
    return concat(tables, CRLF, "File ", file, ": registrazioni importate dalle righe ", lines,
                  reloadAdvice);
}

const Rows demoRegisters{"A|A|20", "V|V|36"};

/// Damaged files of every kind, through the real imports of the demo company;
/// then the transfer, after which the journal holds only what the work archive held.
class DamagedImport : public OnBothEngines {
protected:
    void run(const Damage& damage) {
        static const std::map<Kind, std::string> files{{Kind::Movements, "MovPN001.txt"},
                                                       {Kind::Payroll, "ZovPaghe-202605.txt"},
                                                       {Kind::Distributor, "FatEnel.txt"},
                                                       {Kind::Agency, "prinotPelvar.txt"}};
        company.user.messages.clear();
        company.folder.write("carica/MovPN001Tab.txt", sourceText("demo/carica/MovPN001Tab.txt"));
        const std::string path =
            company.folder.write("carica/" + files.at(damage.kind), damage.content);
        switch (damage.kind) {
        case Kind::Movements:
            CaricaMovimenti(company.context, path);
            break;
        case Kind::Payroll:
            CaricaMovPaghe(company.context, {path, "001", 2026, 5});
            break;
        case Kind::Distributor:
            importDistributorsInvoices(company, path);
            break;
        case Kind::Agency:
            CaricaMovAgViaggi(company.context, path);
            break;
        }

        const std::string& last = company.user.messages.back();
        if (damage.errorLine > 0) {
            EXPECT_TRUE(last.starts_with("Errore(")) << last;
            EXPECT_NE(last.find(concat(path, ", riga ", damage.errorLine)), std::string::npos)
                << last;
        } else {
            std::string log = damage.refused.empty()
                                  ? ""
                                  : SostituisciSegnaposti("\r\nMovimenti non trasferiti\r\n" +
                                                              join(damage.refused, CRLF),
                                                          {{"(FILE,", "(" + path + ","}});
            // A movement file that keeps its name must not be loaded again whole.
            if (damage.kind == Kind::Movements && !damage.refused.empty()) {
                EXPECT_TRUE(std::filesystem::exists(path));
                if (!damage.archive.empty())
                    log += CRLF + storedTheOthers;
            }
            EXPECT_EQ(last, "Elaborazione terminata" + damage.stored + log);
        }
        EXPECT_EQ(workArchive(company), damage.archive);
        EXPECT_EQ(company.rows("SELECT TipoReg, Pref, NumDoc FROM LibriIva ORDER BY TipoReg, Pref"),
                  damage.registers);

        transferAll(company);
        EXPECT_EQ(company.count("MovPnTes"), static_cast<int>(damage.archive.size()));
        EXPECT_EQ(company.count(concat("MovPnTes T WHERE ", notWhole("MovPnDett"))), 0);
        expectVisibleAccounts(company, true);
    }

    DemoCompany company{GetParam()};
};
RUN_ON_BOTH_ENGINES(DamagedImport);

TEST_P(DamagedImport, NeverLeavesARegistrationThatTheJournalWouldRefuse) {
    const std::string agency = "prinotPelvar.txt";
    const std::string payroll = "ZovPaghe-202605.txt";
    const std::string movements = "MovPN001.txt";
    const Damage cases[] = {
        {"a registration without causal or account on its opening line",
         Kind::Agency,
         "3\t\t20/06/2026\r\n3\t\t\t05-01-04\t\t\t\tA\t\t\t100,00",
         0,
         {"Registrazione 3 rifiutata: non quadra, senza causale, riga 1 del file senza conto, dare"
          " 0,00, avere 100,00 (FILE, righe 1-2)"},
         {},
         demoRegisters,
         "\r\nFile prinotPelvar.txt: nessuna registrazione importata"},
        {"the first sale's second line without its number",
         Kind::Agency,
         sampleWith(agency, 3, {{1, ""}}),
         0,
         {"Registrazione 1 con la riga 3 senza numero di registrazione (FILE, righe 2-3)"},
         {"1|3|1", "2|3|1", "3|2|0"},
         {"A|A|21", "C|C|1", "V|V|36"},
         storedFrom("4-9")},
        {"a sale that does not balance",
         Kind::Agency,
         sampleWith(agency, 3, {{11, "2.100,00"}}),
         0,
         {"Registrazione 1 rifiutata: non quadra, dare 2.440,00, avere 2.540,00 (FILE, righe 2-3)"},
         {"1|3|1", "2|3|1", "3|2|0"},
         {"A|A|21", "C|C|1", "V|V|36"},
         storedFrom("4-9")},
        {"a purchase that does not balance takes no protocol",
         Kind::Agency,
         sampleWith(agency, 5, {{10, "700,00"}}),
         0,
         {"Registrazione 2 rifiutata: non quadra, dare 780,00, avere 880,00 (FILE, righe 4-5)"},
         {"1|3|1", "2|3|1", "3|2|0"},
         {"A|A|20", "C|C|1", "V|T|7", "V|V|36"},
         storedFrom("2-9, tranne le righe 4-5")},
        {"an opening line without account",
         Kind::Agency,
         sampleWith(agency, 8, {{4, ""}}),
         0,
         {"Registrazione 4 rifiutata: riga 8 del file senza conto, dare 2.440,00, avere 2.440,00"
          " (FILE, righe 8-9)"},
         {"1|3|1", "2|3|1", "3|3|1"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"},
         storedFrom("2-7; dalla riga 8 nulla è stato importato")},
        {"a date whose year lost three digits",
         Kind::Agency,
         sampleWith(agency, 6, {{3, "29/05/6"}}),
         0,
         {"Registrazione 3 con data registrazione 29/05/6 non valida (FILE, righe 6-7)"},
         {"1|3|1", "2|3|1", "3|2|0"},
         {"A|A|21", "V|T|7", "V|V|36"},
         storedFrom("2-9, tranne le righe 6-7")},
        {"a later line without account",
         Kind::Agency,
         sampleWith(agency, 3, {{4, ""}}),
         0,
         {"Registrazione 1 rifiutata: riga 3 del file senza conto, dare 2.440,00, avere 2.440,00"
          " (FILE, righe 2-3)"},
         {"1|3|1", "2|3|1", "3|2|0"},
         {"A|A|21", "C|C|1", "V|V|36"},
         storedFrom("4-9")},
        {"a later registration without causal",
         Kind::Agency,
         sampleWith(agency, 8, {{6, ""}}),
         0,
         {"Registrazione 4 rifiutata: senza causale, dare 2.440,00, avere 2.440,00 (FILE, righe"
          " 8-9)"},
         {"1|3|1", "2|3|1", "3|3|1"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"},
         storedFrom("2-7; dalla riga 8 nulla è stato importato")},
        {"a first line that is a sound invoice",
         Kind::Distributor,
         "004512\tNegozio\t10/06/2026\t488,00\n",
         0,
         {},
         {"1|3|1"},
         {"A|A|21", "V|V|36"}},
        {"a first line that is an invoice without date and total",
         Kind::Distributor,
         "004512\tNegozio\n004513\tLaboratorio\t10/06/2026\t1.000,00\n",
         1,
         {},
         {},
         demoRegisters},
        {"an invoice whose year lost a digit",
         Kind::Distributor,
         sampleWith("FatEnel.txt", 3, {{3, "10/06/202"}}),
         3,
         {},
         {"1|3|1"},
         {"A|A|21", "V|V|36"}},
        {"cents with a decimal comma",
         Kind::Payroll,
         sampleWith(payroll, 1, {{59, "00000640,00"}}),
         1,
         {},
         {},
         demoRegisters},
        {"cents with a letter",
         Kind::Payroll,
         sampleWith(payroll, 2, {{59, "0000005881A"}}),
         2,
         {},
         {},
         demoRegisters},
        {"cents with blanks before them, which are a whole number still",
         Kind::Payroll,
         sampleWith(payroll, 1, {{59, "     640000"}}),
         0,
         {},
         {"1|4|0", "2|2|0"},
         demoRegisters,
         storedFrom("1-6; riga 7 di un'altra ditta o di un altro mese", payroll)},
        {"cents with a point",
         Kind::Payroll,
         sampleWith(payroll, 3, {{59, "00001211.84"}}),
         3,
         {},
         {},
         demoRegisters},
        {"cents with a blank inside",
         Kind::Payroll,
         sampleWith(payroll, 6, {{59, "00000 92000"}}),
         6,
         {},
         {"1|4|0"},
         demoRegisters},
        {"a registration that does not balance",
         Kind::Payroll,
         sampleWith(payroll, 4, {{59, "00000460001"}}),
         0,
         {"Registrazione rifiutata: non quadra, dare 6.400,00, avere 6.400,01 (FILE, righe 1-4)"},
         {"1|2|0"},
         demoRegisters,
         storedFrom("5-6; riga 7 di un'altra ditta o di un altro mese", payroll)},
        {"a date whose year lost a digit, which leaves the lines before it unbalanced",
         Kind::Payroll,
         sampleWith(payroll, 4, {{10, "29/05/6 "}}),
         0,
         {"Registrazione rifiutata: non quadra, dare 6.400,00, avere 1.800,00 (FILE, righe 1-3)",
          "Riga 4: data registrazione 29/05/6 non valida"},
         {"1|2|0"},
         demoRegisters,
         storedFrom("5-6; riga 7 di un'altra ditta o di un altro mese", payroll)},
        {"a sale that does not balance raises no register",
         Kind::Movements,
         sampleWith(movements, 4, {{6, "1.100,00"}}),
         0,
         {"Registrazione rifiutata: non quadra, dare 1.220,00, avere 1.320,00 (FILE, righe 2-6)"},
         {"1|2|0"},
         demoRegisters,
         storedFrom("7-9", movements)},
        {"a registration without causal",
         Kind::Movements,
         sampleWith(movements, 2, {{7, ""}}),
         0,
         {"Registrazione rifiutata: senza causale, dare 1.220,00, avere 1.220,00 (FILE, righe "
          "2-6)"},
         {"1|2|0"},
         demoRegisters,
         storedFrom("7-9", movements)},
        {"an account that the chart lacks",
         Kind::Movements,
         sampleWith(movements, 4, {{3, "01-0A-02"}}),
         0,
         {"Registrazione rifiutata: riga 4 del file con conto 01-0A-02 che il piano dei conti non"
          " ha, dare 1.220,00, avere 1.220,00 (FILE, righe 2-6)"},
         {"1|2|0"},
         demoRegisters,
         storedFrom("7-9", movements)},
        {"an account with a braille blank, which is no blank",
         Kind::Movements,
         sampleWith(movements, 4, {{3, "01-01-0\u28002"}}),
         4,
         {},
         {},
         demoRegisters},
        {"a customer's code whose byte 80 is a euro sign in Windows-1252",
         Kind::Agency,
         sampleWith(agency, 2,
                    {{4, "02-01-0\x80"
                         "9"}}),
         2,
         {},
         {},
         demoRegisters},
        {"an account without its mastro",
         Kind::Movements,
         sampleWith(movements, 4, {{3, "05--01"}}),
         4,
         {},
         {},
         demoRegisters},
        {"a registration without a date",
         Kind::Movements,
         sampleWith(movements, 2, {{6, ""}}),
         2,
         {},
         {},
         demoRegisters},
        {"half a cent",
         Kind::Movements,
         sampleWith(movements, 5, {{6, "220,005"}}),
         5,
         {},
         {},
         demoRegisters},
        {"an account with a blank after it",
         Kind::Movements,
         sampleWith(movements, 4, {{3, "05-01-01 "}}),
         0,
         {},
         {"1|3|1", "2|2|0"},
         {"A|A|20", "V|V|36", "V|W|1"}},
        {"an invoice's total below a cent",
         Kind::Distributor,
         sampleWith("FatEnel.txt", 3, {{4, "1.000,0049"}}),
         3,
         {},
         {"1|3|1"},
         {"A|A|21", "V|V|36"}},
        {"the bank's account with a blank after it",
         Kind::Agency,
         sampleWith(agency, 8, {{4, "01-01-02 "}}),
         0,
         {},
         {"1|3|1", "2|3|1", "3|3|1", "4|2|0"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"}},
        {"a new customer with blanks around its code",
         Kind::Agency,
         sampleWith(agency, 2, {{4, " 02-01-77 "}}),
         0,
         {},
         {"1|3|1", "2|3|1", "3|3|1", "4|2|0"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"}},
        {"an account with blanks before it",
         Kind::Payroll,
         sampleWith(payroll, 1, {{50, "  060301"}}),
         0,
         {},
         {"1|4|0", "2|2|0"},
         demoRegisters,
         storedFrom("1-6; riga 7 di un'altra ditta o di un altro mese", payroll)},
        {"a row without account, in dollars",
         Kind::Movements,
         sampleWith(movements, 9, {{3, ""}}),
         0,
         {"Registrazione rifiutata: riga 9 del file senza conto, dare 400,00, avere 400,00 (FILE,"
          " righe 7-9)"},
         {"1|3|1"},
         {"A|A|20", "V|V|36", "V|W|1"},
         storedFrom("2-6; dalla riga 7 nulla è stato importato", movements)},
        // Byte A0 of a Windows-1252 file is a no-break space, as a spreadsheet writes it.
        {"the bank's account with a no-break space after it",
         Kind::Agency,
         sampleWith(agency, 8, {{4, "01-01-02\xA0"}}),
         0,
         {},
         {"1|3|1", "2|3|1", "3|3|1", "4|2|0"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"}},
        {"a new customer with an em space and a vertical tab around it",
         Kind::Agency,
         sampleWith(agency, 2, {{4, "\u200302-01-77\v"}}),
         0,
         {},
         {"1|3|1", "2|3|1", "3|3|1", "4|2|0"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"}},
        {"the bank's account with a vertical tab inside",
         Kind::Agency,
         sampleWith(agency, 8, {{4, "01-01-0\v2"}}),
         8,
         {},
         {"1|3|1", "2|3|1", "3|3|1"},
         {"A|A|21", "C|C|1", "V|T|7", "V|V|36"}},
        {"a kind of account with a blank after it",
         Kind::Movements,
         sampleWith(movements, 8, {{14, "1 "}}),
         0,
         {},
         {"1|3|1", "2|2|0"},
         {"A|A|20", "V|V|36", "V|W|1"}},
        {"kinds with no-break spaces around them",
         Kind::Movements,
         sampleWith(movements, 9,
                    {{14, "\xA0"
                          "3"},
                     {15, "1\xA0"}}),
         0,
         {},
         {"1|3|1", "2|2|0"},
         {"A|A|20", "V|V|36", "V|W|1"}},
        {"an account with a no-break space before it",
         Kind::Movements,
         sampleWith(movements, 4,
                    {{3, "\xA0"
                         "05-01-01"}}),
         0,
         {},
         {"1|3|1", "2|2|0"},
         {"A|A|20", "V|V|36", "V|W|1"}},
        {"a counterpart with a zero-width space inside",
         Kind::Movements,
         sampleWith(movements, 4, {{4, "02-0\u200B1-08"}}),
         4,
         {},
         {},
         demoRegisters},
        {"a kind with a no-break space inside",
         Kind::Movements,
         sampleWith(movements, 8, {{14, "1\u00A01"}}),
         8,
         {},
         {"1|3|1"},
         {"A|A|20", "V|V|36", "V|W|1"}},
        {"a group of a VAT row with a form feed inside",
         Kind::Movements,
         sampleWith(movements, 6, {{6, "220,00\t\t1\t0\f4"}}),
         6,
         {},
         {},
         demoRegisters},
        {"a kind that is none of the chart's",
         Kind::Movements,
         sampleWith(movements, 8, {{14, "4"}}),
         0,
         {"Registrazione rifiutata: riga 8 del file con tipo di conto non valido, dare 400,00,"
          " avere 400,00 (FILE, righe 7-9)"},
         {"1|3|1"},
         {"A|A|20", "V|V|36", "V|W|1"},
         storedFrom("2-6; dalla riga 7 nulla è stato importato", movements)},
        {"an account with a no-break space before it, in a record of fixed width",
         Kind::Payroll,
         sampleWith(payroll, 1,
                    {{50, "\xA0"
                          "060301 "}}),
         0,
         {},
         {"1|4|0", "2|2|0"},
         demoRegisters,
         storedFrom("1-6; riga 7 di un'altra ditta o di un altro mese", payroll)},
        {"an account with a vertical tab inside",
         Kind::Payroll,
         sampleWith(payroll, 5, {{50, "06\v03-02"}}),
         5,
         {},
         {"1|4|0"},
         demoRegisters},
    };
    Snapshot books{company};
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.what);
        run(damage);
        books.restore();
    }
}

} // namespace
} // namespace vatrel::testing
