#include "journal/transfer.h"
#include "office.h"
#include "support/movements.h"

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class Stages : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(Stages);

/// 122.00 less an advance of 32.00, in three instalments; two movements.
Invoice withAdvance(int number = 1) {
    return plainInvoice(number, {{"Pagamento", "RB3"}, {"Acconto", 32}});
}

Rows dueDates(Office& office, const std::string& fields) {
    return office.rows("SELECT " + fields + " FROM Scadenze ORDER BY NumProg");
}

/// Posts until a statement is refused, and clears the lock as the user would.
void interruptAt(Office& office, const std::string& statement) {
    office.watcher = failOnStatement(statement);
    post(office);
    office.watcher = {};
    office.user.messages.clear();
    office.sql("DELETE FROM LockGest");
}

// Another desk may fill the work archive while the invoice's movements are on their way: the
// posting's transfer moves that movement too, after the invoice's own, and the invoice must still
// name its own last one.
TEST_P(Stages, TheInvoiceNamesItsOwnMovementWhateverElseMoved) {
    Office office{{"D"}, GetParam()};
    const std::unique_ptr<Desk> other = office.anotherDesk();
    bool transferring = false;
    bool written = false;
    office.watcher = [&](const Step& step) {
        if (step.sql.starts_with("UPDATE LockGest") && step.parameters.front().text() == "3")
            transferring = true;
        else if (transferring && !written &&
                 step.sql.find(" UNION SELECT M.Anno") != std::string::npos) {
            written = true;
            ledger::add(*other, ledger::sale(50));
        }
    };
    office.book({withAdvance()});

    ASSERT_TRUE(written);
    EXPECT_EQ(office.rows("SELECT NumReg, NumRifFat FROM MovPnTes ORDER BY NumReg"),
              (Rows{"1|1", "2|1", "3|0"}));
    EXPECT_EQ(office.row("SELECT Stato, AnnoCont, NumCont FROM FatTest"), "C|2026|2");
}

TEST_P(Stages, EachModeRunsItsOwn) {
    const struct {
        PostingMode mode;
        const char* stages;
        int waiting;
        int inJournal;
        Rows dueDates;
        const char* invoice;
    } cases[]{
        {{"", false}, "", 0, 0, {}, "C|0|0"},
        {{"N", true}, "5", 0, 0, {"0|", "0|", "0|"}, "C|0|0"},
        {{"A", false}, "12", 2, 0, {}, "C|0|0"},
        {{"a", true}, "125", 2, 0, {"-1|FV", "-1|FV", "-1|FV"}, "C|0|0"},
        {{"d", true}, "13", 0, 2, {"1|FV", "1|FV", "1|FV"}, "C|2026|2"},
        {{"C", true}, "12", 2, 0, {}, "C|0|0"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.mode.contFatt);
        Office office{expected.mode, GetParam()};
        std::string stages;
        office.watcher = [&](const Step& step) {
            if (step.sql.starts_with("UPDATE LockGest"))
                stages += step.parameters.front().text();
        };
        office.book({withAdvance()});

        EXPECT_EQ(stages, expected.stages);
        EXPECT_EQ(office.count("MovPnTesFatt"), expected.waiting);
        EXPECT_EQ(office.count("MovPnTes"), expected.inJournal);
        EXPECT_EQ(dueDates(office, "NumReg, Causale"), expected.dueDates);
        EXPECT_EQ(office.row("SELECT Stato, AnnoCont, NumCont FROM FatTest"), expected.invoice);
        EXPECT_EQ(office.locks(), Rows{});
    }
}

