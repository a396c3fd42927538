#include "support/import_files.h"

#include "support/invoices.h"

#include <algorithm>

namespace vatrel::testing {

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

void addImportAccounts(Desk& desk) {
    for (const char* code : {"020101", "020103", "020115"})
        addAccount(desk, SeparaConto(code), TipoPartita::cliente, "Cliente");
    for (const char* code :
         {"040101", "010201", "050101", "060201", "040301", "040107", "040108", "040109"})
        addAccount(desk, SeparaConto(code), TipoPartita::generale, "Conto");
}

Rows workArchive(Desk& desk) {
    return desk.rows(
        "SELECT NumReg,"
        " (SELECT COUNT(*) FROM MovPnDettFatt D WHERE D.Anno = T.Anno AND D.NumReg = T.NumReg) AS "
        "d,"
        " (SELECT COUNT(*) FROM MovPnIvaFatt I WHERE I.Anno = T.Anno AND I.NumReg = T.NumReg) AS i"
        " FROM MovPnTesFatt T ORDER BY Anno, NumReg");
}

} // namespace vatrel::testing
