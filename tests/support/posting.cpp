#include "support/posting.h"

#include "context/transaction.h"

#include <gmock/gmock.h>

#include <map>

namespace vatrel::testing {
namespace {

void addStandingAccounts(Desk& desk) {
    const auto add = [&](const char* parameter, const CodiceConto& account, const char* name) {
        const bool customer = account == accounts::retailCustomers;
        addAccount(desk, account, customer ? TipoPartita::cliente : TipoPartita::generale, name);
        for (const auto& [key, value] : accountFields(account, parameter))
            desk.menu.values["CauCon." + key] = value.text();
    };
    add("CassaCont", accounts::cash, "Cassa");
    add("CliCorr", accounts::retailCustomers, "Corrispettivi");
    add("RitAccVen", accounts::taxWithheld, "Ritenute");
    add("Ant", accounts::advances, "Anticipi");
    add("IvaVen", accounts::vatDue, "IVA");
    add("IvaSosC", accounts::suspendedVat, "IVA sospesa");
    add("IvaSplit", accounts::splitVat, "IVA split");
    add("IvaCassaC", accounts::cashBasisVat, "IVA per cassa");
    add("Arr", accounts::rounding, "Arrotondamenti");
    add("Omaggi", accounts::gifts, "Omaggi");
    add("AbbPass", accounts::allowances, "Abbuoni");
}

void addCausals(Desk& desk) {
    const auto add = [&](const char* code, const Fields& fields) {
        desk.insert("Causali",
                    Fields{{"Causale", code}, {"InValuta", "N"}, {"SegnoPrinc", "D"}} + fields);
    };
    const auto addStanding = [&](const std::string& name, const char* code, const Fields& fields) {
        add(code, fields);
        desk.menu.values["CauCon.Caus" + name] = code;
    };
    const auto addWithType = [&](const char* code, const Fields& fields) {
        add(code, fields);
        desk.insert("FattDocumenti", {{"FattDocumento", code}, {"Segno", "+"}, {"Causale", code}});
    };
    const Fields sale{{"TipoCausale", "V"}, {"TipoReg", "V"}, {"CausRit", "RIT"}};
    const Fields creditNote = sale + Fields{{"SegnoPrinc", "A"}, {"NotaVar", "S"}};
    addStanding("Fatt", "FV", sale);
    addStanding("NC", "NC", creditNote);
    addStanding("FattSosp", "FVS", sale);
    addStanding("NCSosp", "NCS", creditNote);
    addStanding("Omaggi", "OMA", {});
    addStanding("Anticipi", "ANT", {});
    addStanding("Rit", "RIT", {});
    addStanding("Incasso", "INC", {});
    add("GIR", {{"TipoCausale", "G"}});
    addWithType("PA", sale + Fields{{"SplitPay", "S"}});
    addWithType("FE", sale + Fields{{"InValuta", "S"}});
}

using Totals = std::map<std::string, Currency>;

/// Adds up the last field of the rows, under the key that the others make; zeros are left out.
/// SQLite's own SUM would add in floating point.
Totals totals(Desk& desk, const std::string& sql) {
    Totals result;
    for (const Record& row : desk.db().ApriRs(sql)) {
        std::string key;
        for (const Value& field : std::span{row.values()}.first(row.values().size() - 1))
            key += field.text() + "|";
        result[key] += row.values().back().amount();
    }
    std::erase_if(result, [](const auto& total) { return total.second.isZero(); });
    return result;
}

/// The statement for the journal, and again for the work archive; "$" is their tables' ending.
std::string inBothArchives(const std::string& sql) {
    return SostituisciSegnaposti(sql, {{"$", ""}}) + " UNION ALL " +
           SostituisciSegnaposti(sql, {{"$", "Fatt"}});
}

} // namespace

void setUpPosting(Desk& desk, const PostingMode& mode) {
    Transaction transaction{desk.context};
    addInvoicingTables(desk);
    addStandingAccounts(desk);
    addCausals(desk);
    desk.insert("PagTipi", {{"PagTipo", "CON"}, {"RegIncAut", "S"}});
    desk.insert("Pagamenti", {{"Pagamento", "CON"}, {"PagTipo", "CON"}});
    transaction.confirm();

    desk.menu.values["Fat.ContFatt"] = mode.contFatt;
    desk.menu.values["Fat.FattCreaScad"] = SiNo(mode.dueDates);
    desk.menu.values["CoGe.IvaCassaAttiva"] = "N";
}

void addRandomInvoices(Desk& desk, std::uint32_t seed, int count) {
    Transaction transaction{desk.context};
    addStampTable(desk);
    desk.db().EseguiSql("UPDATE Causali SET InValuta = 'S' WHERE Causale IN ('OMA', 'ANT', 'RIT')");
    RandomInvoices random{seed};
    for (int number = 1; number <= count; ++number) {
        Invoice invoice = random.next();
        if (invoice.type == "FT" && number % 3 == 0)
            invoice.type = number % 2 == 0 ? "PA" : "FE";
        else if (number % 7 == 0)
            invoice.fields.emplace_back("IvaSosp", "S");
        else if (number % 11 == 0)
            invoice.fields.emplace_back("FattAccomp", "D");
        addInvoice(desk, invoice);
    }
    // A negative gift or withholding raises the amount to pay, but no movement books it.
    desk.db().EseguiSql("UPDATE FatDett SET Omaggio = 'N', SoggRitAcc = 'N' WHERE ValTotale < 0");
    transaction.confirm();
}

void expectBooksAgree(Desk& desk) {
    const std::string sqlDifferences = inBothArchives(R"(
        SELECT 'MovPnDett$', Anno, NumReg, CASE DareAvere WHEN 'D' THEN Importo ELSE -Importo END
        FROM MovPnDett$)");
    EXPECT_THAT(totals(desk, sqlDifferences), ::testing::IsEmpty()) << "unbalanced movements";

    const std::string sqlJournal = R"(
        SELECT Anno, TipoPartita, GruppoPartita, MastroPartita, ContoPartita, DareAvere, Importo
        FROM MovPnDett)";
    const std::string sqlBalances = R"(
        SELECT Anno, PartTipo, CoPartGruppo, CoPartMastro, CoPartConto, 'D', ProgrDare FROM PdcProg
        UNION ALL
        SELECT Anno, PartTipo, CoPartGruppo, CoPartMastro, CoPartConto, 'A', ProgrAvere FROM PdcProg)";
    EXPECT_THAT(totals(desk, sqlBalances), ::testing::ContainerEq(totals(desk, sqlJournal)));
}

