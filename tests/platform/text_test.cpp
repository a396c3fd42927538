#include "platform/command_line.h"
#include "platform/lintra_coll.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/basics.h"

#include <gtest/gtest.h>

namespace vatrel::testing {
namespace {

TEST(Text, IgnoresCaseOfAccentedLettersToo) {
    EXPECT_TRUE(sameText("Città ~§~Ç", "CITTÀ ~§~ç"));
    EXPECT_FALSE(sameText("città", "citta"));
    EXPECT_FALSE(sameText("[×", "{÷"));
    EXPECT_LT(compareText("a", "B"), 0);
    EXPECT_EQ(toLower("PERCHÉ €"), "perché €");
}

TEST(Text, PositionsCountCharacters) {
    EXPECT_EQ(mid("èà€xy", 3, 2), "€x");
    EXPECT_EQ(right("èà€", 2), "à€");
    EXPECT_EQ(mid("abc", 9), "");
    EXPECT_EQ(CercaDaFine("è-a-b", "-"), 4U);
    EXPECT_EQ(CercaIndietro(3, "è-a-b", "-"), 2U);
    EXPECT_EQ(CercaDaFine("abc", "-"), 0U);
}

TEST(Text, DividesAndReplaces) {
    const Pezzi pezzi = Dividi("a\t\tc\t", "\t");
    EXPECT_EQ(pezzi.size(), 4U);
    EXPECT_EQ(pezzi[1] + pezzi[2] + pezzi[3], "ac");
    EXPECT_EQ(errorOf([&] { pezzi[0]; }), errors::outOfRange);
    EXPECT_EQ(errorOf([&] { pezzi[5]; }), errors::outOfRange);
    EXPECT_EQ(SostituisciSegnaposti("%1 %2", {{"%1", "%2"}, {"%2", "b"}}), "%2 b");
}

TEST(Text, TellsUtf8FromWindows1252) {
    EXPECT_TRUE(isValidUtf8("più € 😀"));
    for (const char* bytes : {"pi\xF9", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xE0\x80\x80"})
        EXPECT_FALSE(isValidUtf8(bytes));
    EXPECT_EQ(fromWindows1252("pi\xF9 \x80\x9F"), "più €Ÿ");
}

TEST(Text, ABlankIsABlankWhateverItsCode) {
    const std::string blanks[] = {
        " ",      "\t",     "\n",     "\v",     "\f",     "\r",     std::string(1, '\0'),
        "\x01",   "\x1A",   "\x1F",   "\x7F",   "\u0080", "\u0085", "\u009F",
        "\u00A0", "\u00AD", "\u1680", "\u180E", "\u2000", "\u2007", "\u200A",
        "\u200B", "\u200D", "\u200F", "\u2028", "\u2029", "\u202A", "\u202F",
        "\u205F", "\u2060", "\u2066", "\u3000", "\uFE0F", "\uFEFF", "\U000E0001",
    };
    for (const std::string& blank : blanks) {
        SCOPED_TRACE(::testing::PrintToString(blank));
        EXPECT_TRUE(IsVuoto(blank + blank));
        EXPECT_EQ(trim(blank + "0" + blank + "7" + blank), "0" + blank + "7");
        EXPECT_TRUE(containsBlank("0" + blank + "7"));
    }
    // Their neighbours show something; a byte that is no UTF-8 is no blank either.
    const std::string others[] = {"0",      "-",      "é",      "€",      "\u00A1", "\u00AE",
                                  "\u2010", "\u2030", "\u205E", "\u2070", "\u3001", "\uFFFD",
                                  "😀",      "\xA0",   "\xC2",   "\x80"};
    for (const std::string& other : others) {
        SCOPED_TRACE(::testing::PrintToString(other));
        EXPECT_FALSE(IsVuoto(other));
        EXPECT_EQ(trim(" " + other + "\u00A0"), other);
        EXPECT_FALSE(containsBlank("0" + other + "7"));
    }
    EXPECT_TRUE(isBlank(U'\u00A0'));
    EXPECT_FALSE(isBlank(U'A'));
}

TEST(CodiceConto, IsCutAndLaidOut) {
    EXPECT_EQ(SeparaConto("011203"), (CodiceConto{"01", "12", "03"}));
    EXPECT_EQ(SeparaConto("01-12-003"), (CodiceConto{"01", "12", "003"}));
    EXPECT_EQ(SeparaConto("0112"), (CodiceConto{"01", "12", ""}));
    EXPECT_EQ(FormattaCodice("0112A3"), "01-12-A3");
    for (const char* text : {"01-12-03", "", "0112", "Rossi", "Fabbri", "01 12 03", "01-12x03"})
        EXPECT_EQ(FormattaCodice(text), text);
}

// Only ASCII letters and digits name the same account on both engines and can be typed as shown.
TEST(CodiceConto, HasTheChartsFormOrIsNone) {
    for (const CodiceConto& code :
         std::vector<CodiceConto>{{"01", "a2", "03"}, {"01", "02", "0003"}, {"AB", "cd", "E1"}})
        EXPECT_TRUE(IsCodiceDelPiano(code)) << code.testo();
    for (const CodiceConto& code : std::vector<CodiceConto>{{"", "02", "03"},
                                                            {"01", "02 ", "03"},
                                                            {"01", "02", "0\u00A03"},
                                                            {"\v01", "02", "03"},
                                                            {"01", "02", "0\xA0"},
                                                            {"01", "\xC2", "03"},
                                                            {"01", "02", "0\u28003"},
                                                            {"01", "02", "\uFF10\uFF13"},
                                                            {"01", "02", "0\u0301"},
                                                            {"01", "02", "0\uFFF9"},
                                                            {"01", "02", "\u06000"},
                                                            {"01", "02", "0\uE000"},
                                                            {"01", "02", "0\u20AC"},
                                                            {"01", "02", "0-"},
                                                            {"1", "02", "03"},
                                                            {"001", "02", "03"},
                                                            {"01", "2", "03"},
                                                            {"01", "02", "3"},
                                                            {"01", "02", "12345678901"}})
        EXPECT_FALSE(IsCodiceDelPiano(code)) << code.testo();
    EXPECT_TRUE(IsParteDiCodice("0003", ParteDelCodice::Conto));
    EXPECT_FALSE(IsParteDiCodice("0003", ParteDelCodice::Mastro));
    for (const char* kind : {"1", "2", "3"})
        EXPECT_TRUE(IsTipoPartita(kind));
    for (const char* kind : {"", "0", "4", "01", "1 ", "\u00A03", "G", "\uFF11"})
        EXPECT_FALSE(IsTipoPartita(kind)) << kind;
}

TEST(ValoreOpzione, TakesNoPathForASwitch) {
    const char* riga = "/m id7 /P PRG01  SEC 2 /I /f/Pelvar.ini /ro /H /p /F frmVatrel";
    EXPECT_EQ(ValoreOpzione(riga, "M"), "id7");
    EXPECT_EQ(ValoreOpzione(riga, "P"), "PRG01  SEC 2");
    EXPECT_EQ(ValoreOpzione(riga, "I"), "/f/Pelvar.ini");
    EXPECT_EQ(ValoreOpzione(riga, "F"), "frmVatrel");
    EXPECT_EQ(ValoreOpzione(riga, "RO"), "/ro");
    EXPECT_EQ(ValoreOpzione(riga, "R"), "");
}

TEST(CompletaPercorso, CompletesOnlyWhatIsRelative) {
    EXPECT_EQ(CompletaPercorso("a.txt", "/dati/", "in\\2026"), "/dati/in/2026/a.txt");
    EXPECT_EQ(CompletaPercorso("a.txt", "/dati", "/srv"), "/srv/a.txt");
    EXPECT_EQ(CompletaPercorso("/tmp/a.txt", "/dati", "in"), "/tmp/a.txt");
    EXPECT_EQ(CompletaPercorso("a.txt", "", ""), "a.txt");
}

TEST(LintraColl, KeepsInsertionOrderAndIgnoresCase) {
    LintraColl<int> coll;
    coll["z"] += 1;
    coll["a"] += 2;
    coll["Z"] += 3;
    EXPECT_EQ(coll.begin()->Valore, 4);
    EXPECT_EQ(errorOf([&] { coll.Aggiungi("A", 0); }), errors::duplicateElement);
    EXPECT_EQ(errorOf([&] { coll.Valore("b"); }), errors::invalidCall);
}

} // namespace
} // namespace vatrel::testing
