#include "office.h"
#include "services/locks.h"
#include "support/movements.h"

#include <map>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class PostingRun : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(PostingRun);

constexpr int retry = 1;
constexpr int leave = 2;

Lock lockInvoice(Desk& desk, int number) {
    return BloccaRecord(desk.context, {.chiave = {TipoLock::fattura, 2026, number}}).lock.value();
}

TEST_P(PostingRun, TakesTheInvoicesUpToTheDayInDocumentOrder) {
    Office office{{"A"}, GetParam()};
    office.add(plainInvoice(1, {{"PreDoc", "B"}}));
    office.add(plainInvoice(2, {{"PreDoc", "a"}, {"NumDoc", 10}}));
    office.add(plainInvoice(3, {{"PreDoc", "A"}, {"NumDoc", 9}}));
    office.add(plainInvoice(4));
    office.add(plainInvoice(5, {{"PreDoc", "Z"}, {"DataDoc", "14/03/2026"_date}}));
    office.add(plainInvoice(6, {{"DataDoc", "16/03/2026"_date}}));
    office.add(plainInvoice(7, {{"Stato", "C"}}));
    post(office, "15/03/2026"_date);

    EXPECT_EQ(office.headers("NumRifFat"), (Rows{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(office.user.messages, Rows{});
    EXPECT_EQ(office.user.progressDone, 5);
    EXPECT_EQ(office.user.progressTotal, 5);
    EXPECT_FALSE(office.user.progressOpen || office.user.busy);

    post(office, "15/03/2026"_date);
    EXPECT_EQ(office.user.messages, Rows{"Non ci sono fatture da elaborare"});
}

TEST_P(PostingRun, StopsAtTheFirstGapInTheTables) {
    Office office{{"A"}, GetParam()};
    addStampTable(office, {{"CodEseBollo", ""}, {"MastroBol", Value{}}});
    office.sql("UPDATE Spese SET Gruppo = NULL WHERE Spesa = 'KG'");
    office.sql("UPDATE Spese SET Gruppo = '' WHERE Spesa = 'IMB'");
    office.sql("UPDATE FattDocumenti SET CausaleSosp = 'X' WHERE FattDocumento IN ('FT', 'NC')");
    office.sql("UPDATE FattDocumenti SET Causale = '' WHERE FattDocumento = 'FM'");
    office.sql("UPDATE FattDocumenti SET Causale = '$$' WHERE FattDocumento = 'PA'");
    office.add({.number = 1, .lines = {{100_cur}}, .expenses = {{"TRA"}, {"XXX"}}});
    office.add(plainInvoice(2));
    office.add(plainInvoice(3, {{"FattDocumento", "FM"}}));
    office.add(plainInvoice(4, {{"FattDocumento", "PA"}}));
    office.add({.number = 5, .type = "NC", .fields = {{"Stato", "C"}}, .expenses = {{"YYY"}}});

    const std::pair<std::string, std::string> gapsAndMends[]{
        {"Tabella Bolli: Manca codice esenzione per bolli e  conto bolli",
         "UPDATE TaBolli SET CodEseBollo = 'E15'"},
        {"Tabella Bolli: Manca  conto bolli", "DELETE FROM TaBolli"},
        {"ATTENZIONE inserire nei seguenti codici spese il conti per la contabilizzazione.\r\n"
         "IMB\r\nKG\r\n",
         "UPDATE Spese SET Gruppo = '04'"},
        {"ATTENZIONE i seguenti tipi documento di fatturazione hanno il codice causale o causale "
         "sospesa non presente nella tabella causali della contabilità:\r\nFM\r\nFT\r\nFT\r\n",
         "UPDATE FattDocumenti SET Causale = NULL, CausaleSosp = '$$' WHERE FattDocumento <> 'PA'"},
        {"ATTENZIONE le seguenti spese risultano inesistenti:\r\nXXX\r\n",
         "DELETE FROM FatSpese WHERE Spesa = 'XXX'"},
    };
    for (const auto& [gap, mend] : gapsAndMends) {
        post(office);
        EXPECT_EQ(std::exchange(office.user.messages, {}), Rows{gap});
        EXPECT_EQ(office.count("MovPnTesFatt"), 0);
        office.sql(mend);
    }
    post(office);
    // The type of document without a causal is passed over, and the run says so.
    EXPECT_EQ(office.user.messages,
              Rows{"(contab. fatt.) Fatture contabilizzate: 3 su 4; non contabilizzate: 1 (1 per"
                   " controlli non superati o contabilizzazione altrove)"});
    EXPECT_EQ(office.states(), (Rows{"C", "C", "C", "S", "C"}));
}

TEST(PostingChecks, NoneIsMadeWhenNoMovementsAreBuilt) {
    Office office{{"n"}};
    office.sql("UPDATE Spese SET Gruppo = NULL");
    office.menu.values.erase("CauCon.ContoAnt");
    office.menu.values.erase("CauCon.CausOmaggi");
    EXPECT_TRUE(ControllaParametriContab(office.context));
    office.book({plainInvoice()});

    office.menu.values["Fat.ContFatt"] = "A";
    EXPECT_FALSE(ControllaParametriContab(office.context));
    EXPECT_EQ(
        office.user.messages,
        Rows{"ATTENZIONE mancano i seguenti conti e causali comuni:\r\n"
             "Conto anticipi clienti (CauCon.ContoAnt)\r\nCausale omaggi (CauCon.CausOmaggi)"});
}

TEST(PostingChecks, AnInvoiceThatCannotBePostedIsPassedOverWithoutALock) {
    const std::string name = "15/03/2026 rif.2026/1";
    const struct {
        Fields invoice;
        std::string type;
        Rows messages;
    } cases[]{
        {{}, "Causale = '$$'"},
        {{{"IvaSosp", "S"}}, "CausaleSosp = '$$'"},
        {{}, "Causale = NULL"},
        {{{"IvaSosp", "S"}},
         "Causale = 'FV'",
         {"Tipo doc.Fattura con causale contabile iva diff.mancante:" + name}},
        {{{"DataDoc", "31/12/2025"_date}},
         "Causale = 'FV'",
         {"Data fattura non valida: 31/12/2025 rif.2026/1"}},
        {{}, "Segno = ''", {"Segno del tipo documento non valido: " + name}},
        {{{"Moneta", "CHF"}}, "Causale = 'FV'", {"Moneta fattura non valida: " + name}},
        {{{"Moneta", "USD"}, {"Cambio", 0}},
         "Causale = 'FV'",
         {"Cambio fattura non valido: " + name}},
    };
    // Whether or not another desk holds it, none waits for it, nor while its box is open.
    for (const auto& [invoice, type, messages] : cases) {
        for (const bool heldElsewhere : {true, false}) {
            SCOPED_TRACE(type + (heldElsewhere ? " held" : ""));
            Office office;
            office.menu.values.erase("CauCon.CausFatt");
            office.menu.values.erase("CauCon.CausFattSosp");
            office.sql("UPDATE FattDocumenti SET " + type + " WHERE FattDocumento = 'FT'");
            office.add(plainInvoice(1, invoice));
            office.add(plainInvoice(2, {{"FattDocumento", "NC"}, {"Cambio", 0}}));
            const auto other = office.anotherDesk();
            std::optional<Lock> held;
            if (heldElsewhere)
                held = lockInvoice(*other, 1);
            office.user.whileBoxIsOpen = [&] {
                EXPECT_EQ(office.locks(), heldElsewhere ? Rows{"1|BRUNO|0"} : Rows{});
            };
            post(office);

            // Whether or not its own box said why, the run ends by counting it.
            Rows told = messages;
            told.push_back("(contab. fatt.) Fatture contabilizzate: 1 su 2; non contabilizzate: 1"
                           " (1 per controlli non superati o contabilizzazione altrove)");
            EXPECT_EQ(office.user.messages, told);
            EXPECT_EQ(office.states(), (Rows{"S", "C"}));
            EXPECT_EQ(office.locks(), heldElsewhere ? Rows{"1|BRUNO|0"} : Rows{});
        }
    }
}

TEST(PostingChecks, TheDocumentTypesCausalHoldsOverTheCompanys) {
    Office office;
    office.sql("UPDATE FattDocumenti SET CausaleSosp = 'FE' WHERE FattDocumento = 'PA'");
    int number = 0;
    for (const char* type : {"FT", "NC", "PA"})
        for (const char* suspended : {"N", "S"})
            office.add(plainInvoice(++number, {{"FattDocumento", type}, {"IvaSosp", suspended}}));
    office.book({});
    EXPECT_EQ(office.headers("Causale"), (Rows{"FV", "FVS", "NC", "NCS", "PA", "FE"}));
}

TEST(PostingChecks, AFooterErrorEndsTheRunAndLeavesNoLock) {
    Office office;
    office.add(plainInvoice(1));
    office.add({.number = 2});
    office.add(plainInvoice(3));
    office.user.whileBoxIsOpen = [&] { EXPECT_EQ(office.locks(), Rows{}); };
    post(office);

    EXPECT_THAT(office.user.messages,
                ElementsAre(StartsWith("Errori nel calcolo piede della fattura: \r\n"),
                            "(contab. fatt.) Fatture contabilizzate: 1 su 3; non contabilizzate: 2"
                            " (2 per l'interruzione)"));
    EXPECT_EQ(office.states(), (Rows{"C", "S", "S"}));
}

TEST_P(PostingRun, LeavingTheLockDialogEndsTheRunAndKeepsTheOtherUsersLock) {
    Office office{{"A"}, GetParam()};
    for (const int number : {1, 2, 3})
        office.add(plainInvoice(number));
    const auto other = office.anotherDesk();
    const Lock held = lockInvoice(*other, 2);
    office.user.answers = {retry, leave};
    post(office);

    EXPECT_EQ(office.user.messages,
              (Rows{"La fattura 15/03/2026 rif.2026/2 in uso da BRUNO",
                    "La fattura 15/03/2026 rif.2026/2 in uso da BRUNO",
                    "(contab. fatt.) Errori: Contabilizzazione interrotta alla fattura "
                    "15/03/2026 rif.2026/2\r\nFatture contabilizzate: 1 su 3; non"
                    " contabilizzate: 2 (2 per l'interruzione)"}));
    EXPECT_EQ(office.states(), (Rows{"C", "S", "S"}));
    EXPECT_EQ(office.locks(), Rows{"2|BRUNO|0"});
}

// A desk that posts right behind another never holds, even for a moment, an invoice that the other
// has posted: task 2 at a third desk would pass over its movements as still being posted.
TEST_P(PostingRun, ADeskBehindAnotherLocksNoneOfTheInvoicesThatTheOtherPosted) {
    Office office{{"A"}, GetParam()};
    for (const int number : {1, 2, 3})
        office.add(plainInvoice(number));
    const auto other = office.anotherDesk();
    other->menu.values = office.menu.values;
    bool postedElsewhere = false;
    int lockedNeedlessly = 0;
    office.watcher = [&](const Step& step) {
        if (!postedElsewhere && step.kind == Step::Kind::Write &&
            containsText(step.sql, "INSERT INTO LockGest")) {
            postedElsewhere = true;
            post(*other);
        }
        lockedNeedlessly += other->count("LockGest WHERE Utente = 'ANNA'");
    };
    post(office);

    EXPECT_EQ(lockedNeedlessly, 0);
    EXPECT_EQ(office.user.messages,
              Rows{"(contab. fatt.) Fatture contabilizzate: 0 su 3; non contabilizzate: 3 (3 per"
                   " controlli non superati o contabilizzazione altrove)"});
    EXPECT_EQ(other->user.messages, Rows{});
    EXPECT_EQ(office.states(), (Rows{"C", "C", "C"}));
    EXPECT_EQ(office.count("MovPnTesFatt"), 3);
    EXPECT_EQ(office.locks(), Rows{});
}

TEST_P(PostingRun, WhatCountsIsTheInvoiceAsItIsOnceLocked) {
    Office office{{"N", true}, GetParam()};
    office.add(plainInvoice(1));
    office.add(plainInvoice(2));
    const auto other = office.anotherDesk();
    std::vector<Lock> held;
    held.push_back(lockInvoice(*other, 2));
    held.push_back(lockInvoice(*other, 1));
    office.user.answers = {retry, retry};
    office.user.whileBoxIsOpen = [&] {
        if (held.empty())
            return; // the closing box
        held.pop_back();
        if (held.empty()) {
            other->db().EseguiSql("UPDATE FatDett SET ValTotale = 200");
            other->db().EseguiSql("UPDATE FatTest SET Banca = 'B2'");
        } else {
            other->db().EseguiSql("UPDATE FatTest SET Stato = 'C' WHERE NumRif = 1");
        }
    };
    post(office);

    EXPECT_EQ(office.rows("SELECT NumProt, ImportoScad, BancaCF FROM Scadenze"),
              Rows{"2|244.00|B2"});
    EXPECT_EQ(office.locks(), Rows{});
}

// What another program left in the work archive does not stop the posting, which transfers all of
// it, but the run names it once; a movement of the invoice itself keeps the invoice waiting.
TEST_P(PostingRun, ItsTransferLeavesWhatTheJournalMayNotTakeAndSaysSo) {
    Office office{{"D"}, GetParam()};
    office.add(plainInvoice(1));
    office.add(plainInvoice(2));
    ledger::add(office, {.number = 90,
                         .causal = "",
                         .entries = {{accounts::cash, "D", 5_cur}, {accounts::sales, "A", 5_cur}}});
    post(office);

    EXPECT_EQ(office.user.messages,
              Rows{"(contab. fatt.) Rimasti nell'archivio di lavoro: \r\nMovimento 2026/90 del"
                   " 15/03/2026 senza causale: dare 5,00, avere 5,00; resta nell'archivio di"
                   " lavoro\r\nFatture contabilizzate: 2 su 2"});
    EXPECT_EQ(office.states(), (Rows{"C", "C"}));
    EXPECT_EQ(office.rows("SELECT NumCont FROM FatTest ORDER BY NumRif"), (Rows{"1", "2"}));
    EXPECT_EQ(office.headers("NumReg"), Rows{"90"});

    // Posted into the work archive, it is found there again, with a row that lost its account.
    office.menu.values["Fat.ContFatt"] = "A";
    office.add(plainInvoice(3));
    post(office);
    office.sql("UPDATE FatTest SET Stato = 'S' WHERE NumRif = 3");
    office.sql("UPDATE MovPnDettFatt SET ContoPartita = '' WHERE NumReg = 91 AND RigReg = 2");
    office.sql("DELETE FROM MovPnTesFatt WHERE NumReg = 90");
    office.menu.values["Fat.ContFatt"] = "D";
    office.user.messages.clear();
    post(office);

    EXPECT_THAT(office.user.messages,
                ElementsAre("(contab. fatt.) Rimasti nell'archivio di lavoro: \r\nMovimento 2026/91"
                            " del 15/03/2026 riga 2 senza conto: dare 122,00, avere 122,00; resta"
                            " nell'archivio di lavoro con la fattura 15/03/2026 rif.2026/3\r\n"
                            "Fatture contabilizzate: 0 su 1; non contabilizzate: 1 (1 per"
                            " movimenti rimasti nell'archivio di lavoro)"));
    EXPECT_EQ(office.states(), (Rows{"C", "C", "S"}));
    EXPECT_EQ(office.headers("NumReg"), Rows{"91"});
    EXPECT_EQ(office.count("MovPnTes"), 2);
}

// An invoice's movements reach the journal together, whichever transfer moves them: one that the
// journal refuses holds the others of its invoice back, before or after it.
TEST_P(PostingRun, ItsTransferKeepsTheRestOfARefusedMovementsInvoice) {
    Office office{{"A"}, GetParam()};
    office.add(plainInvoice(3, {{"Pagamento", "RB3"}, {"Acconto", 32}}));
    post(office);
    ASSERT_EQ(office.headers("NumReg"), (Rows{"1", "2"}));
    office.sql("UPDATE MovPnDettFatt SET Importo = 122.01 WHERE NumReg = 1 AND RigReg = 1");

    office.menu.values["Fat.ContFatt"] = "D";
    office.add(plainInvoice(4));
    post(office);

    EXPECT_EQ(office.user.messages,
              Rows{"(contab. fatt.) Rimasti nell'archivio di lavoro: \r\nMovimento 2026/1 del"
                   " 15/03/2026 non quadra: dare 122,01, avere 122,00; resta nell'archivio di"
                   " lavoro\r\nMovimento 2026/2 del 15/03/2026 trattenuto con il movimento 2026/1"
                   " della stessa fattura: dare 32,00, avere 32,00; resta nell'archivio di"
                   " lavoro\r\nFatture contabilizzate: 1 su 1"});
    EXPECT_EQ(office.headers("NumReg"), (Rows{"1", "2"}));
    EXPECT_EQ(office.rows("SELECT NumRifFat FROM MovPnTes"), Rows{"4"});
    EXPECT_EQ(office.states(), (Rows{"C", "C"}));
}

// Nor does a movement whose date cannot even be read: it is named with the others, and no lock
// is left behind.
TEST_P(PostingRun, ItsTransferGoesOnPastAMovementThatItCannotRead) {
    const std::string head =
        "(contab. fatt.) Rimasti nell'archivio di lavoro: \r\nMovimento 2026/90 ";
    const std::string tail = ": dare 5,00, avere 5,00; resta nell'archivio di lavoro\r\n"
                             "Fatture contabilizzate: 2 su 2";
    const struct {
        const char* spoil;
        std::string named;
        bool fileDatabaseOnly;
    } cases[]{
        {"UPDATE MovPnTesFatt SET DataReg = '0001-01-01'", head + "senza data" + tail, false},
        {"UPDATE MovPnTesFatt SET DataReg = '1899-12-31'", head + "senza data" + tail, false},
        {"UPDATE MovPnTesFatt SET DescrAgg = 'a' || char(0)",
         head +
             "del 15/03/2026 non trasferibile (Campo MovPnTes.DescrAgg: Il testo contiene"
             " caratteri non validi)" +
             tail,
         true},
        {"UPDATE MovPnDettFatt SET DescrAgg = hex(zeroblob(128))",
         head +
             "del 15/03/2026 non trasferibile (Campo MovPnDett.DescrAgg: Testo troppo lungo"
             " (256 caratteri, al massimo 255))" +
             tail,
         true},
    };
    for (const auto& [spoil, named, fileDatabaseOnly] : cases) {
        SCOPED_TRACE(spoil);
        Office office{{"D"}, GetParam()};
        if (fileDatabaseOnly && office.db().DbTipoSql())
            continue;
        office.add(plainInvoice(1));
        office.add(plainInvoice(2));
        ledger::add(office,
                    {.number = 90,
                     .causal = "GIR",
                     .entries = {{accounts::cash, "D", 5_cur}, {accounts::sales, "A", 5_cur}}});
        office.sql(concat(spoil, " WHERE NumReg = 90"));

        post(office);

        EXPECT_EQ(office.user.messages, Rows{named});
        EXPECT_EQ(office.states(), (Rows{"C", "C"}));
        EXPECT_EQ(office.headers("NumReg"), Rows{"90"});
        EXPECT_EQ(office.locks(), Rows{});
    }
}

// Whatever another program's movement of an invoice holds, the posting's own look at what the
// invoice has already keeps back that invoice alone, names the movement as the journal's check
// does, and leaves no lock.
TEST_P(PostingRun, AMovementOfAnInvoiceThatCannotBeReadHoldsBackThatInvoiceAlone) {
    const std::string invoice2 = "; resta nell'archivio di lavoro con la fattura 15/03/2026"
                                 " rif.2026/2";
    const struct {
        const char* spoil;
        Rows named;
        bool fileDatabaseOnly;
    } cases[]{
        // No row of it can be read whole.
        {"UPDATE MovPnDettFatt SET Importo = 1e999 WHERE NumReg = 90 AND RigReg = 1",
         {"Movimento 2026/90 non trasferibile (Campo MovPnDettFatt.Importo: Overflow)" + invoice2},
         true},
        {"UPDATE MovPnDettFatt SET Importo = -1e999 WHERE NumReg = 90 AND RigReg = 1",
         {"Movimento 2026/90 non trasferibile (Campo MovPnDettFatt.Importo: Overflow)" + invoice2},
         true},
        {"UPDATE MovPnDettFatt SET Importo = 'NaN' WHERE NumReg = 90 AND RigReg = 1",
         {"Movimento 2026/90 non trasferibile (Campo movpndettfatt.importo: Tipo non"
          " corrispondente: \"NaN\")" +
          invoice2},
         false},
        {"UPDATE MovPnTesFatt SET Anno = 'x' WHERE NumReg = 90",
         {"Movimento x/90 con chiave non valida (Anno)" + invoice2},
         true},
        // Two headers without a whole-number key are two movements, each named once as stored.
        {"UPDATE MovPnTesFatt SET NumReg = NumReg - 87.5 WHERE NumReg IN (90, 92)",
         {"Movimento 2026/2,5 con chiave non valida (NumReg)" + invoice2,
          "Movimento 2026/4,5 con chiave non valida (NumReg)" + invoice2},
         true},
    };
    for (const auto& [spoil, named, fileDatabaseOnly] : cases) {
        SCOPED_TRACE(spoil);
        Office office{{"D"}, GetParam()};
        // What each engine can hold: SQLite no NaN in a number, the server no text or infinity.
        if (fileDatabaseOnly == office.db().DbTipoSql())
            continue;
        for (const int number : {1, 2, 3})
            office.add(plainInvoice(number));
        for (const int number : {90, 92})
            ledger::add(office, {.number = number,
                                 .invoice = 2,
                                 .entries = {{accounts::customer, "D", 5_cur},
                                             {accounts::sales, "A", 5_cur}}});
        if (named.size() == 1) // one of them is enough
            office.sql("DELETE FROM MovPnTesFatt WHERE NumReg = 92");
        office.sql(spoil);

        post(office);

        std::string box = "(contab. fatt.) Rimasti nell'archivio di lavoro: ";
        for (const std::string& line : named)
            box += "\r\n" + line;
        EXPECT_EQ(office.user.messages,
                  Rows{box + "\r\nFatture contabilizzate: 2 su 3; non contabilizzate: 1 (1 per"
                             " movimenti rimasti nell'archivio di lavoro)"});
        EXPECT_EQ(office.states(), (Rows{"C", "S", "C"}));
        EXPECT_EQ(office.count("MovPnTes"), 2);
        EXPECT_EQ(office.locks(), Rows{});
    }
}

/// Invoice 3 with its advance, posted in mode "A" and marked to be posted again, with the movement
/// of its advance left without a date: the journal holds the invoice back.
void LeaveInvoice3HeldInTheWorkArchive(Office& office) {
    office.add(plainInvoice(3, {{"Pagamento", "RB3"}, {"Acconto", 32}}));
    post(office);
    ASSERT_EQ(office.headers("NumReg"), (Rows{"1", "2"}));
    office.sql("UPDATE FatTest SET Stato = 'S' WHERE NumRif = 3");
    office.sql("UPDATE MovPnTesFatt SET DataReg = NULL WHERE NumReg = 2");
}

// Its own invoice held back is named whole, the movement that holds it first, and waits without a
// lock while the run goes on with the next.
TEST_P(PostingRun, AnInvoiceHeldInTheWorkArchiveNamesEveryMovementAndLeavesNoLock) {
    Office office{{"A"}, GetParam()};
    ASSERT_NO_FATAL_FAILURE(LeaveInvoice3HeldInTheWorkArchive(office));

    office.menu.values["Fat.ContFatt"] = "D";
    office.add(plainInvoice(4));
    post(office);

    const std::string invoice = " con la fattura 15/03/2026 rif.2026/3";
    EXPECT_EQ(office.user.messages,
              Rows{"(contab. fatt.) Rimasti nell'archivio di lavoro: \r\nMovimento 2026/2 senza"
                   " data: dare 32,00, avere 32,00; resta nell'archivio di lavoro" +
                   invoice +
                   "\r\nMovimento 2026/1 del 15/03/2026 trattenuto con il movimento 2026/2 della"
                   " stessa fattura: dare 122,00, avere 122,00; resta nell'archivio di lavoro" +
                   invoice +
                   "\r\nFatture contabilizzate: 1 su 2; non contabilizzate: 1 (1 per movimenti"
                   " rimasti nell'archivio di lavoro)"});
    EXPECT_EQ(office.states(), (Rows{"S", "C"}));
    EXPECT_EQ(office.headers("NumReg"), (Rows{"1", "2"}));
    EXPECT_EQ(office.locks(), Rows{});
}

// The run claims what another program left once, however many invoices it posts after; an invoice
// of its own that an earlier invoice's transfer held is claimed again when its turn comes, and its
// movements are named once, as its own.
TEST_P(PostingRun, ClaimsAHeldMovementOnceAndNamesAHeldInvoiceOnceAsItsOwn) {
    Office office{{"A"}, GetParam()};
    ASSERT_NO_FATAL_FAILURE(LeaveInvoice3HeldInTheWorkArchive(office));
    ledger::add(office, {.number = 90,
                         .causal = "",
                         .entries = {{accounts::cash, "D", 5_cur}, {accounts::sales, "A", 5_cur}}});
    office.menu.values["Fat.ContFatt"] = "D";
    office.add(plainInvoice(1));
    office.add(plainInvoice(2));
    std::map<int, int> claims;
    office.watcher = [&](const Step& step) {
        if (step.kind == Step::Kind::Query && containsText(step.sql, "FROM MovPnDettFatt D"))
            ++claims[static_cast<int>(step.parameters[1].integer())];
    };
    post(office);

    const std::string invoice =
        "; resta nell'archivio di lavoro con la fattura 15/03/2026 rif.2026/3";
    EXPECT_EQ(office.user.messages,
              Rows{"(contab. fatt.) Rimasti nell'archivio di lavoro: \r\nMovimento 2026/2 senza"
                   " data: dare 32,00, avere 32,00" +
                   invoice +
                   "\r\nMovimento 2026/1 del 15/03/2026 trattenuto con il movimento 2026/2 della"
                   " stessa fattura: dare 122,00, avere 122,00" +
                   invoice +
                   "\r\nMovimento 2026/90 del 15/03/2026 senza causale: dare 5,00, avere 5,00;"
                   " resta nell'archivio di lavoro\r\nFatture contabilizzate: 2 su 3; non"
                   " contabilizzate: 1 (1 per movimenti rimasti nell'archivio di lavoro)"});
    // Invoices 1 and 2 each claim the one movement that the posting wrote for them, at 91.
    EXPECT_EQ(claims, (std::map<int, int>{{1, 2}, {2, 2}, {90, 1}, {91, 2}}));
    EXPECT_EQ(office.states(), (Rows{"C", "C", "S"}));
    EXPECT_EQ(office.headers("NumReg"), (Rows{"1", "2", "90"}));
    EXPECT_EQ(office.locks(), Rows{});
}

// The transfer's due dates and balances take each causal as the run first read it for the
// movements: one changed on another desk meanwhile counts from the next run.
TEST_P(PostingRun, ACausalChangedOnAnotherDeskCountsFromTheNextRun) {
    Office office{{"D"}, GetParam()};
    for (const int number : {1, 2})
        office.add(plainInvoice(number, {{"Pagamento", "RB3"}}));
    const auto other = office.anotherDesk();
    bool changed = false;
    office.watcher = [&](const Step& step) {
        if (!changed && step.sql.starts_with("UPDATE LockGest")) {
            changed = true;
            other->db().EseguiSql("UPDATE Causali SET TipoCausale = 'AP' WHERE Causale = 'FV'");
        }
    };
    post(office);
    ASSERT_TRUE(changed);
    office.watcher = {};
    const auto opening = [&] {
        return office.row("SELECT COUNT(*) FROM PdcProg WHERE SaldoIniziale <> 0");
    };
    EXPECT_EQ(office.count("Scadenze"), 6);
    EXPECT_EQ(opening(), "0");

    // An opening movement has no due dates, and goes into the opening balances.
    office.add(plainInvoice(3, {{"Pagamento", "RB3"}}));
    post(office);
    EXPECT_EQ(office.user.messages, Rows{});
    EXPECT_EQ(office.count("Scadenze"), 6);
    EXPECT_NE(opening(), "0");
    EXPECT_EQ(office.states(), (Rows{"C", "C", "C"}));
}

// An invoice's header is read under its lock once, for its footer too; what a run shares, once a
// run.
TEST_P(PostingRun, ReadsEachInvoiceOnceAndEachCausalOnceARun) {
    Office office{{"D"}, GetParam()};
    for (const int number : {1, 2, 3})
        office.add(plainInvoice(number, {{"Pagamento", "RB3"}}));
    int headers = 0;
    std::map<std::string, int> causals;
    office.watcher = [&](const Step& step) {
        headers += step.sql.find("WHERE T.Anno = ? AND T.NumRif = ?") != std::string::npos;
        if (step.sql.find("FROM Causali WHERE") != std::string::npos)
            ++causals[step.parameters.front().text()];
    };
    post(office);

    EXPECT_EQ(headers, 3);
    EXPECT_EQ(causals, (std::map<std::string, int>{{"FV", 1}}));
    EXPECT_EQ(office.count("Scadenze"), 9);
}

// What the posting read of an invoice under its lock serves its transfer too: the customer's
// account, that no due date is typed on it, and, as nothing of it is in the journal yet, what its
// further movements take off.
TEST_P(PostingRun, TheTransferTakesWhatThePostingReadOfItsInvoice) {
    Office office{{"D"}, GetParam()};
    for (const int number : {1, 2})
        office.add(plainInvoice(number, {{"Pagamento", "RB3"}}));
    std::map<std::string, int> reads;
    office.watcher = [&](const Step& step) {
        for (const char* read : {"FROM PianoConti WHERE", "FROM FatScadenze S",
                                 "CROSS JOIN MovPnDett", "FROM Pagamenti"})
            reads[read] += step.kind == Step::Kind::Query && containsText(step.sql, read);
    };
    post(office);

    EXPECT_EQ(reads, (std::map<std::string, int>{{"CROSS JOIN MovPnDett", 0},
                                                 {"FROM FatScadenze S", 0},
                                                 {"FROM Pagamenti", 2},
                                                 {"FROM PianoConti WHERE", 0}}));
    EXPECT_EQ(office.count("Scadenze"), 6);
    EXPECT_EQ(office.states(), (Rows{"C", "C"}));
}

TEST(PostingChecks, AFailedLockOrFlushIsReported) {
    Office office;
    office.add(plainInvoice());
    office.watcher = failOnStatement("INSERT INTO LockGest");
    post(office);
    EXPECT_THAT(std::exchange(office.user.messages, {}),
                ElementsAre(StartsWith("Errore n°3000 Fattura n.rif 1 anno 2026 errore nel "
                                       "loccaggio della testata fattura: "),
                            "(contab. fatt.) Errori: Contabilizzazione interrotta alla fattura "
                            "15/03/2026 rif.2026/1\r\nFatture contabilizzate: 0 su 1; non"
                            " contabilizzate: 1 (1 per l'interruzione)"));

    office.watcher = [](const Step& step) {
        if (step.kind == Step::Kind::Flush)
            throw Error{errors::databaseFailure, "disco pieno"};
    };
    office.menu.values.erase("CauCon.GruppoIvaVen");
    post(office);
    EXPECT_THAT(office.user.messages,
                ElementsAre("Errore n°3000 : disco pieno", ::testing::HasSubstr("non quadra")));
}

} // namespace
} // namespace vatrel::testing
