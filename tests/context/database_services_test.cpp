#include "context/decodifica.h"
#include "context/tables.h"
#include "context/transaction.h"
#include "support/company.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

class DatabaseServices : public OnBothEngines {
protected:
    Company company{GetParam()};
    Context& context = company.context;

    void addCountry(const char* code) { company.insert("Stati", {{"Stato", code}}); }
    Rows countries() { return company.rows("SELECT Stato FROM Stati ORDER BY Stato"); }
};
RUN_ON_BOTH_ENGINES(DatabaseServices);

TEST_P(DatabaseServices, ATransactionKeepsOnlyWhatWasConfirmed) {
    {
        Transaction outer{context};
        addCountry("AT");
        {
            const Transaction abandoned{context};
            addCountry("BE");
        }
        Transaction inner{context};
        addCountry("CH");
        inner.confirm();
        outer.confirm();
    }
    {
        const Transaction abandoned{context};
        Transaction inner{context};
        addCountry("DE");
        inner.confirm();
    }
    EXPECT_EQ(countries(), (Rows{"AT", "CH"}));
}

TEST_P(DatabaseServices, AFailedCommitRaisesAndUndoesTheWork) {
    Transaction transaction{context};
    addCountry("AT");
    company.watcher = failOnWrite(1);
    EXPECT_NE(errorOf([&] { transaction.confirm(); }), 0);
    EXPECT_EQ(company.db().transactionDepth(), 0);
    EXPECT_EQ(countries(), Rows{});
}

TEST_P(DatabaseServices, CodesAreDecodedWithoutRegardToCase) {
    company.insert("Causali", {{"Causale", "FV"}, {"TipoReg", "V"}});
    company.insert("Causali", {{"Causale", ""}, {"TipoReg", "X"}});
    const auto registro = [&](const char* causale, const char* filtro = "") {
        return Decodifica(context, TipoCodice::Causale, causale, filtro).LeggiCampo("TipoReg");
    };
    EXPECT_EQ(registro("fv"), "V");
    EXPECT_EQ(registro("fv", "TipoReg = 'A' OR TipoReg = 'X'"), "");
    EXPECT_EQ(registro("x' OR '1'='1"), "");
    EXPECT_EQ(registro(""), "");
}

// A job that keeps the causals reads each once, and a change made meanwhile on another desk shows
// only once the last keeper is gone; without a filter alone, and not for other codes.
TEST_P(DatabaseServices, AJobThatKeepsTheCausalsReadsEachOnce) {
    company.insert("Causali", {{"Causale", "FV"}, {"TipoReg", "V"}});
    company.insert("TabIva", {{"Iva", "22"}, {"Descrizione", "prima"}});
    const auto other = company.anotherDesk();
    const auto registro = [&](const char* filtro = "") {
        return Decodifica(context, TipoCodice::Causale, "FV", filtro).LeggiCampo("TipoReg");
    };
    const auto change = [&](const char* tipoReg) {
        other->db().EseguiSql("UPDATE Causali SET TipoReg = ?", {tipoReg});
    };
    {
        const CausaliDellaCorsa job{context};
        EXPECT_EQ(registro(), "V");
        change("A");
        {
            const CausaliDellaCorsa inner{context};
            EXPECT_EQ(registro(), "V");
        }
        EXPECT_EQ(registro(), "V");
        EXPECT_EQ(registro("TipoReg <> 'X'"), "A");
        other->db().EseguiSql("UPDATE TabIva SET Descrizione = 'dopo'");
        EXPECT_EQ(Decodifica(context, TipoCodice::Iva, "22").LeggiCampo("Descrizione"), "dopo");
    }
    EXPECT_EQ(registro(), "A");
    change("V");
    EXPECT_EQ(registro(), "V");
}

TEST_P(DatabaseServices, AnAccountIsDecodedWholeOrByItsMastro) {
    for (const char* conto : {"03", "04"})
        company.insert("PianoConti",
                       {{"Gruppo", "01"}, {"Mastro", "12"}, {"Conto", conto}, {"Banca", conto}});
    const auto banca = [&](const char* codice, const char* filtro = "") {
        return Decodifica(context, TipoCodice::Conto, codice, filtro).LeggiCampo("Banca");
    };
    EXPECT_EQ(banca("01-12-04"), "04");
    EXPECT_EQ(banca("011203"), "03");
    EXPECT_EQ(banca("12", " Gruppo = '01' and Conto = '04'"), "04");
    EXPECT_EQ(banca("12"), "");
}

TEST_P(DatabaseServices, InactiveArticlesAreLeftOutOnRequest) {
    company.insert("Articoli", {{"Articolo", "OLD"}, {"Inattivo", "s"}});
    company.insert("Articoli", {{"Articolo", "NEW"}});
    company.menu.setPersonal("Articoli", "NoDecInattivi", "S");
    EXPECT_TRUE(Decodifica(context, TipoCodice::Articolo, "OLD").Vuoto());
    EXPECT_FALSE(Decodifica(context, TipoCodice::Articolo, "NEW").Vuoto());
}

TEST_P(DatabaseServices, AFieldOfAMissingTableIsMissing) {
    EXPECT_TRUE(EsisteCampo(context, "fattest", "SCOPAGSUDETT"));
    EXPECT_FALSE(EsisteCampo(context, "FatTest", "Altro"));
    EXPECT_FALSE(EsisteCampo(context, "FatTest; DROP TABLE Stati", "Anno"));
}

TEST_P(DatabaseServices, AMemoIsOverwrittenOnlyWithConsent) {
    const auto scrivi = [&](const char* memo) {
        return GestAppoggio(context, {"Mail", 2, TestiAppoggio{"Oggetto", memo}}).has_value();
    };
    EXPECT_FALSE(GestAppoggio(context, {.psCodice = "Mail", .piMessaggi = true}));
    EXPECT_TRUE(scrivi("primo"));
    company.user.answers = {1, 2};
    EXPECT_TRUE(scrivi("secondo"));
    EXPECT_FALSE(scrivi("terzo"));

    EXPECT_EQ(GestAppoggio(context, {"mail", 2}).value().memo, "secondo");
    EXPECT_FALSE(GestAppoggio(context, {"Mail", 6}));
    const std::string domanda = "Dati già esistenti: confermi sovrascrittura";
    EXPECT_EQ(company.user.messages, (Rows{"Dati non trovati", domanda, domanda}));
}

} // namespace
} // namespace vatrel::testing