TEST(PostingStages, DueDatesAreNumberedInTheCalendarYearAndBookedInTheAccountingOne) {
    Office office{{"A", true}};
    office.menu.values["CoGe.AnnoCorr"] = "2025";
    office.menu.values["CoGe.DataInizCont"] = "01/07/2025";
    office.menu.values["CoGe.DataFineCont"] = "30/06/2026";
    office.sql("UPDATE PianoConti SET CCorrente = 'CC1'");
    Invoice invoice = withAdvance(8);
    invoice.fields = invoice.fields + Fields{{"Tipo", "3"},  {"PreDoc", "V"}, {"Banca", "B1"},
                                             {"RagRB", "S"}, {"CIG", "G"},    {"CUP", "P"}};
    office.book({invoice});

    EXPECT_EQ(office.headers("Anno, AnnoFat"), (Rows{"2025|2026", "2025|2026"}));
    EXPECT_EQ(dueDates(office, "Anno, AnnoReg, DataScad, ImportoScad, ImportoFatt"),
              (Rows{"2026|2025|30/04/2026|30.00|122.00", "2026|2025|31/05/2026|30.00|122.00",
                    "2026|2025|30/06/2026|30.00|122.00"}));
    EXPECT_EQ(dueDates(office, "Tipo, ContoScad, PagTipo, BancaCF, CCorrente, RagRB, CIG, CUP,"
                               " Prefisso, NumDoc, PreProt, NumProt, EntrataUscita")
                  .front(),
              "3|0001|RB|B1|CC1|S|G|P|V|8|V|8|E");
}

TEST(PostingStages, DueDatesAreInTheMainMovementsCurrencyAndWithoutSplitVat) {
    for (const PostingMode& mode : {PostingMode{"A", true}, PostingMode{"D"}}) {
        SCOPED_TRACE(mode.contFatt);
        Office office{mode};
        const Fields dollars{{"Moneta", "USD"}, {"Cambio", 1.25}};
        for (const int number : {4, 5})
            office.insert("FatScadenze", {{"Anno", 2026},
                                          {"NumRif", number},
                                          {"Riga", 1},
                                          {"DataScad", "01/09/2026"_date},
                                          {"Importo", 122},
                                          {"ImportoEuro", 97.60_cur}});
        const Fields inCurrency = dollars + Fields{{"FattDocumento", "FE"}};
        office.book({plainInvoice(1, {{"FattDocumento", "PA"}}), plainInvoice(2, dollars),
                     plainInvoice(3, inCurrency), plainInvoice(4, dollars),
                     plainInvoice(5, inCurrency)});

        EXPECT_EQ(dueDates(office, "DataScad, Moneta, ImportoScad, ImportoScadEuro"),
                  (Rows{"15/03/2026|Euro|100.00|100.00", "15/03/2026|Euro|97.60|97.60",
                        "15/03/2026|USD|122.00|97.60", "01/09/2026|Euro|97.60|97.60",
                        "01/09/2026|USD|122.00|97.60"}));
    }
}

TEST(PostingStages, DueDatesAreNotWrittenAgainWhenTheModeChangesWhileTheirMovementWaits) {
    Office office{{"A", true}};
    office.book({withAdvance(1)});
    office.menu.values["Fat.ContFatt"] = "D";
    office.book({plainInvoice(2, {{"Pagamento", "TR2"}})});

    EXPECT_EQ(dueDates(office, "NumProt, NumReg, ImportoScad"),
              (Rows{"1|1|30.00", "1|1|30.00", "1|1|30.00", "2|3|61.00", "2|3|61.00"}));
}

// The VAT is all in the first of two bills, of 72.00 and 50.00, and each is charged 1%.
TEST(PostingStages, InstalmentChargesStayWithTheirOwnInvoice) {
    Office office{{"A"}};
    addStampTable(office);
    office.sql("UPDATE Pagamenti SET TrattamIva = 'P'");
    const auto charged = [](int number) {
        return Invoice{.number = number,
                       .payment = "TR2",
                       .fields = {{"Bolli", "S"}},
                       .lines = {{100_cur}},
                       .expenses = {{"INC", 1_cur, "E15"}}};
    };
    office.book({plainInvoice(1, {{"Pagamento", "TR2"}})});
    office.menu.values["Fat.ContFatt"] = "D";
    office.book({charged(2)});
    office.menu.values["Fat.ContFatt"] = "N";
    office.menu.values["Fat.FattCreaScad"] = "S";
    office.book({charged(3)});

    EXPECT_EQ(dueDates(office, "NumProt, ImportoScad"),
              (Rows{"1|72.00", "1|50.00", "2|72.72", "2|50.50", "3|72.72", "3|50.50"}));
}

