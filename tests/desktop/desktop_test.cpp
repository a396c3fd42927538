#include "desktop/colori.h"
#include "desktop/guida.h"
#include "desktop/programs.h"
#include "desktop/ricerca.h"
#include "desktop/schermo.h"
#include "desktop/sessione_ts.h"
#include "desktop/suono.h"
#include "desktop/tasto.h"
#include "desktop/traduzione_qt.h"
#include "support/basics.h"
#include "support/gui/widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QTreeView>
#include <gmock/gmock.h>

#include <filesystem>

namespace vatrel::testing {
namespace {

/// A desktop whose only programs are the ones that the test installs.
class Programs : public ::testing::Test {
protected:
    void install(const std::string& name, const std::string& command) {
        const std::string script = "#!/bin/sh\ncd '" + folder.path().string() + "'\n" + command +
                                   " > part && /bin/mv part got\n";
        std::filesystem::permissions(folder.write(name, script), std::filesystem::perms::owner_all);
    }

    /// What the command of the program that was started wrote.
    std::string got() {
        const auto file = folder.path() / "got";
        EXPECT_TRUE(eventually([&] { return std::filesystem::exists(file); }));
        std::string text = folder.read("got");
        std::filesystem::remove(file);
        return text;
    }

    static constexpr const char* printArguments = R"(printf '%s|' "$@")";
    TemporaryFolder folder;
    EnvironmentVariable path{"PATH", folder.path()};
};

TEST_F(Programs, PlayAToneOrAFile) {
    Suona("440"); // there is no player yet

    install("aplay", R"(/bin/cat "$2")");
    for (const char* nonValido : {"440;lungo", "440;-5", "440;999999", "9999999999", "manca.wav"})
        Suona(nonValido);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "got"));

    Suona("440");
    EXPECT_EQ(got().size(), 44U + 220);
    Suona("-800;200");
    EXPECT_EQ(got().size(), 44U + 2205);
    Suona(folder.write("din $(don).wav", "suono") + ";100");
    EXPECT_EQ(got(), "suono");
}

TEST_F(Programs, OpenTheHelpWithItsNameAsOneArgument) {
    EXPECT_EQ(HelpFileChm("manca.CHM"), "manca.CHM");
    const std::string base = folder.path() / "guida; $(x)";
    EXPECT_EQ(HelpFileChm(base + ".hlp"), "");
    folder.write("guida; $(x).chm", "");
    ASSERT_EQ(HelpFileChm(base + ".hlp"), base + ".chm");

    install("kchmviewer", printArguments);
    HelpArgomento(base + ".chm", " iva.htm ");
    EXPECT_EQ(got(), "-showPage|/iva.htm|" + base + ".chm|");
    HelpIndice(base + ".chm", "nota di credito");
    EXPECT_EQ(got(), "-index|nota di credito|" + base + ".chm|");

    install("xchm", printArguments);
    HelpContesto(base + ".chm", 31865);
    EXPECT_EQ(got(), "-c|31865|" + base + ".chm|");
    HelpArgomento("-x.chm");
    EXPECT_EQ(got(), (std::filesystem::current_path() / "-x.chm|").string());
}

TEST_F(Programs, BringAnotherProcessToTheFrontBeforeGoingOn) {
    install("xdotool", printArguments);
    AttivaApplicazione(0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "got"));
    AttivaApplicazione(4711);
    EXPECT_EQ(folder.read("got"), "search|--all|--onlyvisible|--pid|4711|--name|.|windowactivate|");
}

TEST(Tones, AreWavFiles) {
    using namespace std::string_literals;
    EXPECT_EQ(
        CreaWavTono(0, 20),
        "RIFF\0\1\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x11\x2B\0\0\x11\x2B\0\0\1\0\x08\0data\xDC\0\0\0"s +
            std::string(220, '\x80'));
    // A quarter of the sampling rate reaches the crest, which a byte just fails to hold.
    EXPECT_EQ(CreaWavTono(2756.25F, 100).substr(44, 4), "\x80\xFF\x80\0"s);
}

