#include "support/invoices.h"

#include "context/transaction.h"

namespace vatrel::testing {
namespace {

void addAccounts(Desk& desk) {
    const auto add = [&](const CodiceConto& account, const char* kind, const char* name) {
        addAccount(desk, account, kind, name);
    };
    add(accounts::customer, TipoPartita::cliente, "Rossi S.p.A.");
    add(accounts::otherCustomer, TipoPartita::cliente, "Bianchi S.n.c.");
    add(accounts::pensionFund, TipoPartita::generale, "Cassa previdenza");
    add(accounts::sales, TipoPartita::generale, "Vendite");
    add(accounts::services, TipoPartita::generale, "Prestazioni");
    add(accounts::transport, TipoPartita::generale, "Recupero trasporti");
    add(accounts::packing, TipoPartita::generale, "Recupero imballi");
    add(accounts::collection, TipoPartita::generale, "Recupero spese di incasso");
    add(accounts::stamps, TipoPartita::generale, "Recupero bolli");
    for (const auto& [name, value] : accountFields(accounts::sales, "Ven"))
        desk.menu.values["CauCon." + name] = value.text();
}

void addVatCodes(Desk& desk) {
    const auto add = [&](const std::string& code, int rate, const char* kind, const char* stamp) {
        desk.insert("TabIva", {{"Iva", code},
                               {"Aliquota", rate},
                               {"TipoIva", kind},
                               {"DescrizioneBreve", "IVA " + code},
                               {"Descrizione", "Codice IVA " + code},
                               {"ApplBolloEse", stamp}});
    };
    add("22", 22, "1", "S");
    add("10", 10, "1", "S");
    add("04", 4, "1", "S");
    add("E10", 0, "3", "S");
    add("E15", 0, "4", "N");
}

void addDocumentTypes(Desk& desk) {
    desk.insert("FattDocumenti", {{"FattDocumento", "FT"}, {"Segno", "+"}});
    desk.insert("FattDocumenti", {{"FattDocumento", "NC"}, {"Segno", "-"}});
    desk.insert("FattDocumenti", {{"FattDocumento", "FM"}, {"Segno", "+"}, {"RegimeMargine", "S"}});
}

void addPayments(Desk& desk) {
    const auto add = [&](const char* term, const char* kind, const char* effect, int instalments) {
        desk.insert(
            "PagTipi",
            {{"PagTipo", kind}, {"TipoEffetto", effect}, {"AddBolli", SiNo(instalments > 0)}});
        desk.insert("Pagamenti", {{"Pagamento", term},
                                  {"PagTipo", kind},
                                  {"NumScad", instalments},
                                  {"Decorrenza", "F"},
                                  {"Periodicita", "M"},
                                  {"NumGGMM", 1}});
    };
    add("RD", "RD", "0", 0);
    add("RB3", "RB", "1", 3);
    add("TR2", "TR", "3", 2);
}

void addExpenseCodes(Desk& desk) {
    const auto add = [&](const char* code, const char* kind, const CodiceConto& account,
                         const Fields& fields = {}) {
        const Fields basic{{"Spesa", code}, {"RifStampa", code}, {"TipoAddebito", kind}};
        desk.insert("Spese", basic + accountFields(account) + fields);
    };
    add("TRA", "I", accounts::transport);
    add("IMB", "P", accounts::packing);
    add("KG", "S", accounts::transport);
    add("SCO", "I", accounts::packing, {{"SoggScontoPagam", "S"}});
    add("RIP", "I", accounts::transport, {{"AddebitoIva", "R"}});
    add("RIS", "I", accounts::packing, {{"AddebitoIva", "R"}, {"SoggScontoPagam", "S"}});
    add("INC", "P", accounts::collection, {{"SoggScontoPagam", "N"}, {"ImportoLire", 0.01_cur}});
    add("CAS", "P", accounts::pensionFund);
    add("CAF", "I", accounts::pensionFund, {{"Percentuale", 2}});
}

Fields headerFields(const Invoice& invoice) {
    const Fields basic{{"Stato", "S"},
                       {"DataDoc", invoice.date},
                       {"DataRif", invoice.date},
                       {"NumDoc", invoice.number},
                       {"FattDocumento", invoice.type},
                       {"Moneta", invoice.currency},
                       {"Cambio", invoice.rate},
                       {"Pagamento", invoice.payment}};
    return basic + accountFields(invoice.customer, "Cli") + invoice.fields;
}

Fields lineFields(const Line& line) {
    const Fields basic{{"TipoRiga", "M"},         {"Qta", 1},        {"ValUnitario", line.value},
                       {"ValTotale", line.value}, {"Iva", line.vat}, {"Omaggio", "N"},
                       {"FlScontoPag", "S"}};
    return basic + accountFields(line.account, "Ven") + line.fields;
}

Fields expenseFields(const Expense& expense) {
    const bool percentage = isOneOf(expense.code, {"IMB", "INC", "CAS"});
    Fields basic{{"Spesa", expense.code},
                 {"Iva", expense.vat},
                 {percentage ? "Percentuale" : "Importo", expense.amount}};
    if (sameText(expense.code, "INC"))
        basic.emplace_back("TipoAddebito", "T");
    if (isOneOf(expense.code, {"CAS", "CAF"}))
        basic = basic + Fields{{"CassaPrev", "S"}} + accountFields(accounts::pensionFund);
    return basic + expense.fields;
}

} // namespace

void addAccount(Desk& desk, const CodiceConto& account, const char* kind, const char* name) {
    if (desk.count(concat("PianoConti WHERE Gruppo = '", account.gruppo, "' AND Mastro = '",
                          account.mastro, "' AND Conto = '", account.conto, "'")) == 0)
        desk.insert("PianoConti",
                    accountFields(account) + Fields{{"Tipo", kind}, {"Descrizione", name}});
}

Fields operator+(Fields fields, const Fields& more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

Fields accountFields(const CodiceConto& account, const std::string& suffix) {
    return {{"Gruppo" + suffix, account.gruppo},
            {"Mastro" + suffix, account.mastro},
            {"Conto" + suffix, account.conto}};
}

void addInvoicingTables(Desk& desk) {
    Transaction transaction{desk.context};
    addAccounts(desk);
    addVatCodes(desk);
    addDocumentTypes(desk);
    addPayments(desk);
    addExpenseCodes(desk);
    desk.insert("Monete", {{"Moneta", "USD"}, {"NumDec", 2}, {"Operatore", "/"}});
    desk.insert("Monete", {{"Moneta", "JPY"}, {"NumDec", 0}, {"Operatore", "/"}});
    transaction.confirm();
}

void addStampTable(Desk& desk, const Fields& fields) {
    const Fields exempt{{"CodEseBollo", "E15"},
                        {"MaxNoBollo", 77.47_cur},
                        {"BolloEsente", 2},
                        {"MaxNoBolloLire", 150'000},
                        {"BolloEsenteLire", 2'500}};
    const Fields receipts{{"Sca1BolRB", 50},  {"Sca2BolRB", 100}, {"Sca3BolRB", 150},
                          {"Sca4BolRB", 500}, {"Bollo1RB", 1},    {"Bollo2RB", 2},
                          {"Bollo3RB", 3},    {"Bollo4RB", 4},    {"Bollo5RB", 5}};
    const Fields bills{{"PercBolloTratte", 12}, {"Arrotond", 0.10_cur}, {"ArrotondLire", 100}};
    desk.insert("TaBolli",
                exempt + receipts + bills + accountFields(accounts::stamps, "Bol") + fields);
}

void addInvoice(Desk& desk, const Invoice& invoice) {
    const Fields key{{"Anno", invoice.date.year()}, {"NumRif", invoice.number}};
    Transaction transaction{desk.context};
    desk.insert("FatTest", key + headerFields(invoice));
    int row = 0;
    for (const Line& line : invoice.lines)
        desk.insert("FatDett", key + Fields{{"RigDet", ++row}} + lineFields(line));
    row = 0;
    for (const Expense& expense : invoice.expenses)
        desk.insert("FatSpese", key + Fields{{"Riga", ++row}} + expenseFields(expense));
    transaction.confirm();
}

Invoice RandomInvoices::next() {
    Invoice invoice{
        .number = ++number_,
        .date = "01/01/2026"_date.addDays(between(0, 180)),
        .type = oneOf({"FT", "FT", "FT", "FT", "NC", "FM"}),
        .customer = oneOf({accounts::customer, accounts::otherCustomer}),
        .payment = oneOf({"RD", "RB3", "TR2"}),
        .fields = {{"PrezziIvati", SiNo(oneIn(4))},
                   {"ScontoPag", oneOf({"", "", "2", "3+1,5"})},
                   {"ScoPagSuDett", SiNo(oneIn(5))},
                   {"Bolli", SiNo(oneIn(2))},
                   {"Peso", between(0, 400) / 8.0}},
    };
    if (oneIn(5)) {
        const bool dollars = oneIn(2);
        invoice.currency = dollars ? "USD" : "JPY";
        invoice.rate = dollars ? 1.0837 : 161.45;
    }
    for (const char* field : {"Acconto", "Abbuono"})
        if (oneIn(6))
            invoice.fields.emplace_back(field, between(1, 20));

    const bool withholding = oneIn(4);
    if (withholding)
        invoice.fields.emplace_back("PercRitAcc", oneOf({20.0, 2300.5}));
    // The first line is plain goods, so that the others rarely turn the total negative.
    invoice.lines.push_back({.value = 200_cur + upTo(2'000), .vat = oneOf({"22", "10", "E10"})});
    for (int more = between(0, 7); more > 0; --more)
        invoice.lines.push_back(line(withholding));
    invoice.expenses = expenses(withholding);
    return invoice;
}

Line RandomInvoices::line(bool withholding) {
    Line line{
        .value = oneIn(12) ? -upTo(20) : upTo(900),
        .vat = oneOf({"22", "22", "10", "04", "E10", "E15"}),
        .account = oneOf({accounts::sales, accounts::services, CodiceConto{}}),
        .fields = {{"Omaggio", oneOf({"N", "N", "N", "N", "N", "N", "I", "S"})},
                   {"FlScontoPag", SiNo(!oneIn(4))},
                   {"SoggRitAcc", SiNo(withholding && !oneIn(3))},
                   {"CentroDiCosto", oneOf({"", "", "NORD", "SUD"})},
                   {"BeneUsato", oneOf({"", "", "1", "2"})}},
    };
    if (oneIn(6))
        line.fields = line.fields + Fields{{"CompGiornMens", "M"},
                                           {"DataCompDa", "01/07/2026"_date},
                                           {"DataCompA", "30/06/2027"_date}};
    return line;
}

std::vector<Expense> RandomInvoices::expenses(bool withholding) {
    std::vector<Expense> rows;
    for (const char* code : {"TRA", "SCO", "RIP", "RIS"})
        if (oneIn(5))
            rows.push_back({code, upTo(60), oneOf({"22", "10", "E15"})});
    for (const char* code : {"IMB", "KG"})
        if (oneIn(6))
            rows.push_back({code, upTo(3)});
    if (oneIn(4))
        rows.push_back({"INC", upTo(2), "E15"});
    if (withholding && oneIn(2))
        rows.push_back({oneOf({"CAS", "CAF"}), 4_cur});
    return rows;
}

int RandomInvoices::between(int lowest, int highest) {
    // The standard distributions differ from one library to the next.
    return lowest + static_cast<int>(random_() % static_cast<unsigned>(highest - lowest + 1));
}

Currency RandomInvoices::upTo(int units) {
    return 0.01_cur * between(1, units * 100);
}

} // namespace vatrel::testing
