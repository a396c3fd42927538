#include "platform/text.h"
#include "sample_database.h"
#include "support/watched_connection.h"

namespace vatrel::testing {
namespace {

class Transactions : public SampleDatabase {
protected:
    /// Does to the open transaction what a full disk or a stopped server does.
    void loseTransaction() {
        if (db.DbTipoSql()) {
            const Value process = db.ApriRs("SELECT pg_backend_pid() AS id").ValoreCampo("id");
            connect().ApriRs("SELECT pg_terminate_backend(?, 5000)", {process});
        } else {
            db.ApriRs("PRAGMA max_page_count = 1");
        }
        EXPECT_EQ(
            errorOf([&] { newLine(1).ScriviCampo("Nome", std::string(99'999, 'x')).Aggiorna(); }),
            db.DbTipoSql() ? errors::connectionFailed : errors::databaseFailure);
    }
};
RUN_ON_BOTH_ENGINES(Transactions);

TEST_P(Transactions, EachLevelKeepsOrUndoesItsOwnWork) {
    db.AnnullaTransazione();
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::invalidCall);

    db.IniziaTransazione();
    db.IniziaTransazione();
    addAccount(db, "A");
    db.ConfermaTransazione();
    db.IniziaTransazione();
    addAccount(db, "B");
    db.IniziaTransazione();
    addAccount(db, "C");
    db.ConfermaTransazione();
    db.AnnullaTransazione();
    addAccount(db, "D");
    EXPECT_EQ(committedAccounts(), "");
    db.ConfermaTransazione();
    EXPECT_EQ(committedAccounts(), "AD");

    db.IniziaTransazione();
    addAccount(db, "E");
    db.AnnullaTransazione();
    addAccount(db, "F");
    db.flush();
    db.IniziaTransazione();
    addAccount(db, "G");
    db.ChiudiDatabase();
    EXPECT_EQ(committedAccounts(), "ADF");
}

TEST_P(Transactions, ManyConfirmedLevelsGoWithTheLevelAroundThem) {
    const auto addLevels = [&](const char* prefix) {
        for (int level = 0; level < 40; ++level) {
            db.IniziaTransazione();
            addAccount(db, concat(prefix, level));
            db.ConfermaTransazione();
        }
    };
    const auto committed = [&] { return connect().ApriRs("SELECT Codice FROM Conti").Conteggio(); };

    db.IniziaTransazione();
    db.IniziaTransazione();
    addLevels("D");
    db.AnnullaTransazione();
    addLevels("C");
    db.IniziaTransazione();
    addAccount(db, "Z");
    db.AnnullaTransazione();
    db.ConfermaTransazione();
    EXPECT_EQ(committed(), 40);
}

TEST_P(Transactions, AFailedStatementSpoilsItsLevelUntilThatIsRolledBack) {
    // A data source may ask the driver to drop the whole transaction at the first error.
    db.ApriDatabase({.name = scratch.address().name, .connect = "Protocol=7.4-1"});
    addAccount(db, "A");
    db.IniziaTransazione();
    addAccount(db, "B");
    db.IniziaTransazione();
    addAccount(db, "C");
    EXPECT_EQ(errorOf([&] { addAccount(db, "a"); }), errors::duplicateKey);
    EXPECT_EQ(errorOf([&] { db.ApriRs("SELECT Codice FROM Conti"); }), errors::databaseFailure);
    EXPECT_EQ(errorOf([&] { db.IniziaTransazione(); }), errors::databaseFailure);
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::databaseFailure);
    db.AnnullaTransazione();
    addAccount(db, "D");
    db.ConfermaTransazione();
    EXPECT_EQ(committedAccounts(), "ABD");

    db.IniziaTransazione();
    addAccount(db, "E");
    EXPECT_EQ(errorOf([&] { db.ApriRs("SELECT * FROM Altra WHERE x = ?", {1}); }),
              errors::unknownTable);
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::databaseFailure);
    db.AnnullaTransazione();
    // Outside a transaction a statement is all its own work.
    EXPECT_EQ(errorOf([&] { addAccount(db, "A"); }), errors::duplicateKey);
    addAccount(db, "F");
    EXPECT_EQ(committedAccounts(), "ABDF");
}

TEST_P(Transactions, ATakenKeyFailsNothingAndTheRowCanBeStoredAgain) {
    addAccount(db, "A");
    db.EseguiSql("UPDATE Conti SET Nome = 'Banca'");
    db.IniziaTransazione();
    PendingRow row = db.NuovoRecord("Conti");
    EXPECT_FALSE(row.ScriviCampo("Codice", "a").tryInsert());
    EXPECT_FALSE(row.ScriviCampo("Codice", "B").ScriviCampo("Nome", "BANCA").tryInsert());
    EXPECT_TRUE(row.ScriviCampo("Nome", "Cassa").tryInsert());
    EXPECT_EQ(errorOf([&] { db.Modifica("Conti", {"A"}).tryInsert(); }), errors::invalidCall);
    db.ConfermaTransazione();
    EXPECT_EQ(committedAccounts(), "AB");
}

TEST_P(Transactions, NothingRunsOrCommitsAfterTheEngineGaveUpTheTransaction) {
    addAccount(db, "A");
    db.IniziaTransazione();
    addAccount(db, "B");
    loseTransaction();

    EXPECT_EQ(errorOf([&] { addAccount(db, "C"); }), errors::databaseFailure);
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::databaseFailure);
    errorOf([&] { db.AnnullaTransazione(); });
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(committedAccounts(), "A");
    // A file is usable again; a server that went away stays away.
    EXPECT_EQ(errorOf([&] { addAccount(db, "D"); }), db.DbTipoSql() ? errors::connectionFailed : 0);
}

TEST_P(Transactions, ARefusedCommitRaisesAndKeepsNothing) {
    if (!db.DbTipoSql())
        db.EseguiSql("PRAGMA foreign_keys = ON");
    db.EseguiSql("CREATE TABLE Rinvii (Codice VARCHAR(5) COLLATE nocase "
                 "REFERENCES Conti DEFERRABLE INITIALLY DEFERRED)");
    db.IniziaTransazione();
    addAccount(db, "A");
    db.EseguiSql("INSERT INTO Rinvii VALUES ('Z')");
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::databaseFailure);
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::databaseFailure);
    db.AnnullaTransazione();
    addAccount(db, "B");
    EXPECT_EQ(committedAccounts(), "B");
}