void expectDueDatesAgree(Desk& desk) {
    const std::string sqlOwed = inBothArchives(R"(
        SELECT T.PreProt, T.NumProt,
               CASE D.DareAvere WHEN 'D' THEN 1 ELSE -1 END *
               CASE WHEN EXISTS (SELECT 1 FROM Scadenze S
                                 WHERE S.AnnoReg = T.Anno AND S.PreProt = T.PreProt
                                   AND S.NumProt = T.NumProt AND S.Moneta <> 'Euro')
                    THEN D.ImportoMon ELSE D.Importo END
        FROM MovPnTes$ T
        JOIN FatTest F ON F.Anno = T.AnnoFat AND F.NumRif = T.NumRifFat
        JOIN MovPnDett$ D ON D.Anno = T.Anno AND D.NumReg = T.NumReg
        WHERE D.GruppoPartita = F.GruppoCli AND D.MastroPartita = F.MastroCli
          AND D.ContoPartita = F.ContoCli)");
    const std::string sqlDue = R"(
        SELECT PreProt, NumProt, CASE EntrataUscita WHEN 'E' THEN ImportoScad ELSE -ImportoScad END
        FROM Scadenze)";
    EXPECT_THAT(totals(desk, sqlDue), ::testing::ContainerEq(totals(desk, sqlOwed)));
}

} // namespace vatrel::testing
