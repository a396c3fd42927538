#include "support/import_files.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace vatrel::testing {
namespace {

constexpr const char* rowCounts =
    "(SELECT COUNT(*) FROM MovPnDettFatt D WHERE D.Anno = T.Anno AND D.NumReg = T.NumReg) AS d,"
    " (SELECT COUNT(*) FROM MovPnIvaFatt I WHERE I.Anno = T.Anno AND I.NumReg = T.NumReg) AS i"
    " FROM MovPnTesFatt T ORDER BY Anno, NumReg";

} // namespace

std::string columns(const Columns& filled, const Columns& changed) {
    Columns all = changed;
    all.insert(filled.begin(), filled.end());
    std::vector<std::string> fields(all.rbegin()->first);
    for (const auto& [number, text] : all)
        fields[number - 1] = text;
    return join(fields, "\t") + CRLF;
}

std::string tabs(std::string text) {
    std::ranges::replace(text, '|', '\t');
    return text;
}

void addImportCausals(Desk& desk) {
    const auto add = [&](const char* code, const char* kind, const char* side, const char* vat) {
        const CodiceConto account = SeparaConto(vat);
        desk.insert("Causali", {{"Causale", code},
                                {"TipoCausale", kind},
                                {"TipoReg", kind},
                                {"SegnoPrinc", side},
                                {"InValuta", SiNo(IsVuoto(account))},
                                {"Trasportatori", SiNo(sameText(code, "TR"))},
                                {"IvaGruppo", account.gruppo},
                                {"IvaMastro", account.mastro},
                                {"IvaConto", account.conto}});
    };
    add("FV", "V", "D", "040101");
    add("NV", "V", "A", "040101");
    add("TR", "V", "D", "040101");
    add("CO", "C", "D", "040101");
    add("FA", "A", "A", "010201");
    add("NA", "A", "D", "010201");
    add("GC", "", "D", "");
}

Rows workArchive(Desk& desk) {
    return desk.rows(concat("SELECT NumReg, ", rowCounts));
}

void expectOnlyWholeRegistrations(Company& company, const Rows& whole,
                                  const std::function<void()>& import,
                                  const std::function<void()>& also) {
    for (int write = 1; !::testing::Test::HasFailure(); ++write) {
        SCOPED_TRACE(concat("write ", write));
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt", "LibriIva"})
            company.db().EseguiSql(concat("DELETE FROM ", table));
        company.user.messages.clear();

        int writes = 0;
        company.watcher = [&, refuse = failOnWrite(write)](const Step& step) {
            writes += step.kind == Step::Kind::Write || step.kind == Step::Kind::Commit;
            refuse(step);
        };
        import();
        company.watcher = {};

        const Rows left = company.rows(concat("SELECT ", rowCounts));
        if (writes < write) {
            EXPECT_EQ(left, whole);
            return;
        }
        EXPECT_THAT(left, ::testing::IsSubsetOf(whole));
        EXPECT_THAT(company.user.messages, ::testing::Contains(::testing::StartsWith("Errore(")));
        if (also)
            also();
    }
}

} // namespace vatrel::testing