// 1,000,000 Lire and 220,000 of VAT, which is all in the first of two bills; their charges of 1%
// are 7,200 and 5,000. In Euro that is 516.46 + 6.30 and 113.62, and the charges are split like the
// rest.
TEST(PostingStages, ChargesInTheInvoicesCurrencyAreNotTakenForTheCompanys) {
    for (const char* type : {"FT", "FE"}) {
        Office office{{"D"}};
        addStampTable(office);
        office.sql("UPDATE Pagamenti SET TrattamIva = 'P', ScadValuta = 'N'");
        office.book({{.type = type,
                      .payment = "TR2",
                      .currency = "L.",
                      .fields = {{"Bolli", "S"}},
                      .lines = {{1000000_cur}},
                      .expenses = {{"INC", 1_cur, "E15"}}}});

        EXPECT_EQ(dueDates(office, "Moneta, ImportoScad"), (Rows{"Euro|375.00", "Euro|261.38"}))
            << type;
    }
}

// The movement is booked under the document it corrects; its protocol keeps the note's own date.
TEST(PostingStages, ANoteUnderTheDocumentItCorrectsFallsDueFromItsOwnDate) {
    for (const char* mode : {"A", "D"}) {
        Office office{{mode, true}};
        office.menu.setPersonal("Fatture", "CopiaOrigInDoc", "S");
        office.book({plainInvoice(1, {{"FattDocumento", "NC"},
                                      {"PreDocOrig", "V"},
                                      {"NumDocOrig", "40"},
                                      {"DataDocOrig", "02/02/2026"_date}})});

        EXPECT_EQ(dueDates(office, "NumDoc, DataDoc, DataProt, DataScad"),
                  Rows{"40|02/02/2026|15/03/2026|15/03/2026"})
            << mode;
    }
}

TEST(PostingStages, AMovementThatDoesNotBalanceIsNotStored) {
    Office office{{"D"}};
    office.menu.values.erase("CauCon.GruppoIvaVen");
    office.add(plainInvoice(1));
    office.add(plainInvoice(2));
    post(office);

    EXPECT_EQ(
        office.user.messages,
        Rows{"(contab. fatt.) Errori: (creaMovpnFatt) Err. n°51 : Il movimento con causale FV "
             "della fattura rif.2026/1 non quadra: dare 122 avere 100 differenza 22\r\n"
             "Rimaste bloccate per l'interruzione:\r\nLa fattura 15/03/2026 rif.2026/1\r\n"
             "Cancellarne il blocco e rilanciare la contabilizzazione prima di modificarle:"
             " riprende da dove si è fermata\r\n"
             "Fatture contabilizzate: 0 su 2; non contabilizzate: 2 (2 per l'interruzione)"});
    EXPECT_EQ(office.count("MovPnTesFatt") + office.count("MovPnTes"), 0);
    EXPECT_EQ(office.locks(), Rows{"1|ANNA|2"});
    EXPECT_EQ(office.states(), (Rows{"S", "S"}));
}

