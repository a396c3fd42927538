#include "context/transaction.h"
#include "footer_fixture.h"
#include "services/schedule.h"

namespace vatrel::testing {
namespace {

/// The instalments of the amount to pay, as the posting asks for them.
Currency scheduled(Context& context, const Invoice& invoice, const Piede& footer) {
    RichiestaScadenze request{.ptDataDoc = invoice.date,
                              .pdImponibile = (footer.odTotPagare - footer.odTotIva).toDouble(),
                              .pdIva = footer.odTotIva.toDouble(),
                              .psPagamento = invoice.payment,
                              .conto = invoice.customer,
                              .piDecimali = sameText(invoice.currency, "JPY") ? 0 : 2};
    if (!footer.odSpeseScad.empty())
        request.spese = SpeseIncluse{footer.odSpeseScad};
    Currency total;
    for (const Rata& instalment : CalcolaScadenze(context, request).rate)
        total += Currency::fromDouble(instalment.importo);
    return total;
}

class RandomFooters : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(RandomFooters);

TEST_P(RandomFooters, AlwaysAddUp) {
    InvoicingCompany company{GetParam()};
    addStampTable(company);
    RandomInvoices random{20260315};
    std::vector<Invoice> invoices(GetParam() == Engine::Sqlite ? 3000 : 100);
    Transaction transaction{company.context};
    for (Invoice& invoice : invoices) {
        invoice = random.next();
        addInvoice(company, invoice);
    }
    transaction.confirm();

    scCalcPiedeFat calculator{company.context};
    for (const Invoice& invoice : invoices) {
        SCOPED_TRACE(concat("invoice ", invoice.number));
        const Piede footer = calculator.CalcPiedeFat({2026, invoice.number});
        expectAddsUp(footer);
        EXPECT_EQ(scheduled(company.context, invoice, footer), footer.odTotPagare);
        ASSERT_FALSE(HasFailure());
    }
}

} // namespace
} // namespace vatrel::testing
