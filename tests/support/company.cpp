#include "support/company.h"

#include "context/settings.h"
#include "platform/conversions.h"

#include <algorithm>

namespace vatrel::testing {
namespace {

std::string fieldText(const Value& value) {
    std::string text = value.text();
    const bool isAmount = std::holds_alternative<Currency>(value.variant());
    if (isAmount || std::holds_alternative<double>(value.variant()))
        std::ranges::replace(text, ',', '.');
    if (isAmount) {
        if (text.find('.') == std::string::npos)
            text += '.';
        text.resize(std::max(text.size(), text.find('.') + 3), '0');
    }
    return text;
}

} // namespace

Desk::Desk() {
    user.inTransaction = [this] { return db().transactionDepth() > 0; };
}

void Desk::open(const DatabaseAddress& ditta, const DatabaseAddress& comune) {
    context.ggDb.ApriDatabase(watch(openConnection(ditta), watcher));
    context.ggDbComune.ApriDatabase(comune);
    context.gsFileIni = menu.percorsoIni;
    reloadSettings();
}

void Desk::reloadSettings() {
    CaricaImpostazioni(context);
    context.giDecMonetaDitta =
        sameText(context.gsMonetaDitta, context.gsCodLira) ? context.giDecLire : context.giDecEuro;
}

void Desk::insert(const std::string& table, const Fields& fields) {
    PendingRow row = db().NuovoRecord(table);
    for (const auto& [name, value] : fields)
        row.ScriviCampo(name, value);
    row.Aggiorna();
}

Rows Desk::rows(const std::string& sql) {
    Rows result;
    for (const Record& record : db().ApriRs(sql)) {
        std::vector<std::string> fields;
        std::ranges::transform(record.values(), std::back_inserter(fields), fieldText);
        result.push_back(join(fields, "|"));
    }
    return result;
}

std::string Desk::row(const std::string& sql) {
    const Rows found = rows(sql);
    EXPECT_EQ(found.size(), 1U) << sql;
    return join(found, "\n");
}

int Desk::count(const std::string& tableAndCondition) {
    return db().ApriRs("SELECT COUNT(*) AS n FROM " + tableAndCondition).LeggiCampo<int>("n");
}

CompanyStore::CompanyStore(Engine engine)
    : ditta{engine, Schema::Ditta, folder.path()}, comune{engine, Schema::Comune, folder.path()} {}

Company::Company(Engine engine) : CompanyStore{engine} {
    menu.percorsoIni = folder.write("Pelvar.ini", "");
    menu.values = {
        {"Utente", "ANNA"},
        {"DataLavoro", "30/06/2026"},
        {"DescAzie", "Prova S.r.l."},
        {"CodiceProgramma", "46"},
        {"CoGe.AnnoCorr", "2026"},
        {"CoGe.DataInizCont", "01/01/2026"},
        {"CoGe.DataFineCont", "31/12/2026"},
    };
    open(ditta.address(), comune.address());
    insert("Monete", {{"Moneta", "Euro"}, {"NumDec", 2}, {"NumDecGest", 2}, {"Operatore", "/"}});
    insert("Monete", {{"Moneta", "L."}, {"NumDec", 0}, {"NumDecGest", 0}, {"Operatore", "/"}});
}

std::unique_ptr<Desk> Company::anotherDesk(const std::string& utente) {
    auto desk = std::make_unique<Desk>();
    desk->menu.percorsoIni = menu.percorsoIni;
    desk->menu.values = menu.values;
    desk->menu.values["Utente"] = utente;
    desk->open(ditta.address(), comune.address());
    return desk;
}

} // namespace vatrel::testing
