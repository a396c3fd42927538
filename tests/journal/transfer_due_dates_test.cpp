#include "fixture.h"

namespace vatrel::testing {
namespace {

using ledger::deduction;
using ledger::Movement;
using ledger::sale;

class TransferDueDates : public JournalFixture {
protected:
    /// The due dates that this movement alone is given.
    Rows dueDatesOf(const Movement& movement, const std::string& fields,
                    const RichiestaTrasferimento& request = {}) {
        run("DELETE FROM Scadenze");
        add(movement);
        transfer(request);
        return dueDates(fields);
    }

    /// 1,000 Dollars at 3 to the Euro.
    static Movement saleInDollars() {
        return {.invoice = 1,
                .causal = "FVE",
                .payment = "RD",
                .fields = {{"Moneta", "USD"}, {"Cambio", 3}},
                .entries = {{accounts::customer, "D", 333.33_cur, {{"ImportoMon", 1000}}},
                            {accounts::sales, "A", 333.33_cur, {{"ImportoMon", 1000}}}}};
    }

    static Movement purchase(const std::string& causal) {
        return {.causal = causal,
                .payment = "TR2",
                .fields = {{"Banca", "TESTATA"}, {"RagRB", "T"}},
                .entries = {{ledger::supplier, "A", 177_cur},
                            {accounts::services, "D", 100_cur, {{"Iva", "22"}, {"Imposta", 22}}},
                            {accounts::sales, "D", 50_cur, {{"Iva", "10"}, {"Imposta", 5}}},
                            {ledger::vat, "D", 27_cur, {{"Forzatura", "I"}}}}};
    }
};
RUN_ON_BOTH_ENGINES(TransferDueDates);

TEST_P(TransferDueDates, ComeFromTheHeaderAndThePartnersRows) {
    run("UPDATE PianoConti SET CCorrente = 'CC9', Banca = 'CONTO'");
    Movement split = sale(5, 8);
    split.fields = {{"Banca", "B1"}, {"RagRB", "N"}, {"CIG", "Z1"}, {"CUP", "J2"}, {"PreDoc", "A"}};
    split.entries.push_back({accounts::customer, "A", 22_cur});
    split.entries.push_back({accounts::otherCustomer, "D", 22_cur});

    EXPECT_THAT(dueDatesOf(split, "*"),
                ElementsAre("2026|1|3|01|03|0001|15/03/2026|RD|RD|B1|CC9|1|2026|A|8|15/03/2026||8|"
                            "15/03/2026|FV|1|Euro|1|N|E|100.00|193627.00|100.00|100.00|0.00|N|N|"
                            "Z1|J2|0||0|"));
}

TEST_P(TransferDueDates, AreOnlyForSalesStillToBeCollectedUnlessForced) {
    run("UPDATE PagTipi SET RegIncAut = 'S' WHERE PagTipo = 'RB'");
    company.insert("Pagamenti", {{"Pagamento", "NO"}, {"NumScad", -1}});
    company.insert("Causali", {{"Causale", "INS"}, {"RegInsoluto", "S"}});
    const struct {
        const char* causal;
        const char* payment;
        std::size_t ordinary;
        std::size_t forced;
    } cases[] = {{"FV", "TR2", 2, 2}, {"FV", "", 0, 0},    {"FV", "RB3", 0, 3}, {"FV", "NO", 0, 0},
                 {"FV", "??", 0, 0},  {"GIR", "RD", 0, 0}, {"INS", "RD", 0, 1}};

    for (const auto& [causal, payment, ordinary, forced] : cases) {
        SCOPED_TRACE(concat(causal, " ", payment));
        Movement movement = sale(1);
        movement.causal = causal;
        movement.payment = payment;
        EXPECT_EQ(dueDatesOf(movement, "Rata").size(), ordinary);
        EXPECT_EQ(dueDatesOf(movement, "Rata", {.pbForzaScadenze = true}).size(), forced);
    }
    EXPECT_THAT(dueDates("Insoluto"), ElementsAre("S"));
}

TEST_P(TransferDueDates, ForcedOnesTakeTheAccountsBankUnlessOneIsGiven) {
    run("UPDATE PianoConti SET Banca = 'CONTO', RagRB = 'C'");
    Movement movement = purchase("FA");
    movement.payment = "RD";
    const std::string fields = "Tipo, EntrataUscita, ImportoScad, BancaCF, RagRB";

    EXPECT_THAT(dueDatesOf(movement, fields), IsEmpty());
    EXPECT_THAT(dueDatesOf(movement, fields, {.pbForzaScadenze = true}),
                ElementsAre("2|U|177.00|CONTO|C"));
    EXPECT_THAT(
        dueDatesOf(movement, fields, {.pbForzaScadenze = true, .pvBanca = "DATA", .pvRagRB = "D"}),
        ElementsAre("2|U|177.00|DATA|D"));
}

TEST_P(TransferDueDates, LeaveOutTheVatThatIsNotThePartners) {
    // The VAT is the first instalment, the rest the second.
    run("UPDATE Pagamenti SET TrattamIva = 'U'");
    run("UPDATE TabIva SET RevCharge = 'S' WHERE Iva = '10'");
    run("UPDATE PianoConti SET BeneServizio = 'C' WHERE Descrizione = 'Prestazioni'");
    company.insert("Causali", {{"Causale", "CV"}, {"TipoCausale", "V"}, {"CoPartGruppo", "02"}});
    const auto importWith = [](const char* causal) {
        return Fields{{"ImportNoCee", "S"}, {"CausConcatenata", causal}};
    };
    const std::pair<Fields, Rows> cases[] = {
        {{}, {"1|27.00", "2|150.00"}},
        {{{"IntraCee", "S"}}, {"2|150.00"}},
        {{{"RevCharge", "S"}}, {"2|150.00"}},
        {{{"RevCharge", "M"}}, {"1|27.00", "2|145.00"}},
        {importWith("CV"), {"2|150.00"}},
        {importWith("??"), {"2|150.00"}},
        {importWith("GIR"), {"1|27.00", "2|100.00"}}, // the services, with all the VAT
        {importWith("FV"), {"2|100.00"}},             // the services alone
    };

    int number = 0;
    for (const auto& [flags, expected] : cases) {
        const std::string causal = concat("C", ++number);
        company.insert("Causali",
                       Fields{{"Causale", causal}, {"TipoCausale", "A"}, {"TipoReg", "A"}} + flags);
        EXPECT_EQ(dueDatesOf(purchase(causal), "Rata, ImportoScad", {.pbForzaScadenze = true}),
                  expected)
            << causal;
    }
}

TEST_P(TransferDueDates, AreNetOfTheInvoicesOtherMovementsWhereverTheyAreByNow) {
    add(sale(1, 1));
    add(deduction(2, 1, "ANT", 10_cur));
    add(deduction(3, 1, "RIT", 20_cur));
    Movement commission = deduction(4, 1, "GIR", 5_cur);
    commission.entries[1].account = accounts::services;
    add(commission);
    add(deduction(5, 2, "ANT", 40_cur));

    // As an older version could, the advance goes ahead of the rest.
    transfer({.soloIMovimenti = GruppoDiMovimenti{{2026, 1}, {{2026, 2}}}});
    transfer();

    EXPECT_THAT(dueDates("ImportoScad, ImportoFatt"), ElementsAre("92.00|122.00"));
}

TEST_P(TransferDueDates, ACreditNoteThatCitesItsInvoiceIsNetOfItsWithholding) {
    Movement note = ledger::creditNote(1, 9);
    note.fields = {{"PreDoc", "A"}, {"NumDoc", "3"}};
    add(note);
    Movement withholding = deduction(2, 9, "RIT", 20_cur);
    std::swap(withholding.entries[0].side, withholding.entries[1].side);
    add(withholding);
    transfer();

    EXPECT_THAT(dueDates("EntrataUscita, ImportoScad"), ElementsAre("U|102.00"));
}

TEST_P(TransferDueDates, AnImportedDocumentIsNetOfTheWithholdingAlreadyTransferred) {
    for (const int document : {3, 4}) {
        Movement withholding = deduction(document - 2, 0, "RIT", 5_cur * document);
        withholding.document = document;
        add(withholding);
    }
    EXPECT_THAT(dueDatesOf(sale(4), "ImportoScad"), ElementsAre("102.00"));
}

TEST_P(TransferDueDates, AreNettedInTheirOwnCurrency) {
    const auto nettedWith = [&](const Fields& header, Currency inItsCurrency) {
        run("DELETE FROM MovPnTes WHERE NumRifFat = 1");
        run("DELETE FROM MovPnDett");
        Movement advance = deduction(2, 1, "ANT", 33.33_cur);
        advance.fields = header;
        advance.entries[1].fields = {{"ImportoMon", inItsCurrency}};
        add(advance);
        return dueDatesOf(saleInDollars(), "Moneta, ImportoScad, ImportoScadEuro");
    };
    const Fields inDollars{{"Moneta", "USD"}};

    EXPECT_THAT(nettedWith(inDollars, 100_cur), ElementsAre("USD|900.00|300.00"));
    // Booked in Euro, the advance comes back as 99.99 Dollars, unless the invoice is there to ask.
    EXPECT_THAT(nettedWith({}, 33.33_cur), ElementsAre("USD|900.01|300.00"));
    addInvoice(
        company,
        {.currency = "USD", .rate = 3, .fields = {{"Acconto", 100}}, .lines = {{1000_cur, "E10"}}});
    EXPECT_THAT(nettedWith({}, 33.33_cur), ElementsAre("USD|900.00|300.00"));

    run("UPDATE Pagamenti SET ScadValuta = 'N'");
    EXPECT_THAT(nettedWith(inDollars, 100_cur), ElementsAre("Euro|300.00|300.00"));
}

TEST_P(TransferDueDates, TheChargesOfOneInvoiceAreNotAnothers) {
    for (const int invoice : {1, 2}) {
        Movement movement = sale(invoice, invoice);
        movement.payment = "TR2";
        add(movement);
    }
    transfer({.fattura = ChiaveFattura{2026, 2}, .spese = SpeseIncluse{{3, 1}}});

    EXPECT_THAT(dueDates("NumProt, ImportoScad"),
                ElementsAre("1|61.00", "1|61.00", "2|62.00", "2|60.00"));
}

TEST_P(TransferDueDates, ThoseWrittenAtPostingAreOnlyRelinked) {
    company.menu.values["Fat.ContFatt"] = "a";
    company.menu.values["Fat.FattCreaScad"] = "S";
    int row = 0;
    const auto addDueDate = [&](int protocol, const CodiceConto& account, int movement) {
        company.insert("Scadenze",
                       accountFields(account, "Scad") + Fields{{"Anno", 2026},
                                                               {"NumProg", ++row},
                                                               {"AnnoReg", 2026},
                                                               {"NumProt", protocol},
                                                               {"DataProt", "15/03/2026"_date},
                                                               {"NumReg", movement}});
    };
    addDueDate(8, accounts::customer, -5);
    addDueDate(8, accounts::customer, -5);
    addDueDate(8, accounts::customer, -77); // a credit note numbered apart
    addDueDate(9, accounts::customer, 0);
    addDueDate(9, ledger::supplier, 0);
    add(sale(5, 8));
    add(sale(6, 9));
    transfer();

    EXPECT_THAT(dueDates("NumReg"), ElementsAre("1", "1", "-77", "2", "0"));
}

} // namespace
} // namespace vatrel::testing
