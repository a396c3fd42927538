#include "bench/workload.h"

#include "context/transaction.h"
#include "support/import_files.h"
#include "support/posting.h"

#include <gmock/gmock.h>

#include <tuple>

namespace vatrel::bench {
namespace {

using namespace testing;

constexpr int customers = 500;
constexpr int detailRowsImported = 16;
constexpr int vatRowsImported = 3;
static_assert(1 + detailRowsImported + vatRowsImported == Workload::importLinesPerInvoice);

CodiceConto customer(int index) {
    return {"01", "03", concat(1000 + index % customers)};
}

Date dateOf(int number, int invoices) {
    return "01/01/2026"_date.addDays(static_cast<int>(180LL * (number - 1) / invoices));
}

/// Whole euros, so that no VAT needs rounding and the totals can be told beforehand.
int eurosPerUnit(int number) {
    return 10 + number % 97;
}

/// 15 units of goods; VAT at 22% on 7 of them, at 10% on 3 and at 4% on 5.
Currency totalOf(int number) {
    return 17.04_cur * eurosPerUnit(number);
}

std::vector<Line> linesOf(int number) {
    const Currency unit = 1_cur * eurosPerUnit(number);
    return {{unit, "22", accounts::sales},
            {unit * 2, "22", accounts::services},
            {unit * 3, "10", accounts::sales},
            {unit * 4, "22", accounts::sales},
            {unit * 5, "04", accounts::services}};
}

/// A sale with its customer's row, fourteen of revenue and that of its VAT, then three VAT rows.
std::string registration(int number, Date date) {
    const std::string client = customer(number).testo();
    const std::string document = concat("W|", number, "|", date, "|W|", number, "|", date);
    const auto detail = [&](const auto&... firstColumns) {
        return concat("D||", firstColumns..., "|Vendita in rete|", document, CRLF);
    };

    std::string lines = concat("T|||2026||", date, "|FV|", document, "||||||||RB3", CRLF);
    lines += detail(client, "||D|1.631,40||||||||3|");
    for (int row = 0; row < detailRowsImported - 2; ++row)
        lines += detail(accounts::sales.testo(), "|", client, "|A|100,50||22|16,03|||||1|3");
    lines += detail(accounts::vatDue.testo(), "|", client, "|A|224,40|||||I|||1|3");
    for (const char* row : {"22|804,00||176,88", "10|390,00||39,00", "04|213,00||8,52"})
        lines += concat("I||", row, CRLF);
    return tabs(lines);
}

} // namespace

Workload::Workload(Engine engine, int invoices, OtherMovements others)
    : Company{engine}, invoices_{invoices}, others_{others} {
    setUpPosting(*this, {.contFatt = "D", .dueDates = true});
    addCustomersAndInvoices();
    addOtherMovements();
    writeSettings();
}

void Workload::addCustomersAndInvoices() {
    Transaction transaction{context};
    for (int index = 0; index < std::min(customers, invoices_ + 1); ++index)
        insert("PianoConti",
               accountFields(customer(index)) + Fields{{"Tipo", TipoPartita::cliente},
                                                       {"Descrizione", concat("Cliente ", index)}});
    for (int number = 1; number <= invoices_; ++number)
        addInvoice(*this, {.number = number,
                           .date = dateOf(number, invoices_),
                           .customer = customer(number),
                           .payment = "RB3",
                           .lines = linesOf(number)});
    transaction.confirm();
}

/// The numbers from 1 on, before the posting's: a held one is a cash sale of 100,00 whose revenue
/// row says 99,99, a sound one the same giro of 100,00 that balances. Among held ones, the
/// sound ones take the even numbers, and keep them when they are alone.
void Workload::addOtherMovements() {
    const int heldEvery = others_.sound > 0 ? 2 : 1;
    const CodiceConto cash{"01", "01", "0001"};
    const auto add = [&](int number, const char* causal, Currency credit) {
        const Fields key{{"Anno", 2026}, {"NumReg", number}};
        insert("MovPnTesFatt", key + Fields{{"DataReg", "15/03/2026"_date},
                                            {"Causale", causal},
                                            {"Moneta", "Euro"},
                                            {"Cambio", 1},
                                            {"AnnoFat", 0},
                                            {"NumRifFat", 0}});
        int row = 0;
        for (const auto& [account, side, amount] :
             {std::tuple{cash, "D", 100_cur}, {accounts::sales, "A", credit}})
            insert("MovPnDettFatt", key + accountFields(account, "Partita") +
                                        Fields{{"RigReg", ++row},
                                               {"TipoPartita", TipoPartita::generale},
                                               {"DareAvere", side},
                                               {"Importo", amount},
                                               {"ImportoMon", amount}});
    };
    Transaction transaction{context};
    for (int index = 1; index <= others_.held; ++index)
        add(heldEvery * index - heldEvery + 1, "FV", 99.99_cur);
    for (int index = 1; index <= others_.sound; ++index)
        add(2 * index, "GIR", 100_cur);
    transaction.confirm();
}

void Workload::writeSettings() {
    std::string values = concat("[Valori]\nNomeDBAzie=", ditta.address().name, "\n");
    for (const auto& [name, value] : menu.values)
        values += concat(name, "=", value, "\n");
    folder.write("menu.ini", values);
    folder.write("Pelvar.ini", concat("[Parametri Generali]\nOrdIniDBase=\n[Menu]\nNomeDB=",
                                      comune.address().name, "\n"));
}

void Workload::supply(Job job) const {
    if (job != Job::Import)
        return;
    std::string lines = concat("Movimenti", CRLF);
    for (int number = 1; number <= invoices_; ++number)
        lines += registration(number, dateOf(number, invoices_));
    folder.write(movementFile, lines);
    folder.write(tablesFile, "");
}

void Workload::expectDone(Job job, const std::string& boxes) {
    switch (job) {
    case Job::Posting:
        if (others_.held == 0)
            EXPECT_EQ(boxes, "");
        else
            EXPECT_THAT(
                boxes, ::testing::HasSubstr(concat(
                           "Movimento 2026/",
                           (others_.sound > 0 ? 2 : 1) * others_.held - (others_.sound > 0 ? 1 : 0),
                           " del 15/03/2026 non quadra: dare 100,00, avere 99,99")));
        expectInvoices(invoices_);
        EXPECT_EQ(sum("Importo", "MovPnDett WHERE DareAvere = 'D'"),
                  totalInvoiced() + 100_cur * others_.sound);
        EXPECT_EQ(sum("ImportoScad", "Scadenze"), totalInvoiced());
        break;
    case Job::Reversal:
        EXPECT_THAT(boxes, ::testing::EndsWith("saranno cancellati"));
        expectInvoices(0);
        break;
    case Job::Import:
        EXPECT_EQ(boxes, "Elaborazione terminata");
        expectImported();
        break;
    }
    EXPECT_EQ(count("LockGest"), 0);
    // The books agree but for the movements that are there to be held; the job is done with them.
    if (job == Job::Posting && others_.held > 0) {
        EXPECT_EQ(count("MovPnDettFatt WHERE DareAvere = 'A' AND Importo = 99.99"), others_.held);
        db().EseguiSql("DELETE FROM MovPnDettFatt");
        db().EseguiSql("DELETE FROM MovPnTesFatt");
    }
    expectBooksAgree(*this);
}

void Workload::expectInvoices(int posted) {
    EXPECT_EQ(count("FatTest WHERE Stato = 'C'"), posted);
    EXPECT_EQ(count("MovPnTes"), posted + others_.sound);
    EXPECT_EQ(count("MovPnIva"), 3 * posted);
    EXPECT_EQ(count("Scadenze"), 3 * posted);
    EXPECT_EQ(count("MovPnTesFatt"), others_.held);
}

void Workload::expectImported() {
    EXPECT_EQ(count("MovPnTesFatt"), invoices_);
    EXPECT_EQ(count("MovPnDettFatt"), detailRowsImported * invoices_);
    EXPECT_EQ(count("MovPnIvaFatt"), vatRowsImported * invoices_);
    EXPECT_EQ(sum("Importo", "MovPnDettFatt WHERE DareAvere = 'D'"), 1631.40_cur * invoices_);
    EXPECT_EQ(sum("Imposta", "MovPnIvaFatt"), 224.40_cur * invoices_);
    EXPECT_EQ(row("SELECT NumDoc FROM LibriIva"), concat(invoices_));
}

/// SQLite's own SUM would add in floating point.
Currency Workload::sum(const std::string& field, const std::string& tableAndCondition) {
    Currency total;
    for (const Record& record : db().ApriRs(concat("SELECT ", field, " FROM ", tableAndCondition)))
        total += record.LeggiCampo<Currency>(field);
    return total;
}

Currency Workload::totalInvoiced() const {
    Currency total;
    for (int number = 1; number <= invoices_; ++number)
        total += totalOf(number);
    return total;
}

} // namespace vatrel::bench
