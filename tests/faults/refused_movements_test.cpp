#include "faults/books.h"
#include "faults/child.h"
#include "import/carica_movimenti.h"
#include "import_suppliers/carica_ag_viaggi.h"
#include "journal/movement_check.h"
#include "posting/contab_fat.h"
#include "support/demo.h"
#include "support/movements.h"
#include "support/posting.h"

#include <gmock/gmock.h>

#include <csignal>

// Whoever wrote them, and wherever a transfer is killed, the journal takes no movement that does
// not balance, lacks its date or causal, has a row on no account, on a code padded with blanks or
// finer than the cents, nor another movement of such a one's invoice; the work archive keeps them
// whole. Nor does a kill ever leave an invoice half in the journal.

namespace vatrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* victim = "VITTIMA";

class KilledTransfer : public OnBothEngines {
protected:
    /// Sound registrations from the demo's movement file, beside three that an older version or
    /// another program left as rows.
    KilledTransfer() {
        const auto samples = company.folder.path() / "carica";
        std::filesystem::copy(sourcePath("demo/carica"), samples);
        EXPECT_TRUE(CaricaMovimenti(company.context, (samples / "MovPN001.txt").string())
                        .dataTrasferimento);
        // A damaged travel agency's file, whose registration lacks its causal and an account:
        // refused whole, it leaves nothing for the transfer.
        const int stored = company.count("MovPnTesFatt");
        EXPECT_EQ(
            CaricaMovAgViaggi(company.context,
                              company.folder.write("carica/prinot.txt",
                                                   "3\t\t20/06/2026\r\n3\t\t\t05-01-04\t\t\t\tA"
                                                   "\t\t\t100,00"))
                .mlErrNonTrasf,
            1);
        EXPECT_EQ(company.count("MovPnTesFatt"), stored);

        const CodiceConto cash{"01", "01", "0001"};
        const CodiceConto sales{"04", "01", "0001"};
        // The accounts and the causal of the movements below, which the demo's chart and table
        // lack.
        for (const CodiceConto& account : {cash, sales, ledger::vat})
            addAccount(company, account, TipoPartita::generale, "Conto");
        addAccount(company, accounts::customer, TipoPartita::cliente, "Cliente");
        company.insert("Causali", {{"Causale", "GIR"}});
        ledger::add(company, {.number = 50,
                              .causal = "GIR",
                              .entries = {{cash, "D", 100_cur}, {sales, "A", 99.99_cur}}});
        ledger::add(
            company,
            {.number = 51, .causal = "", .entries = {{cash, "D", 40_cur}, {sales, "A", 40_cur}}});
        // As such a file used to leave it: no causal, and a credit on no account.
        ledger::add(company, {.number = 52, .causal = "", .entries = {{{}, "A", 100_cur}}});
        ledger::add(company,
                    {.number = 53, .entries = {{cash, "D", 70_cur}, {sales, "A", 70_cur}}});
        company.db().EseguiSql("UPDATE MovPnTesFatt SET DataReg = NULL WHERE NumReg = 53");
        ledger::add(company,
                    {.number = 54,
                     .entries = {{{"01", "01", "0001 "}, "D", 30_cur}, {sales, "A", 30_cur}}});
        ledger::add(
            company,
            {.number = 55,
             .entries = {{cash, "D", 0.005_cur}, {cash, "D", 0.005_cur}, {sales, "A", 0.01_cur}}});
        // A sound movement of an invoice whose other movement, after it, does not balance.
        ledger::add(company, ledger::sale(56, 900));
        ledger::Movement unbalanced = ledger::deduction(57, 900, "ANT", 22_cur);
        unbalanced.entries.front().amount = 21_cur;
        ledger::add(company, unbalanced);
        company.insert("Scadenze", {{"Anno", 2026}, {"NumProg", 900}, {"NumReg", -50}});
        // A sound invoice of two movements, which a kill between them must not split.
        ledger::add(company, ledger::sale(58, 901));
        ledger::add(company, ledger::deduction(59, 901, "ANT", 22_cur));
        // Half a reference to an invoice, which no reader could follow, and VAT rows without rows.
        ledger::add(
            company,
            {.number = 60, .invoice = 902, .entries = {{cash, "D", 60_cur}, {sales, "A", 60_cur}}});
        company.db().EseguiSql("UPDATE MovPnTesFatt SET AnnoFat = NULL WHERE NumReg = 60");
        ledger::add(company, {.number = 61});
        company.insert("MovPnIvaFatt", {{"Anno", 2026}, {"NumReg", 61}, {"RigaIva", 1}});
    }

