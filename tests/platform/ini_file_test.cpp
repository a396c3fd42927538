#include "platform/ini_file.h"
#include "support/basics.h"

#include <gtest/gtest.h>

namespace vatrel::testing {
namespace {

TEST(IniFile, ValuesAreRawAndNamesIgnoreCase) {
    const TemporaryFolder folder;
    const std::string file = folder.write("a.ini", "\xEF\xBB\xBF[Base]\r\n"
                                                   ";Nota=commento\r\n"
                                                   " Connect = a;b,c\\d=e \r\n"
                                                   "Vuota=\r\n"
                                                   "Citt\xE0=Forl\xEC\r\n"
                                                   "[Altra]\nNota=x");
    EXPECT_EQ(LeggiIniFile("BASE", "connect", file), "a;b,c\\d=e");
    EXPECT_EQ(LeggiIniFile("Base", "Vuota", file), "");
    EXPECT_EQ(LeggiIniFile("Base", "CITTÀ", file), "Forlì");
    EXPECT_EQ(LeggiIniFile("Base", "Nota", file), std::nullopt);
    EXPECT_EQ(LeggiIniFile("Altra", "Nota", file), "x");
    EXPECT_EQ(LeggiIniFile("Base", "Vuota", folder.path()), std::nullopt);
}

TEST(IniFile, AChangeKeepsEveryOtherLine) {
    const TemporaryFolder folder;
    const std::string file =
        folder.write("a.ini", "; pi\xF9\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nx=3\r\n");
    std::filesystem::permissions(file, std::filesystem::perms{0600});

    EXPECT_TRUE(ScriviIniFile("a", "x", "9", file));
    EXPECT_TRUE(ScriviIniFile("A", "z", "8", file));
    EXPECT_TRUE(ScriviIniFile("C", "x", "7", file));
    EXPECT_TRUE(CancellaChiaveIni("A", "Y", file));
    EXPECT_TRUE(CancellaSezioneIni("b", file));

    EXPECT_EQ(folder.read("a.ini"), "; pi\xF9\r\n[A]\r\nx=9\r\nz=8\r\n\r\n[C]\r\nx=7\r\n");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms{0600});
}

TEST(IniFile, AFailedWriteIsNeverASuccess) {
    const TemporaryFolder folder;
    const std::string file = folder.write("a.ini", "[A]\nx=1\n");
    EXPECT_EQ(errorOf([&] { (void)ScriviIniFile("A", "x", "2\n[Menu]", file); }),
              errors::invalidCall);
    EXPECT_FALSE(ScriviIniFile("A", "x", "2", folder.path() / "missing" / "a.ini"));
    EXPECT_FALSE(ScriviIniFile("A", "x", "2", folder.path()));
    EXPECT_EQ(folder.read("a.ini"), "[A]\nx=1\n");
}

} // namespace
} // namespace vatrel::testing
