#include "context/ini.h"
#include "context/settings.h"
#include "support/company.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

TEST(Settings, BlankValuesTakeTheirDefaultsButZeroDoesNot) {
    Company company;
    company.menu.values["Ditta.Moneta"] = "  ";
    company.menu.values["ColBackGotFocus"] = "0";
    company.menu.values["colbacklostfocus"] = "-2147483633";
    company.menu.setPersonal("Tutti", "ColBackForm", "13.5 chiaro");
    company.menu.setPersonal("Tutti", "ArrotIvaEuro", "");
    company.reloadSettings();

    const Context& context = company.context;
    EXPECT_EQ(context.gsMonetaDitta, "Euro");
    EXPECT_EQ(context.gsCambioLiraEuro, "1936,27");
    EXPECT_EQ(context.glColBackGotFocus, 0U);
    EXPECT_EQ(context.glColBackLostFocus, 0x8000000FU);
    EXPECT_EQ(context.glColBackForm, 14U);
    EXPECT_EQ(context.gsArrotIvaEuro, "");
    EXPECT_EQ(context.gsDecodHelpAbil, "N");
}

TEST(Settings, FormsOpenMaximisedForTheListedPrograms) {
    Company company;
    for (const auto& [list, state] : std::initializer_list<std::pair<const char*, const char*>>{
             {"12,46", "2"}, {"46,", "2"}, {"TUTTI", "2"}, {"460,12", ""}, {"", ""}}) {
        company.menu.setPersonal("Tutti", "Massimizzato", list);
        company.reloadSettings();
        EXPECT_EQ(company.context.gsStatoFinestra, state) << list;
    }
}

TEST(Settings, APersonalValueFallsBackOnlyWhenItWasNeverSet) {
    Company company;
    company.menu.setPersonal("Fatture", "Vuota", "");
    company.menu.setPersonal("Tutti", "Altra", "x");
    const ChiavePersonale altra{"Tutti", "Altra"};
    EXPECT_EQ(CercaParPersonale(company.context, {"Fatture", "Vuota"}, altra), "");
    EXPECT_EQ(CercaParPersonale(company.context, {"Fatture", "Mai"}, altra), "x");
    EXPECT_EQ(LeggiParPersonale(company.context, "Fatture", "Mai", "D"), "D");
}

TEST(Ini, AKeyIsWrittenWhereItIsFound) {
    Company company;
    Context& context = company.context;
    company.folder.write("Pelvar.ini", "[S]\nboth=1\n");
    context.gsFileParametri = company.folder.write("Param.ini", "[S]\nboth=2\nsecond=2\n");
    EXPECT_EQ(LeggiIni(context, "S", "both"), "1");
    EXPECT_EQ(LeggiIni(context, "S", "second"), "2");

    for (const char* key : {"both", "second", "new"})
        EXPECT_TRUE(ScriviIni(context, {"S", key, "x"}));
    EXPECT_TRUE(ScriviIni(context, {.sezione = "S",
                                    .chiave = "shared",
                                    .valore = "x",
                                    .fileNuovaChiave = ScritturaIni::FileNuovaChiave::Parametri}));
    EXPECT_EQ(company.folder.read("Pelvar.ini"), "[S]\nboth=x\nnew=x\n");
    EXPECT_EQ(company.folder.read("Param.ini"), "[S]\nboth=2\nsecond=x\nshared=x\n");
}

TEST(Ini, AFailedWriteSaysAtWhichStepWhenAsked) {
    Company company;
    EXPECT_FALSE(ScriviIni(company.context, {.sezione = "S", .chiave = "k", .crea = false}));
    for (ScritturaIni richiesta : std::initializer_list<ScritturaIni>{
             {.crea = false}, {.file = company.folder.path()}, {.valore = "a\nb"}}) {
        richiesta.sezione = "S";
        richiesta.chiave = "k";
        richiesta.messaggi = true;
        EXPECT_FALSE(ScriviIni(company.context, richiesta));
    }
    EXPECT_THAT(company.user.messages,
                ElementsAre(EndsWith("NON RIUSCITO.\r\ndurante la ricerca"),
                            EndsWith("aggiornamento(1)"), EndsWith("aggiornamento(2)")));
}

} // namespace
} // namespace vatrel::testing