TEST(PostingStages, AFailedStageEndsTheRunAndKeepsTheLock) {
    const std::string errors = "(contab. fatt.) Errori: ";
    const Rows raised{"Errore n°3000 : ",
                      errors + "Contabilizzazione interrotta: 15/03/2026 rif.2026/1"};
    const struct {
        PostingMode mode;
        const char* refused;
        Rows messages;
        Rows locks;
        int waiting;
    } cases[]{
        {{"A"},
         "INSERT INTO MovPnDettFatt",
         {errors + "(creaMovpnFatt) Err. n°3000 : "},
         {"1|ANNA|2"},
         0},
        {{"D"},
         "INSERT INTO Scadenze",
         {errors + " (ContabMovPn) Errore n°3000 "},
         {"1|ANNA|3"},
         2},
        {{"A", true}, "INSERT INTO Scadenze", raised, {"1|ANNA|5"}, 2},
        {{"A", true}, "DELETE FROM LockGest", raised, {"1|ANNA|5"}, 2},
        {{"A"}, "UPDATE FatTest", raised, {"1|ANNA|2"}, 2},
        // No stage had begun: there is nothing to leave a trace of, but the run still ends there.
        {{"N"},
         "UPDATE FatTest",
         {raised[0], "(contab. fatt.) Fatture contabilizzate: 0 su 2; non contabilizzate: 2 (2"
                     " per l'interruzione)"},
         {},
         0},
    };
    for (const auto& [mode, refused, messages, locks, waiting] : cases) {
        SCOPED_TRACE(mode.contFatt + refused);
        Office office{mode};
        office.add(withAdvance(1));
        office.add(withAdvance(2));
        office.watcher = failOnStatement(refused);
        post(office);

        ASSERT_EQ(office.user.messages.size(), messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i)
            EXPECT_THAT(office.user.messages[i], StartsWith(messages[i]));
        EXPECT_EQ(office.locks(), locks);
        EXPECT_EQ(containsText(office.user.messages.back(),
                               "\r\nRimaste bloccate per l'interruzione:\r\n"
                               "La fattura 15/03/2026 rif.2026/1\r\n"),
                  !locks.empty());
        EXPECT_EQ(office.states(), (Rows{"S", "S"}));
        EXPECT_EQ(office.count("MovPnTesFatt"), waiting);
        EXPECT_EQ(office.count("Scadenze"), 0);
    }
}

// Every invoice after it would need a number too: the run ends before anything of the invoice is
// stored, names the movement that holds the last number, and leaves no lock to clear.
TEST_P(Stages, AWorkArchiveWithNoNumberLeftEndsTheRunBeforeTheInvoiceAndLeavesNoLock) {
    Office office{{"A"}, GetParam()};
    office.add(plainInvoice(1));
    office.add(plainInvoice(2));
    ledger::add(office, {.number = 2'147'483'647,
                         .entries = {{accounts::cash, "D", 5_cur}, {accounts::sales, "A", 5_cur}}});
    post(office);

    ASSERT_EQ(office.user.messages.size(), 1U);
    EXPECT_THAT(office.user.messages[0],
                ::testing::AllOf(StartsWith("(contab. fatt.) Errori: "),
                                 ::testing::HasSubstr("2147483647"),
                                 ::testing::Not(::testing::HasSubstr("bloccate")),
                                 ::testing::EndsWith("\r\nFatture contabilizzate: 0 su 2; non"
                                                     " contabilizzate: 2 (2 per l'interruzione)")));
    EXPECT_EQ(office.headers("NumReg"), Rows{"2147483647"});
    EXPECT_EQ(office.states(), (Rows{"S", "S"}));
    EXPECT_EQ(office.locks(), Rows{});
}

