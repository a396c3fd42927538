#include "context/transaction.h"
#include "fixture.h"
#include "journal/due_dates.h"
#include "services/numbering.h"

namespace vatrel::testing {
namespace {

class DueDates : public JournalFixture {
protected:
    Rows write(const std::string& fields) {
        run("DELETE FROM Scadenze");
        const ErrorLog errors = CreaScadenze(company.context, document);
        EXPECT_EQ(errors.text(), "");
        return dueDates(fields);
    }

    /// The error of a schedule that has to fail.
    std::string refusal() {
        const ErrorLog errors = CreaScadenze(company.context, document);
        EXPECT_EQ(errors.count(), 1);
        EXPECT_EQ(company.count("Scadenze"), 0);
        return errors.text();
    }

    void addOwnDueDate(int row, std::optional<Date> date, Currency amount, Currency inEuro,
                       const char* kind = "") {
        company.insert("FatScadenze", {{"Anno", 2026},
                                       {"NumRif", 1},
                                       {"Riga", row},
                                       {"DataScad", date},
                                       {"Importo", amount},
                                       {"ImportoEuro", inEuro},
                                       {"PagTipo", kind}});
    }

    const Date day = "15/03/2026"_date;

    DocumentoScadenze document{.piAnno = 2026,
                               .piAnnoReg = 2025,
                               .pdTotale = 122_cur,
                               .pdIva = 22_cur,
                               .pdImportoFatt = 130_cur,
                               .psSegno = "+",
                               .valuta = {.psMoneta = "Euro"},
                               .psPagamento = "RD",
                               .psPagTipo = "RB",
                               .partita = {TipoPartita::cliente, accounts::customer},
                               .psRagRB = "N",
                               .documento = {"A", "7", day},
                               .protocollo = {"A", 7, day},
                               .fattura = {2026, 1}};
};
RUN_ON_BOTH_ENGINES(DueDates);

TEST_P(DueDates, AreNumberedOnFromTheYearsLastOneForEachInstalment) {
    company.insert("Scadenze", {{"Anno", 2026}, {"NumProg", 8}});
    document.psPagamento = "RB3";
    document.plNumReg = -57;
    document.protocollo.data = Date::tryFrom(1, 1, 100);
    ASSERT_TRUE(CreaScadenze(company.context, document).empty());

    EXPECT_THAT(
        company.rows("SELECT NumProg, Rata, DataScad, ImportoScad, ImportoFatt, AnnoReg,"
                     " NumReg FROM Scadenze WHERE Rata > 0 AND DataProt IS NULL ORDER BY 1"),
        ElementsAre("9|1|30/04/2026|40.67|130.00|2025|-57", "10|2|31/05/2026|40.67|130.00|2025|-57",
                    "11|3|30/06/2026|40.66|130.00|2025|-57"));
}

// The last number possible goes to an instalment, and no number follows it: the schedule is stored
// whole or not at all.
TEST_P(DueDates, NoInstalmentFollowsTheLastNumber) {
    company.insert("Scadenze", {{"Anno", 2026}, {"NumProg", 2'147'483'646}});
    document.psPagamento = "RB3";
    try {
        (void)CreaScadenze(company.context, document);
        ADD_FAILURE() << "an instalment after the last number";
    } catch (const Error& error) {
        EXPECT_TRUE(NumerazioneEsaurita(error));
        EXPECT_EQ(error.description(), "Numerazione esaurita: Scadenza 2026/2147483647 ha l'ultimo"
                                       " numero possibile");
    }
    EXPECT_EQ(company.count("Scadenze"), 1);
}

TEST_P(DueDates, SplitPaymentLeavesTheVatOut) {
    document.pbSplitPaym = true;
    EXPECT_THAT(write("ImportoScad"), ElementsAre("100.00"));
}

TEST_P(DueDates, TellTheirDirectionAsTheUserPrefers) {
    const struct {
        const char* rule;
        const char* kind;
        const char* sign;
        const char* expected;
    } cases[] = {
        {"n", "3", "+", "E|122.00|122.00|N"},   {"N", "3", "-", "U|122.00|122.00|N"},
        {"S", "3", "+", "E|122.00|122.00|N"},   {"S", "3", "-", "E|-122.00|-122.00|N"},
        {"S", "2", "+", "U|-122.00|-122.00|N"}, {"S", "2", "-", "U|122.00|122.00|N"},
        {"T", "3", "-", "E|-122.00|-122.00|S"}, {"T", "1", "+", "U|122.00|122.00|S"},
    };
    for (const auto& [rule, kind, sign, expected] : cases) {
        company.menu.setPersonal("Scadenze", "NotaCredInvSegno", rule);
        document.partita.tipo = kind;
        document.psSegno = sign;
        EXPECT_THAT(write("EntrataUscita, ImportoScad, ImportoScadEuro, RagRB"),
                    ElementsAre(expected))
            << rule << kind << sign;
    }
}

// A document below zero falls due the other way. Its total decides, not what is left to pay once
// its further movements have taken their part, which may have the other sign; nothing turns a
// document of no total.
TEST_P(DueDates, ADocumentTurnsByTheSignOfItsTotal) {
    company.menu.setPersonal("Scadenze", "NotaCredInvSegno", "N");
    const struct {
        Currency total;
        Currency due;
        const char* expected;
    } cases[] = {
        {130_cur, 122_cur, "E|122.00|130.00"}, {-130_cur, -122_cur, "U|122.00|130.00"},
        {130_cur, -20_cur, "E|-20.00|130.00"}, {-130_cur, 20_cur, "U|-20.00|130.00"},
        {0_cur, -10_cur, "E|-10.00|0.00"},
    };
    for (const auto& [total, due, expected] : cases) {
        SCOPED_TRACE(concat(total, " ", due));
        document.pdImportoFatt = total;
        document.pdTotale = due;
        document.pdIva = {};
        EXPECT_THAT(write("EntrataUscita, ImportoScad, ImportoFatt"), ElementsAre(expected));
    }
}

TEST_P(DueDates, ANoteCitesTheCorrectedDocumentOnlyWhenAskedAndWhenItIsKnown) {
    const Date earlier = "10/01/2026"_date;
    const struct {
        bool note;
        bool asked;
        RifDocumento corrected;
        const char* expected;
    } cases[] = {{true, true, {"B", "3", earlier}, "B|3|10/01/2026|7|15/03/2026"},
                 {true, false, {"B", "3", earlier}, "A|7|15/03/2026|7|15/03/2026"},
                 {false, true, {"B", "3", earlier}, "A|7|15/03/2026|7|15/03/2026"},
                 {true, true, {"", "3", earlier}, "A|7|15/03/2026|7|15/03/2026"},
                 {true, true, {"B", "3", {}}, "A|7|15/03/2026|7|15/03/2026"}};
    for (const auto& [note, asked, corrected, expected] : cases) {
        document.psNotaVar = note;
        document.pbCopiaOrigInDoc = asked;
        document.documentoOrig = corrected;
        EXPECT_THAT(write("Prefisso, NumDoc, DataDoc, NumProt, DataScad"), ElementsAre(expected));
    }
}

TEST_P(DueDates, TheInvoicesOwnReplaceAnySchedule) {
    addOwnDueDate(1, "01/05/2026"_date, 22_cur, 22_cur, "BO");
    addOwnDueDate(2, "01/06/2026"_date, 0_cur, 0_cur);
    addOwnDueDate(3, "01/07/2026"_date, 100_cur, 100_cur);
    run("UPDATE Pagamenti SET Periodicita = '?' WHERE Pagamento = 'TR2'");
    company.insert("Pagamenti", {{"Pagamento", "NO"}, {"NumScad", -2}});

    for (const char* payment : {"RB3", "", "TR2", "NO"}) {
        document.psPagamento = payment;
        EXPECT_THAT(write("Rata, DataScad, ImportoScad, PagTipo"),
                    ElementsAre("1|01/05/2026|22.00|BO", "3|01/07/2026|100.00|RB"))
            << payment;
    }
}

TEST_P(DueDates, TheInvoicesOwnAreReadInTheCurrencyOfTheRows) {
    addInvoice(company, {});
    addOwnDueDate(1, day, 300_cur, 100_cur);
    const struct {
        const char* company;
        const char* invoice;
        const char* rows;
        const char* scadValuta;
        const char* expected;
    } cases[] = {{"Euro", "USD", "USD", "N", "300.00"},   {"Euro", "USD", "USD", "S", "300.00"},
                 {"Euro", "USD", "Euro", "S", "100.00"},  {"Euro", "USD", "Euro", "N", "100.00"},
                 {"Euro", "Euro", "Euro", "S", "300.00"}, {"Euro", "Euro", "Euro", "N", "100.00"},
                 {"L.", "USD", "L.", "N", "193627.00"},   {"L.", "L.", "L.", "N", "300.00"}};
    for (const auto& [ours, invoice, rows, scadValuta, expected] : cases) {
        company.menu.values["Ditta.Moneta"] = ours;
        company.reloadSettings();
        company.db().EseguiSql("UPDATE FatTest SET Moneta = ?", {invoice});
        document.valuta = {rows, 2, "/", 3};
        document.psScadValuta = scadValuta;
        EXPECT_THAT(write("ImportoScad"), ElementsAre(expected))
            << ours << invoice << rows << scadValuta;
    }
}

TEST_P(DueDates, ThatWouldBeLostAreAnError) {
    company.watcher = failOnStatement("FROM FatScadenze");
    EXPECT_EQ(refusal(), "Errore n°3000 : Scadenze della fattura non leggibili: Guasto simulato"
                         " (documento A 7 del 15/03/2026)\r\n");
    company.watcher = {};

    run("UPDATE Pagamenti SET Periodicita = '?'");
    document.psPagamento = "RB3";
    EXPECT_THAT(refusal(), HasSubstr("Rata senza data di scadenza, pagamento RB3"));

    document.psPagamento = "RD";
    addOwnDueDate(1, std::nullopt, 122_cur, 122_cur);
    EXPECT_THAT(refusal(), HasSubstr("Rata senza data di scadenza"));

    document.documento.data.reset();
    EXPECT_THAT(refusal(), HasSubstr("Manca la data del documento (documento A 7)"));
}

TEST_P(DueDates, AFailedWriteUndoesItsOwnLevelOnly) {
    document.psPagamento = "RB3";
    Transaction caller{company.context};
    company.insert("Stati", {{"Stato", "IT"}});
    company.watcher = failOnWrite(2);

    EXPECT_EQ(errorOf([&] { (void)CreaScadenze(company.context, document); }),
              errors::databaseFailure);

    EXPECT_EQ(company.db().transactionDepth(), 1);
    caller.confirm();
    EXPECT_EQ(company.count("Stati"), 1);
    EXPECT_EQ(company.count("Scadenze"), 0);
}

} // namespace
} // namespace vatrel::testing
