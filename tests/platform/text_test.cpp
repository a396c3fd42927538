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

TEST(CodiceConto, IsCutAndLaidOut) {
    EXPECT_EQ(SeparaConto("011203"), (CodiceConto{"01", "12", "03"}));
    EXPECT_EQ(SeparaConto("01-12-003"), (CodiceConto{"01", "12", "003"}));
    EXPECT_EQ(SeparaConto("0112"), (CodiceConto{"01", "12", ""}));
    EXPECT_EQ(FormattaCodice("0112A3"), "01-12-A3");
    for (const char* text : {"01-12-03", "", "0112", "Rossi", "Fabbri", "01 12 03", "01-12x03"})
        EXPECT_EQ(FormattaCodice(text), text);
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
