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

} // namespace
} // namespace vatrel::testing
