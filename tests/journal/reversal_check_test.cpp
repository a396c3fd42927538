#include "fixture.h"
#include "journal/reversal_check.h"

namespace vatrel::testing {
namespace {

class ReversalCheck : public JournalFixture {
protected:
    VerificaRipristino check() { return VerificaRipristinoFattura(company.context, {2026, 1}); }
};
RUN_ON_BOTH_ENGINES(ReversalCheck);

TEST_P(ReversalCheck, RefusesOnceACustomersDueDateIsPaidOrListed) {
    ledger::Movement movement = ledger::sale(1, 1);
    movement.payment = "RB3";
    add(movement);
    addInvoice(company, {});
    transfer();
    EXPECT_FALSE(check().pbInArchivio());
    EXPECT_FALSE(check().pbSenzaMov());

    const std::pair<const char*, EsitoRipristino> cases[] = {
        {"NumDist = NULL", EsitoRipristino::Consentito},
        {"NumRegPag = 4", EsitoRipristino::ScadenzaPagata},
        {"DataRegPag = '2026-05-01'", EsitoRipristino::ScadenzaPagata},
        {"NumDist = 4", EsitoRipristino::ScadenzaPagata},
        {"DataDist = '2026-05-01'", EsitoRipristino::ScadenzaPagata},
        {"DataDist = '1899-12-30'", EsitoRipristino::Consentito},
        {"NumRegPag = 4, Tipo = '2', GruppoScad = '02'", EsitoRipristino::Consentito},
        {"NumRegPag = 4, Tipo = '2'", EsitoRipristino::ScadenzaPagata},
        {"NumRegPag = 4, PreProt = 'B'", EsitoRipristino::Consentito},
    };
    for (const auto& [change, expected] : cases) {
        company.db().IniziaTransazione();
        run(concat("UPDATE Scadenze SET ", change, " WHERE Rata = 2"));
        EXPECT_EQ(check().esito, expected) << change;
        company.db().AnnullaTransazione();
    }
}

TEST_P(ReversalCheck, RefusesAPrintedMovementThoughAnotherIsStillInTheWorkArchive) {
    add(ledger::sale(1, 1));
    add(ledger::deduction(2, 1, "ANT", 22_cur));
    // As an older version could, the main movement alone reaches the journal.
    transfer({.soloIMovimenti = GruppoDiMovimenti{{2026, 1}, {{2026, 1}}}});
    EXPECT_TRUE(check().pbInArchivio());
    EXPECT_EQ(check().esito, EsitoRipristino::Consentito);

    run("UPDATE Scadenze SET NumRegPag = 4");
    for (const char* state : {"StatoGio = 'S'", "StatoGio = NULL, StatoIva = 'S'"}) {
        run(concat("UPDATE MovPnTes SET ", state));
        EXPECT_EQ(check().esito, EsitoRipristino::MovimentoStampato) << state;
    }
}

TEST_P(ReversalCheck, FindsTheDueDatesByTheAccountingYearWithOrWithoutAMovement) {
    company.menu.values["CoGe.AnnoCorr"] = "2025";
    company.menu.values["CoGe.DataInizCont"] = "01/07/2025";
    company.menu.values["CoGe.DataFineCont"] = "30/06/2026";
    addInvoice(company, {});
    EXPECT_TRUE(check().pbSenzaMov());
    EXPECT_EQ(check().esito, EsitoRipristino::Consentito);

    company.insert("Scadenze", {{"Anno", 2026},
                                {"NumProg", 1},
                                {"AnnoReg", 2025},
                                {"Tipo", "3"},
                                {"NumProt", 1},
                                {"DataProt", "15/03/2026"_date},
                                {"NumDist", 4}});
    EXPECT_EQ(check().esito, EsitoRipristino::ScadenzaPagata);

    add({.invoice = 1, .fields = {{"Anno", 2025}}});
    EXPECT_FALSE(check().pbSenzaMov());
    EXPECT_EQ(check().esito, EsitoRipristino::ScadenzaPagata);
}

} // namespace
} // namespace vatrel::testing