    /// Every row of the refused movements, and of the due date that awaits one of them.
    Rows refused() {
        Rows rows;
        for (const char* table : {"MovPnTesFatt", "MovPnDettFatt", "MovPnIvaFatt"})
            for (const std::string& row : company.rows(
                     concat("SELECT * FROM ", table,
                            " WHERE NumReg BETWEEN 50 AND 57 OR NumReg IN (60, 61) ORDER BY 2, 3")))
                rows.push_back(concat(table, ": ", row));
        for (const std::string& row : company.rows("SELECT * FROM Scadenze WHERE NumReg < 0"))
            rows.push_back("Scadenze: " + row);
        return rows;
    }

    void expectTheGateHeld() {
        EXPECT_EQ(refused(), waiting_) << "a refused movement was touched";
        Rows defective;
        for (const Record& header : company.db().ApriRs("SELECT Anno, NumReg FROM MovPnTes"))
            if (const auto difetto = journal::DifettoDelMovimento(
                    company.context, TabelleDi(Archivio::PrimaNota),
                    {header.LeggiCampo<int>("Anno"), header.LeggiCampo<int>("NumReg")}))
                defective.push_back(difetto->testo());
        EXPECT_THAT(defective, IsEmpty()) << "in the journal";
        EXPECT_THAT(company.rows("SELECT DISTINCT T.AnnoFat, T.NumRifFat FROM MovPnTes T"
                                 " WHERE T.NumRifFat <> 0 AND EXISTS (SELECT 1 FROM MovPnTesFatt F"
                                 " WHERE F.AnnoFat = T.AnnoFat AND F.NumRifFat = T.NumRifFat)"),
                    IsEmpty())
            << "an invoice half in the journal";
        EXPECT_EQ(company.count("PdcProg WHERE COALESCE(CoPartGruppo, '') = ''"), 0);
        expectBooksOfTheJournalAgree();
    }

    /// Each movement of the journal balances, and so do its balances in PdcProg, which hold to the
    /// last decimal what the journal's rows hold.
    void expectBooksOfTheJournalAgree() {
        const auto side = [](const char* total, const char* condition) {
            return concat(
                " OR ABS(P.", total, " - COALESCE((SELECT SUM(D.Importo) FROM MovPnDett D",
                " WHERE D.Anno = P.Anno AND D.TipoPartita = P.PartTipo",
                " AND D.GruppoPartita = P.CoPartGruppo AND D.MastroPartita = P.CoPartMastro",
                " AND D.ContoPartita = P.CoPartConto AND ", condition, "), 0)) >= 0.00005");
        };
        EXPECT_THAT(company.rows(concat("SELECT P.CoPartGruppo, P.CoPartMastro, P.CoPartConto",
                                        " FROM PdcProg P WHERE 1=0",
                                        side("ProgrDare", "UPPER(D.DareAvere) = 'D'"),
                                        side("ProgrAvere", "UPPER(D.DareAvere) <> 'D'"))),
                    IsEmpty());
        constexpr const char* unbalanced = " HAVING ABS(SUM(CASE DareAvere WHEN 'D' THEN Importo"
                                           " ELSE -Importo END)) >= 0.00005";
        EXPECT_THAT(company.rows(concat("SELECT Anno, NumReg FROM MovPnDett GROUP BY Anno, NumReg",
                                        unbalanced)),
                    IsEmpty());
        EXPECT_THAT(company.rows("SELECT Anno FROM PdcProg GROUP BY Anno"
                                 " HAVING ABS(SUM(ProgrDare - ProgrAvere)) >= 0.00005"),
                    IsEmpty());
    }

