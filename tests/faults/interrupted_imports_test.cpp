#include "faults/books.h"
#include "faults/faults.h"
#include "import/carica_movimenti.h"
#include "import/carica_paghe.h"
#include "import_suppliers/carica_ag_viaggi.h"
#include "support/demo.h"

#include <gmock/gmock.h>

// An interrupted import of one of the demo company's sample files leaves only whole registrations.
// It is not run again: that would import those a second time.

namespace vatrel::testing {
namespace {

class InterruptedImport : public OnBothEngines {
protected:
    using Import = std::function<EsitoImportazione(Desk&)>;

    void expectOnlyWholeRegistrations(const Import& import, int registrations) {
        const auto job = [&](Desk& desk) {
            if (import(desk).dataTrasferimento) {
                const auto witness = company.anotherDesk();
                EXPECT_EQ(witness->count("MovPnTesFatt"), registrations)
                    << "half a file was handed over to the transfer";
            }
        };
        layOutSamples();
        interruptEverywhere(
            company, job, Locks::Released,
            [&] {
                EXPECT_EQ(company.count("MovPnTesFatt"), registrations);
                expectRegistersCoverWhatStays();
                layOutSamples();
            },
            [&] {
                // A purchase protocol is drawn if, and only if, its registration is kept.
                EXPECT_EQ(company.row("SELECT NumDoc - 20 FROM LibriIva WHERE TipoReg = 'A'"),
                          company.row("SELECT COUNT(*) FROM MovPnTesFatt WHERE PreProt = 'A'"));
                expectRegistersCoverWhatStays();
                layOutSamples();
            });
    }

    /// No registration that stays has a protocol that its register could give again.
    void expectRegistersCoverWhatStays() {
        EXPECT_EQ(company.count("MovPnTesFatt T JOIN Causali C ON C.Causale = T.Causale"
                                " WHERE T.DataProt IS NOT NULL AND T.NumProt > 0"
                                " AND COALESCE(C.TipoReg, '') <> '' AND NOT EXISTS"
                                " (SELECT * FROM LibriIva L WHERE L.Anno = T.Anno"
                                " AND L.TipoReg = SUBSTR(C.TipoReg, 1, 1)"
                                " AND L.Pref = SUBSTR(T.PreProt, 1, 1)"
                                " AND (L.NumDoc >= T.NumProt OR L.NumDocNC >= T.NumProt))"),
                  0);
    }

    void layOutSamples() {
        std::filesystem::remove_all(samples);
        std::filesystem::copy(sourcePath("demo/carica"), samples);
    }

    std::string sample(const char* name) const { return samples / name; }

    DemoCompany company{GetParam()};
    std::filesystem::path samples = company.folder.path() / "carica";
};
RUN_ON_BOTH_ENGINES(InterruptedImport);

TEST_P(InterruptedImport, Movements) {
    expectOnlyWholeRegistrations(
        [this](Desk& desk) { return CaricaMovimenti(desk.context, sample("MovPN001.txt")); }, 2);
}

TEST_P(InterruptedImport, Payroll) {
    const RichiestaPaghe request{sample("ZovPaghe-202605.txt"), "001", 2026, 5};
    expectOnlyWholeRegistrations([&](Desk& desk) { return CaricaMovPaghe(desk.context, request); },
                                 2);
}

TEST_P(InterruptedImport, DistributorsInvoices) {
    expectOnlyWholeRegistrations(
        [this](Desk& desk) { return importDistributorsInvoices(desk, sample("FatEnel.txt")); }, 3);
}

TEST_P(InterruptedImport, TravelAgency) {
    expectOnlyWholeRegistrations(
        [this](Desk& desk) { return CaricaMovAgViaggi(desk.context, sample("prinotPelvar.txt")); },
        4);
}

} // namespace
} // namespace vatrel::testing