// With the journal's numbers used up, the invoice's movements are in the work archive already: its
// lock stays, since only its posting knows the charges of their instalments, and the box names it.
// Once the journal has numbers again and the lock is cleared, the next run finishes the work.
TEST_P(Stages, AJournalWithNoNumberLeftKeepsTheLockOfTheInvoiceWhoseMovementsWait) {
    Office office{{"D", true}, GetParam()};
    office.add(plainInvoice(1));
    office.add(plainInvoice(2));
    office.insert("MovPnTes", {{"Anno", 2025}, {"NumReg", 2'147'483'647}});
    post(office);

    ASSERT_EQ(office.user.messages.size(), 1U);
    EXPECT_THAT(office.user.messages[0],
                ::testing::AllOf(StartsWith("(contab. fatt.) Errori: "),
                                 ::testing::HasSubstr("Numerazione esaurita: Movimento"
                                                      " 2025/2147483647"),
                                 ::testing::HasSubstr("Rimaste bloccate per l'interruzione:\r\n"
                                                      "La fattura 15/03/2026 rif.2026/1\r\n"),
                                 ::testing::EndsWith("\r\nFatture contabilizzate: 0 su 2; non"
                                                     " contabilizzate: 2 (2 per l'interruzione)")));
    EXPECT_EQ(office.states(), (Rows{"S", "S"}));
    EXPECT_EQ(office.count("MovPnTes"), 1);
    EXPECT_GT(office.count("MovPnTesFatt WHERE NumRifFat = 1"), 0);
    EXPECT_EQ(office.locks().size(), 1U);

    office.sql("DELETE FROM MovPnTes");
    office.sql("DELETE FROM LockGest");
    office.user.messages.clear();
    post(office);

    EXPECT_EQ(office.user.messages, Rows{});
    EXPECT_EQ(office.states(), (Rows{"C", "C"}));
    EXPECT_EQ(office.count("MovPnTesFatt"), 0);
    EXPECT_EQ(office.locks(), Rows{});
}

// The lock that a refusal leaves is named when the run ends, and again, as the user's own, when the
// user's next run meets it; cleared as the closing box says, the next run finishes the work.
TEST_P(Stages, ALockLeftByARefusalIsNamedAndTheRunAfterItsClearingFinishesTheWork) {
    Office office{{"D", true}, GetParam()};
    Office undisturbed{{"D", true}, GetParam()};
    for (Office* desk : {&office, &undisturbed})
        for (const int number : {1, 2})
            desk->add(withAdvance(number));
    post(undisturbed);
    ASSERT_EQ(undisturbed.user.messages, Rows{});

    office.watcher = failOnStatement("INSERT INTO Scadenze");
    post(office);
    office.watcher = {};
    ASSERT_EQ(office.user.messages.size(), 1U);
    EXPECT_THAT(office.user.messages[0],
                ::testing::EndsWith(
                    "\r\nRimaste bloccate per l'interruzione:\r\nLa fattura 15/03/2026 rif.2026/1"
                    "\r\nCancellarne il blocco e rilanciare la contabilizzazione prima di"
                    " modificarle: riprende da dove si è fermata\r\nFatture contabilizzate: 0 su 2;"
                    " non contabilizzate: 2 (2 per l'interruzione)"));

    office.user.messages.clear();
    office.user.answers = {2}; // Esci
    post(office);
    EXPECT_EQ(office.user.messages,
              (Rows{"La fattura 15/03/2026 rif.2026/1: blocco lasciato da una contabilizzazione"
                    " interrotta di ANNA\r\nSe ANNA non è al lavoro su un'altra postazione,"
                    " cancellare il blocco e riprovare: il lavoro riprende da dove si è fermato",
                    "(contab. fatt.) Errori: Contabilizzazione interrotta alla fattura 15/03/2026"
                    " rif.2026/1\r\nFatture contabilizzate: 0 su 2; non contabilizzate: 2 (2 per"
                    " l'interruzione)"}));
    EXPECT_EQ(office.locks(), Rows{"1|ANNA|3"});

    office.user.messages.clear();
    office.sql("DELETE FROM LockGest WHERE Utente = 'ANNA'");
    post(office);
    EXPECT_EQ(office.user.messages, Rows{});
    EXPECT_EQ(office.states(), (Rows{"C", "C"}));
    EXPECT_EQ(ledger::books(office), ledger::books(undisturbed));
}

TEST(PostingStages, AScheduleErrorEndsTheRunWithTheInvoiceStillToBePosted) {
    Office office{{"A", true}};
    office.add({.number = 1, .customer = {"01", "03", "0404"}, .lines = {{100_cur}}});
    office.add(plainInvoice(2));
    post(office);

    EXPECT_THAT(office.user.messages,
                ElementsAre(StartsWith("Errori nel calcolo scadenze: \r\n"),
                            ::testing::ContainsRegex("^\\(contab. fatt.\\) Errori: .*01-03-0404")));
    EXPECT_EQ(office.locks(), Rows{"1|ANNA|6"});
    EXPECT_EQ(office.states(), (Rows{"S", "S"}));
}

TEST(PostingStages, ALockClearedUnderARunningPostingStopsIt) {
    Office office{{"N", true}};
    office.add(plainInvoice());
    const auto other = office.anotherDesk();
    office.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Begin)
            other->db().EseguiSql("UPDATE LockGest SET Utente = 'BRUNO'");
    };
    post(office);

    EXPECT_EQ(office.user.messages.size(), 2U);
    EXPECT_EQ(office.count("Scadenze"), 0);
    EXPECT_EQ(office.states(), Rows{"S"});
    EXPECT_EQ(office.locks(), Rows{"1|BRUNO|5"});
}

TEST_P(Stages, AnInterruptedInvoiceFindsItsMovementsInTheJournal) {
    for (const PostingMode& mode : {PostingMode{"A", true}, PostingMode{"D"}}) {
        SCOPED_TRACE(mode.contFatt);
        Office office{mode, GetParam()};
        office.insert("MovPnTes", {{"Anno", 2026}, {"NumReg", 40}});
        office.add(withAdvance());
        interruptAt(office, "UPDATE FatTest");
        ASSERT_EQ(ContabMovPn(office.context, {.piAnno = 2026}).piNerr, 0);
        office.insert("MovPnTes", {{"Anno", 2026}, {"NumReg", 50}});
        office.book({});

        EXPECT_EQ(office.count("MovPnTes WHERE NumRifFat = 1"), 2);
        EXPECT_EQ(office.count("MovPnTesFatt"), 0);
        EXPECT_EQ(dueDates(office, "NumReg"), (Rows{"41", "41", "41"}));
        EXPECT_EQ(office.row("SELECT Stato, NumCont FROM FatTest"), mode.dueDates ? "C|0" : "C|42");
    }
}

TEST(PostingStages, AnInterruptedInvoiceThatWasChangedSinceIsReportedAndPassedOver) {
    for (const char* change :
         {"UPDATE FatDett SET ValTotale = 200", "UPDATE FatTest SET Acconto = 2",
          "UPDATE FatTest SET ContoCli = '0002'"}) {
        SCOPED_TRACE(change);
        Office office{{"A", true}};
        office.add(withAdvance());
        interruptAt(office, "INSERT INTO Scadenze");
        office.sql(change);
        office.add(plainInvoice(2));
        post(office);

        EXPECT_EQ(office.user.messages,
                  (Rows{"Fattura con movimenti già registrati per un totale diverso: 15/03/2026"
                        " rif.2026/1",
                        "(contab. fatt.) Fatture contabilizzate: 1 su 2; non contabilizzate: 1 (1"
                        " per movimenti già registrati per un totale diverso)"}));
        EXPECT_EQ(office.headers("NumRifFat"), (Rows{"1", "1", "2"}));
        EXPECT_EQ(office.states(), (Rows{"S", "C"}));
        EXPECT_EQ(office.locks(), Rows{});
    }
}

// On the server, another program can store a header between our look and our own.
TEST(PostingStages, TheMainMovementTakesTheNextNumberWhenItsOwnIsTaken) {
    Office office{{"A", true}, Engine::PostgreSql};
    const auto other = office.anotherDesk();
    office.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Write && containsText(step.sql, "MovPnTesFatt") &&
            other->count("MovPnTesFatt") == 0)
            other->insert("MovPnTesFatt", {{"Anno", 2026}, {"NumReg", 1}});
    };
    office.book({withAdvance()});

    EXPECT_EQ(office.entries("Importo", "RigReg = 1"),
              (Rows{"2|1|D|Rossi S.p.A.|122.00", "3|1|D|Anticipi|32.00"}));
    EXPECT_EQ(office.row("SELECT NumReg FROM MovPnIvaFatt"), "2");
    EXPECT_EQ(dueDates(office, "NumReg").front(), "-2");
}

} // namespace
} // namespace vatrel::testing