    /// Runs the job undisturbed, then again from the same books in a process that is killed just
    /// before each commit and just after it: on SQLite at every one, on the server at a spread.
    /// Each time the gate must have held, and a rerun must give the undisturbed books.
    void killEverywhere(const Job& job, const std::function<void(const Rows&)>& toldUndisturbed) {
        Snapshot start{company};
        waiting_ = refused();
        std::vector<std::size_t> places;
        {
            const auto desk = company.anotherDesk(victim);
            desk->watcher = [&, step = std::size_t{}](const Step& seen) mutable {
                if (seen.kind == Step::Kind::Commit)
                    places.insert(places.end(), {step, step + 1});
                ++step;
            };
            job(*desk);
            toldUndisturbed(desk->user.messages);
        }
        const Rows done = unnumberedBooks(company);
        expectTheGateHeld();
        ASSERT_GT(places.size(), 4U);

        const std::size_t wanted = company.db().DbTipoSql() ? 6 : places.size();
        for (std::size_t i = 0; i < wanted && !HasFailure(); ++i) {
            const std::size_t place = places[(i + 1) * places.size() / wanted - 1];
            SCOPED_TRACE(concat("killed at step ", static_cast<int>(place)));
            start.restore();
            {
                const Away away{company};
                UserProcess user{company, victim, [&](Desk& desk) {
                                     desk.user.answers.assign(100, 1);
                                     desk.watcher = [place,
                                                     step = std::size_t{}](const Step&) mutable {
                                         if (step++ == place)
                                             (void)std::raise(SIGKILL);
                                     };
                                     job(desk);
                                 }};
                // The last place may lie past the job's end, where nothing is left to kill.
                const int ending = user.wait();
                EXPECT_TRUE(ending == -SIGKILL || ending == 0) << ending;
            }
            expectTheGateHeld();
            clearLocks(company, victim);
            job(company);
            EXPECT_TRUE(sameRows(unnumberedBooks(company), done));
        }
    }

    DemoCompany company{GetParam()};
    Rows waiting_;
};
RUN_ON_BOTH_ENGINES(KilledTransfer);

const auto namesTheRefused = [](const Rows& messages) {
    const std::string all = join(messages, "\n");
    EXPECT_THAT(all, HasSubstr("Movimento 2026/50 del 15/03/2026 non quadra: dare 100,00, avere "
                               "99,99; resta nell'archivio di lavoro"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/51 del 15/03/2026 senza causale: dare 40,00, avere "
                               "40,00; resta nell'archivio di lavoro"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/52 del 15/03/2026 non quadra, senza causale, riga 1 "
                               "senza conto: dare 0,00, avere 100,00; resta nell'archivio di "
                               "lavoro"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/53 senza data: dare 70,00, avere 70,00"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/54 del 15/03/2026 riga 1 con conto non valido"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/55 del 15/03/2026 riga 1 con importo oltre i "
                               "decimali della moneta, riga 2 con importo oltre i decimali della "
                               "moneta: dare 0,01, avere 0,01"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/56 del 15/03/2026 trattenuto con il movimento "
                               "2026/57 della stessa fattura"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/57 del 15/03/2026 non quadra"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/60 con riferimento alla fattura non valido"
                               " (AnnoFat); resta nell'archivio di lavoro"));
    EXPECT_THAT(all, HasSubstr("Movimento 2026/61 del 15/03/2026 senza righe"));
};

TEST_P(KilledTransfer, OfTheWorkArchive) {
    killEverywhere(transferAll, [&](const Rows& messages) {
        namesTheRefused(messages);
        // They are no errors of the run's.
        EXPECT_THAT(messages, ::testing::ElementsAre(::testing::StartsWith(
                                  "(trasferimento movimenti) Rimasti nell'archivio di lavoro: ")));
        EXPECT_EQ(company.count("MovPnTes"), 4);
        EXPECT_EQ(company.count("MovPnTesFatt"), 10);
    });
}

TEST_P(KilledTransfer, OfThePosting) {
    const Job postTwo = [](Desk& desk) {
        scContabFat run{desk.context};
        run.otFinoAData = "14/01/2026"_date;
        run.LanciaContab();
    };
    killEverywhere(postTwo, [&](const Rows& messages) {
        namesTheRefused(messages);
        EXPECT_EQ(company.count("FatTest WHERE Stato = 'C'"), 2);
        EXPECT_EQ(company.count("MovPnTesFatt"), 10);
    });
}

} // namespace
} // namespace vatrel::testing
