#include "services/fiscal_years.h"
#include "support/company.h"

namespace vatrel::testing {
namespace {

class YearFromJuly : public ::testing::Test {
protected:
    YearFromJuly() {
        desk.menu.values = {{"CoGe.AnnoCorr", "2020"},
                            {"CoGe.DataInizCont", "01/07/2020"},
                            {"CoGe.DataFineCont", "30/06/2021"}};
    }

    Desk desk;
};

TEST_F(YearFromJuly, ADateIsPlacedInItsYear) {
    using enum EsitoEsercizio;
    const struct {
        Date date;
        EsitoEsercizio outcome;
        int year;
        int yearIfSought;
    } cases[] = {
        {"01/07/2020"_date, Aperto, 2020, 2020},
        {"30/06/2021"_date, Aperto, 2020, 2020},
        {"30/06/2020"_date, PrecedenteChiuso, 2019, 2019},
        {"01/07/2019"_date, PrecedenteChiuso, 2019, 2019},
        {"30/06/2019"_date, Anteriore, 0, 2018},
        {"01/07/2015"_date, Anteriore, 0, 2015},
        {"01/07/2021"_date, Successivo, 0, 2021},
        {"30/06/2024"_date, Successivo, 0, 2023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.text());
        const EsercizioDellaData placed = ControllaDataEsercizio(desk.context, c.date);
        EXPECT_EQ(placed.esito, c.outcome);
        EXPECT_EQ(placed.anno, c.year);
        EXPECT_EQ(ControllaDataEsercizio(desk.context, c.date, true).anno, c.yearIfSought);
        EXPECT_EQ(AnnoContabile(desk.context, c.date), c.yearIfSought);
    }
    EXPECT_EQ(ControllaDataEsercizio(desk.context, "01/01/4000"_date, true).anno, 0);

    desk.menu.values["CoGe.ApertoPrec"] = "s";
    EXPECT_TRUE(ControllaDataEsercizio(desk.context, "01/07/2019"_date).aperto());
    EXPECT_FALSE(ControllaDataEsercizio(desk.context, "30/06/2019"_date).aperto());
}

TEST_F(YearFromJuly, NoDateIsGoodWhileAParameterIsMissingOrWrong) {
    EXPECT_EQ(ControllaDataEsercizio(desk.context, {}).esito, EsitoEsercizio::Errore);
    for (auto& [name, value] : desk.menu.values) {
        const std::string good = value;
        for (const char* bad : {"", "boh"}) {
            value = bad;
            const auto placed = ControllaDataEsercizio(desk.context, "01/08/2020"_date, true);
            EXPECT_EQ(placed.esito, EsitoEsercizio::Errore) << name << '=' << bad;
            EXPECT_EQ(placed.anno, 0);
        }
        value = good;
    }
    desk.menu.values.erase("CoGe.DataInizCont");
    EXPECT_NE(errorOf([&] { AnnoContabile(desk.context, "01/08/2020"_date); }), 0);
}

class YearSettings : public OnBothEngines {};
RUN_ON_BOTH_ENGINES(YearSettings);

TEST_P(YearSettings, AreThoseOfTheYearAskedForOrOfTheCurrentOne) {
    Company company{GetParam()};
    company.insert("TabEseCoge", {{"Anno", 2025}, {"TipoContabilita", "S"}});
    company.insert("TabEseCoge", {{"Anno", 2026}, {"TipoContabilita", "O"}});

    EXPECT_EQ(LeggiEsercizio(company.context, "TipoContabilita").text(), "O");
    EXPECT_EQ(LeggiEsercizio(company.context, "TipoContabilita", 2025).text(), "S");
    EXPECT_EQ(LeggiEsercizio(company.context, "TipoContabilita", 2024).text(), "");
    EXPECT_EQ(LeggiEsercizio(company.context, "").text(), "");
    EXPECT_EQ(errorOf([&] { LeggiEsercizio(company.context, "Ignoto"); }), errors::unknownField);
}

} // namespace
} // namespace vatrel::testing
