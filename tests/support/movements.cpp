#include "support/movements.h"

#include "context/transaction.h"

#include <algorithm>

namespace vatrel::testing::ledger {
namespace {

const char* kindOf(const CodiceConto& account) {
    if (account == accounts::customer || account == accounts::otherCustomer)
        return TipoPartita::cliente;
    return account == supplier ? TipoPartita::fornitore : TipoPartita::generale;
}

} // namespace

void addTables(Desk& desk) {
    addInvoicingTables(desk);
    addAccount(desk, supplier, TipoPartita::fornitore, "Fornitore");
    addAccount(desk, bank, TipoPartita::generale, "Banca");
    addAccount(desk, vat, TipoPartita::generale, "IVA");
    const auto add = [&](const char* code, const char* kind, const char* book,
                         const Fields& fields = {}) {
        desk.insert("Causali",
                    Fields{{"Causale", code}, {"TipoCausale", kind}, {"TipoReg", book}} + fields);
    };
    add("FV", "V", "V", {{"CausRit", "RIT"}});
    add("NC", "V", "V", {{"CausRit", "RIT"}, {"NotaVar", "S"}});
    add("FVE", "V", "V", {{"InValuta", "S"}});
    add("FA", "A", "A", {{"CausRit", "RIT"}});
    add("APE", "AP", "");
    for (const char* code : {"RIT", "ANT", "GIR"})
        add(code, "G", "");
}

void add(Desk& desk, const Movement& movement) {
    const int year = movement.date.year();
    const Fields key{{"Anno", year}, {"NumReg", movement.number}};
    const Fields references{
        {"PreDoc", ""},  {"NumDoc", movement.document},  {"DataDoc", movement.date},
        {"PreProt", ""}, {"NumProt", movement.document}, {"DataProt", movement.date}};
    const Fields header{{"DataReg", movement.date},
                        {"Causale", movement.causal},
                        {"Pagamento", movement.payment},
                        {"Moneta", "Euro"},
                        {"Cambio", 1},
                        {"AnnoFat", movement.invoice != 0 ? year : 0},
                        {"NumRifFat", movement.invoice}};

    Transaction transaction{desk.context};
    desk.insert("MovPnTes" + movement.family, key + references + header + movement.fields);
    int row = 0;
    for (const Entry& entry : movement.entries) {
        const Fields basic{{"RigReg", ++row},
                           {"TipoPartita", kindOf(entry.account)},
                           {"DareAvere", entry.side},
                           {"Importo", entry.amount},
                           {"ImportoMon", entry.amount}};
        desk.insert("MovPnDett" + movement.family, key + references + basic +
                                                       accountFields(entry.account, "Partita") +
                                                       entry.fields);
        const auto tax = std::ranges::find(entry.fields, "Imposta", &Fields::value_type::first);
        if (tax != entry.fields.end())
            desk.insert("MovPnIva" + movement.family,
                        key + Fields{{"RigaIva", row}, {"Imponibile", entry.amount}, *tax});
    }
    transaction.confirm();
}

Movement sale(int number, int invoice) {
    return {
        .number = number,
        .invoice = invoice,
        .document = invoice != 0 ? invoice : number,
        .causal = "FV",
        .payment = "RD",
        .entries = {
            {accounts::customer, "D", 122_cur},
            {accounts::sales, "A", 100_cur, {{"Iva", "22"}, {"Imposta", 22}, {"ImpostaMon", 22}}},
            {vat, "A", 22_cur, {{"Forzatura", "I"}}}}};
}

Movement creditNote(int number, int invoice) {
    Movement note = sale(number, invoice);
    note.causal = "NC";
    for (Entry& entry : note.entries)
        entry.side = sameText(entry.side, "D") ? "A" : "D";
    return note;
}

Movement deduction(int number, int invoice, const std::string& causal, Currency amount) {
    return {.number = number,
            .invoice = invoice,
            .document = invoice,
            .causal = causal,
            .entries = {{bank, "D", amount}, {accounts::customer, "A", amount}}};
}

void emptyJournal(Desk& desk) {
    for (const char* table : {"MovPnTes", "MovPnDett", "MovPnIva", "PdcProg", "Scadenze"})
        desk.db().EseguiSql(concat("DELETE FROM ", table));
}

Rows books(Desk& desk) {
    Rows all;
    for (const std::string table :
         {"MovPnTes", "MovPnDett", "MovPnIva", "MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt",
          "PdcProg", "Scadenze", "FatTest", "LockGest"}) {
        for (const std::string& row : desk.rows("SELECT * FROM " + table))
            all.push_back(concat(table, ": ", row));
    }
    std::ranges::sort(all);
    return all;
}

} // namespace vatrel::testing::ledger