TEST_P(Transactions, WorkThatCouldNotBeRolledBackIsNeverCommitted) {
    Watcher watcher;
    db.ApriDatabase(watch(openConnection(scratch.address()), watcher));
    db.IniziaTransazione();
    db.IniziaTransazione();
    addAccount(db, "A");

    watcher = [](const Step&) { throw Error{errors::databaseFailure, "guasto"}; };
    db.AnnullaTransazione();
    watcher = {};
    EXPECT_EQ(errorOf([&] { db.ConfermaTransazione(); }), errors::databaseFailure);

    watcher = [](const Step&) { throw Error{errors::databaseFailure, "guasto"}; };
    EXPECT_EQ(errorOf([&] { db.AnnullaTransazione(); }), errors::databaseFailure);
    watcher = {};
    addAccount(db, "B");
    EXPECT_EQ(committedAccounts(), "B");
}

/// Refuses the first rollbacks of the outer level, and those of an inner one, as a server that is
/// busy or briefly unreachable does; all else reaches the database.
Watcher refuseRollbacks(int outer, int inner) {
    return [outer, inner](const Step& step) mutable {
        const bool ofInner =
            step.kind == Step::Kind::Control && startsWithText(step.sql, "ROLLBACK TO SAVEPOINT");
        if ((step.kind == Step::Kind::Rollback && outer-- > 0) || (ofInner && inner-- > 0))
            throw Error{errors::databaseFailure, "guasto"};
    };
}

// Once the transaction is undone after all, nothing of it is left to refuse the next work.
TEST_P(Transactions, ARefusedRollbackDoneLaterGivesTheConnectionBack) {
    const struct {
        const char* name;
        int levels;
        bool spoiled; ///< a statement of the innermost level failed
        int outerRefused;
        int innerRefused;
        int refusedAfter; ///< statements refused after the last rollback: it is done again first
    } cases[] = {
        {"the outer level, spoiled", 1, true, 1, 0, 0},
        {"the outer level, sound", 1, false, 1, 0, 0},
        {"an inner level, spoiled", 2, true, 0, 1, 0},
        {"an inner level, then the outer", 2, true, 1, 1, 0},
        {"an inner level, sound, then the outer", 2, false, 1, 1, 0},
        {"the outer level, refused again when done later", 1, true, 2, 0, 1},
    };
    Watcher watcher;
    db.ApriDatabase(watch(openConnection(scratch.address()), watcher));
    addAccount(db, "A");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int level = 0; level < c.levels; ++level)
            db.IniziaTransazione();
        addAccount(db, "B");
        if (c.spoiled)
            EXPECT_EQ(errorOf([&] { addAccount(db, "a"); }), errors::duplicateKey);

        watcher = refuseRollbacks(c.outerRefused, c.innerRefused);
        if (c.levels == 2) {
            db.AnnullaTransazione();
            EXPECT_EQ(descriptionOf([&] { addAccount(db, "C"); }).starts_with("Transazione "),
                      c.innerRefused > 0);
        }
        EXPECT_EQ(errorOf([&] { db.AnnullaTransazione(); }),
                  c.outerRefused > 0 ? errors::databaseFailure : 0);
        EXPECT_EQ(db.transactionDepth(), 0);
        for (int refused = 0; refused < c.refusedAfter; ++refused)
            EXPECT_EQ(errorOf([&] { addAccount(db, "C"); }), errors::databaseFailure);
        watcher = {};

        EXPECT_EQ(errorOf([&] { db.ApriRs("SELECT Codice FROM Conti"); }), 0);
        db.IniziaTransazione();
        addAccount(db, "C");
        db.IniziaTransazione();
        addAccount(db, "D");
        db.ConfermaTransazione();
        db.ConfermaTransazione();
        EXPECT_EQ(committedAccounts(), "ACD");
        db.EseguiSql("DELETE FROM Conti WHERE Codice <> 'A'");
    }
}

} // namespace
} // namespace vatrel::testing