TEST(Sessions, HaveANumberOnlyOnARemoteDesktop) {
    const EnvironmentVariable session{"XDG_SESSION_ID", "c12"};
    const EnvironmentVariable remote{"DISPLAY", "ufficio:10.0"};
    EXPECT_EQ(SessioneTS(), 12);
    const EnvironmentVariable local{"DISPLAY", ":0"};
    EXPECT_EQ(SessioneTS(), 0);
}

TEST(Screens, GiveTheSmallerOfTheTwoFactors) {
    EXPECT_DOUBLE_EQ(FattoreRisoluzione({.intero = {0, 0, 1920, 1080}}), 1.8);
    EXPECT_DOUBLE_EQ(FattoreRisoluzione({.intero = {0, 0, 1280, 1024}}), 1.6);
    EXPECT_DOUBLE_EQ(FattoreRisoluzione({.intero = {0, 0, 1400, 1000}}), 1.67);
    EXPECT_DOUBLE_EQ(FattoreRisoluzione(Schermo{}), 1);
}

TEST(Colours, AreBlueGreenRedOrOfThePalette) {
    EXPECT_EQ(toQColor(0x102030), QColor(0x30, 0x20, 0x10));
    EXPECT_EQ(toQColor(coloreFinestra), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(toQColor(colorePulsante), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(toQColor(0x800000FF), QApplication::palette().color(QPalette::Window));
}

TEST(KeyCodes, OfADigitDoNotChangeWithShift) {
    const QKeyEvent shiftOne{
        QEvent::KeyPress, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 10, 0, 0};
    EXPECT_EQ(TastoDi(shiftOne), (Tasto{'1', tasti::Ctrl | tasti::Shift}));
}

TEST(AccountKinds, FollowFromSelectorTextAndKey) {
    using tasti::F2, tasti::F3;
    struct Case {
        const char* selettore;
        const char* digitato;
        int tasto;
        const char* tipo;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"3", "f1", F3, "3"},
             {"-3", "f1", F2, "3"},
             {"-4", "", F2, "0"},
             {"-2", "C100", F3, "3"},
             {"-2", "100", F3, "0"},
             {"c", "100", F3, "3"},
             {"c", "100", F2, ""},
             {"c3", "f1", F3, "3"},
             {"c2", "g1", F3, "1"},
             {"c2", "g1", F2, "2"},
             {"xc", "", F2, "0"},
             {"", "f20", F3, "2"},
             {"x1", "100", F3, "0"},
             {"x1", "c100", F3, "3"},
         }) {
        EXPECT_EQ(DecTipoContoPref(c.selettore, c.digitato, c.tasto), c.tipo)
            << c.selettore << ", " << c.digitato << ", " << c.tasto;
    }
}

TEST(FileDialogs, SpeakItalianAndKeepTheirHistoryOutOfTheUsersSettings) {
    EXPECT_EQ(TraduzioneQt("/senza/traduzioni"), nullptr);
    const auto traduzione = TraduzioneQt();
    ASSERT_NE(traduzione, nullptr) << "the Italian translation of Qt is not installed";

    const TemporaryFolder folder;
    QStringList headings;
    {
        QFileDialog dialog{nullptr, "Scelta del file", folder.path().c_str()};
        dialog.show();
        settle();
        const QAbstractItemModel& columns = *dialog.findChild<QTreeView*>()->header()->model();
        for (int column = 0; column < columns.columnCount(); ++column)
            headings << columns.headerData(column, Qt::Horizontal).toString();
        dialog.reject();
    }
    EXPECT_EQ(headings, QStringList({"Nome", "Dimensione", "Tipo", "Data di modifica"}));

    const QSettings settings{QSettings::UserScope, "QtProject"};
    EXPECT_THAT(settings.value("FileDialog/history").toStringList(),
                ::testing::Contains(QUrl::fromLocalFile(folder.path().c_str()).toString()));
    const std::string file = settings.fileName().toStdString();
    EXPECT_EQ(file, qgetenv("XDG_CONFIG_HOME").toStdString() + "/QtProject.conf");
    EXPECT_NE(file, QDir::homePath().toStdString() + "/.config/QtProject.conf");
}

} // namespace
} // namespace vatrel::testing
