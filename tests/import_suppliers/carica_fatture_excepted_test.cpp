#include "import_suppliers/carica_fatture.h"
#include "support/import_files.h"
#include "support/invoices.h"

#include <gmock/gmock.h>

// The distributor's file holds the invoices of many months. A run takes those dated within the
// dates asked for, both included; the others stay in the file for another run, and the box must not
// count them among the lines to take out.

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;

class DistributorExcepted : public OnBothEngines {
protected:
    DistributorExcepted() {
        addImportCausals(company);
        company.insert("PianoConti",
                       {{"Gruppo", "03"}, {"Mastro", "01"}, {"Conto", "01"}, {"Tipo", "2"}});
        addImportAccounts(company);
        for (const CodiceConto& account : {CodiceConto{"01", "02", "09"}, {"06", "03", "01"}})
            ::vatrel::testing::addAccount(company, account, TipoPartita::generale, "Conto");
        company.menu.values.insert({{"CauCon.GruppoIvaAcq", "01"},
                                    {"CauCon.MastroIvaAcq", "02"},
                                    {"CauCon.ContoIvaAcq", "09"}});
    }

    Company company{GetParam()};
};
RUN_ON_BOTH_ENGINES(DistributorExcepted);

TEST_P(DistributorExcepted, InvoicesOutsideTheDatesStayInTheFileAndTheBoxExceptsThem) {
    const std::string file = company.folder.write("FatEnel.txt", tabs("Numero|Utenza|Data|Importo\n"
                                                                      "1|x|30/04/2026|122\n"
                                                                      "2|x|01/05/2026|122\n"
                                                                      "3|x|12/04/2025|122\n"
                                                                      "4|x|01/06/2026|122\n"
                                                                      "5|x|31/05/2026|122\n"
                                                                      "6|x|01/06/2026|122\n"));

    const EsitoImportazione outcome =
        CaricaFatture(company.context, {.file = file,
                                        .dataReg = "30/06/2026"_date,
                                        .dataDa = "01/05/2026"_date,
                                        .dataA = "31/05/2026"_date,
                                        .causaleFatt = "FA",
                                        .causaleNC = "NA",
                                        .iva = "22",
                                        .aliquota = 22,
                                        .prefisso = "E",
                                        .fornitore = {"03", "01", "01"},
                                        .costo = {"06", "03", "01"}});

    EXPECT_THAT(company.rows("SELECT NumDoc FROM MovPnTesFatt ORDER BY NumReg"),
                ElementsAre("2", "5"));
    EXPECT_THAT(company.user.messages,
                ElementsAre("Elaborazione terminata\r\nFile FatEnel.txt: registrazioni importate"
                            " dalle righe 3-6, tranne le righe 4-5; dalla riga 7 nulla è stato"
                            " importato" +
                            reloadAdvice));
    EXPECT_EQ(outcome.mlErrNonTrasf, 0);
    EXPECT_EQ(outcome.dataTrasferimento, "30/06/2026"_date);
}

} // namespace
} // namespace vatrel::testing
