#include "faults/books.h"

#include "context/transaction.h"
#include "dialogs/reversal_run.h"
#include "dialogs/transfer_run.h"
#include "import_suppliers/carica_fatture.h"
#include "posting/office.h"

#include <algorithm>
#include <map>

namespace vatrel::testing {
namespace {

constexpr const char* writtenTables[]{
    "MovPnTes", "MovPnDett", "MovPnIva", "MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt", "PdcProg",
    "Scadenze", "FatTest",   "LockGest", "LibriIva",     "PianoConti",    "TabIva"};

/// The movements' names by their numbers, which are negative for the work archive.
std::map<int, std::string> movementNames(Desk& desk) {
    std::map<int, std::string> names{{0, "none"}};
    for (const Record& header :
         desk.db().ApriRs("SELECT NumReg, NumRifFat, Causale FROM MovPnTes UNION ALL"
                          " SELECT -NumReg, NumRifFat, Causale FROM MovPnTesFatt"))
        names[header.LeggiCampo<int>("NumReg")] =
            concat(header.LeggiCampo("NumRifFat"), "/", header.LeggiCampo("Causale"));
    return names;
}

Rows onlyIn(const Rows& these, const Rows& those) {
    constexpr std::size_t enough = 5;
    Rows only;
    std::ranges::set_difference(these, those, std::back_inserter(only));
    only.resize(std::min(only.size(), enough));
    return only;
}

} // namespace

void postAll(Desk& desk) {
    post(desk);
}

void transferAll(Desk& desk) {
    AggiornaMov(desk.context, {.finoAData = "31/12/2026"_date});
}

void reverseAll(Desk& desk) {
    desk.user.answers.push_front(1);
    scDeContabFat{desk.context}.LanciaDeContab({"01/01/2026"_date, "31/12/2026"_date});
}

EsitoImportazione importDistributorsInvoices(Desk& desk, const std::string& file) {
    return CaricaFatture(desk.context, {.file = file,
                                        .dataReg = "30/06/2026"_date,
                                        .causaleFatt = "FA",
                                        .causaleNC = "NA",
                                        .iva = "22",
                                        .aliquota = 22,
                                        .prefisso = "A",
                                        .fornitore = {"03", "01", "01"},
                                        .costo = {"06", "02", "01"}});
}

void clearLocks(Desk& desk, const std::string& utente) {
    desk.db().EseguiSql("DELETE FROM LockGest WHERE Utente = ?", {utente});
}

Rows unnumberedBooks(Desk& desk) {
    std::map<int, std::string> names = movementNames(desk);
    Rows all;
    for (const std::string table : writtenTables) {
        const int sign = table.ends_with("Fatt") ? -1 : 1;
        const std::vector<Column>& columns = desk.db().TabellaDao(table)->columns();
        for (const Record& record : desk.db().ApriRs("SELECT * FROM " + table)) {
            std::string& row = all.emplace_back(table);
            for (const Column& column : columns) {
                if (isOneOf(column.name, {"NumReg", "NumCont"}))
                    row += "|" + names[sign * record.LeggiCampo<int>(column.name)];
                else if (!sameText(column.name, "NumProg"))
                    row += "|" + record.ValoreCampo(column.name).text();
            }
        }
    }
    std::ranges::sort(all);
    return all;
}

Rows movementShapes(Desk& desk) {
    const std::string sql = R"(
        SELECT MAX(NumRifFat), MAX(Causale), MAX(NumDoc), SUM(Dett), SUM(Iva)
        FROM (SELECT NumReg, NumRifFat, Causale, NumDoc, 0 AS Dett, 0 AS Iva FROM MovPnTes$
              UNION ALL SELECT NumReg, NULL, NULL, NULL, 1, 0 FROM MovPnDett$
              UNION ALL SELECT NumReg, NULL, NULL, NULL, 0, 1 FROM MovPnIva$) Righe
        GROUP BY NumReg)";
    Rows shapes = desk.rows(SostituisciSegnaposti(sql, {{"$", ""}}) + " UNION ALL " +
                            SostituisciSegnaposti(sql, {{"$", "Fatt"}}));
    std::ranges::sort(shapes);
    return shapes;
}

::testing::AssertionResult sameRows(const Rows& found, const Rows& expected) {
    if (found == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\nunexpected:\n"
                                         << join(onlyIn(found, expected), "\n") << "\nmissing:\n"
                                         << join(onlyIn(expected, found), "\n");
}

Snapshot::Snapshot(Desk& desk) : desk_{desk} {
    for (const char* table : writtenTables)
        desk_.db().EseguiSql(concat("CREATE TABLE Copia", table, " AS SELECT * FROM ", table));
}

void Snapshot::restore() {
    Transaction transaction{desk_.context};
    for (const char* table : writtenTables) {
        desk_.db().EseguiSql(concat("DELETE FROM ", table));
        desk_.db().EseguiSql(concat("INSERT INTO ", table, " SELECT * FROM Copia", table));
    }
    transaction.confirm();
}

} // namespace vatrel::testing
