#include "footer_fixture.h"

namespace vatrel::testing {
namespace {

Currency sum(const auto& parts, Importo amount) {
    Currency total;
    for (const Importi& part : parts)
        total += part.*amount;
    return total;
}

void expectSumOf(const Importi& whole, const auto& parts, const std::string& name) {
    for (const Importo amount : {&Importi::odImpon, &Importi::odImpos, &Importi::odMerce,
                                 &Importi::odSVal, &Importi::odSValPerSco})
        EXPECT_EQ(sum(parts, amount), whole.*amount) << name;
}

std::string describe(const std::string& name, const Importi& amounts) {
    return concat(name, " ", amounts.odImpon, " ", amounts.odImpos);
}

} // namespace

InvoicingCompany::InvoicingCompany(Engine engine) : Company{engine} {
    addInvoicingTables(*this);
}

Piede InvoicingCompany::attempt(Invoice invoice, RichiestaPiede request,
                                ArchivioDocumenti archive) {
    invoice.number = ++lastNumber_;
    addInvoice(*this, invoice);
    request.piAnno = invoice.date.year();
    request.plNumRif = invoice.number;
    return scCalcPiedeFat{context, std::move(archive)}.CalcPiedeFat(request);
}

Piede InvoicingCompany::footer(Invoice invoice, RichiestaPiede request, ArchivioDocumenti archive) {
    Piede result = attempt(std::move(invoice), request, std::move(archive));
    expectAddsUp(result);
    return result;
}

void expectAddsUp(const Piede& footer) {
    ASSERT_EQ(footer.oiNumErrori, 0) << footer.osErrori;
    const auto& lines = footer.ogIve.ocCollIva;
    for (const scIva& line : lines) {
        expectSumOf(line, line.ocCollControPte, line.osIva);
        for (const scControP& account : line.ocCollControPte)
            expectSumOf(account, account.ocCdcCompetenza, account.osConto.testo());
    }
    const Currency taxedStamps = footer.obBolliEsenti ? Currency{} : footer.odTotBolli;
    EXPECT_EQ(sum(lines, &Importi::odImpon),
              footer.odTotImponibile + footer.odTotEsente + taxedStamps);
    EXPECT_EQ(sum(lines, &Importi::odImpos), footer.odTotIva);
    EXPECT_EQ(sum(lines, &Importi::odImpon) + footer.odTotIva, footer.odTotFattura);
}

Rows vatLines(const Piede& footer) {
    Rows rows;
    for (const scIva& line : footer.ogIve.ocCollIva)
        rows.push_back(describe(line.osIva, line));
    return rows;
}

Rows entries(const Piede& footer, std::string_view vatKey) {
    Rows rows;
    for (const scControP& account : footer.ogIve.ogIva(vatKey).ocCollControPte) {
        for (const scControPCDCComp& entry : account.ocCdcCompetenza) {
            const std::string place =
                trim(entry.osCentroDiCosto + " " + entry.osCompetenza.testo());
            rows.push_back(describe(trim(account.osConto.testo() + " " + place), entry));
        }
    }
    return rows;
}

std::string errorLine(int number, std::string_view message, std::string_view stage) {
    return concat("Errore n°", number, " : ", message, " in  CalcPiedeFat (", stage, ") \r\n");
}

} // namespace vatrel::testing
