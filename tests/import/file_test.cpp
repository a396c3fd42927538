#include "import/file_di_testo.h"
#include "import/nomi_file.h"
#include "support/basics.h"

#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>

namespace vatrel::testing {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

Lines linesOf(const std::string& path) {
    FileDiTesto file{path};
    Lines lines;
    while (const auto line = file.LeggiRiga())
        lines.emplace_back(*line);
    return lines;
}

TEST(TextFile, TakesAnyLineEndAndEitherEncoding) {
    const std::string block(64 * 1024 - 1, 'x');
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\rb\r\r\n", {"a", "b", ""}},
        {"\xEF\xBB\xBFperché\n", {"perché"}},
        {"perch\xE9 \x80\n", {"perché €"}},
        // One line that is not UTF-8 settles the encoding of those before it too.
        {"\xC8\xB0\n\xE8\n", {"È°", "è"}},
        // A line end that straddles two reads.
        {block + "\r\nb", {block, "b"}},
    };
    const TemporaryFolder folder;
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(linesOf(folder.write("f.txt", bytes)), lines) << bytes.substr(0, 20);
}

TEST(TextFile, RefusesWhatIsNoTextFile) {
    const TemporaryFolder folder;
    const std::string pipe = folder.path() / "pipe.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    const std::pair<std::string, int> cases[] = {
        {folder.write("utf16.txt", "\xFF\xFET\0\t\0"s), errors::typeMismatch},
        {folder.write("long.txt", "a\n" + std::string(3'000'000, 'x')), errors::typeMismatch},
        {folder.path() / "missing.txt", errors::fileNotFound},
        {folder.path(), errors::fileNotFound},
        {pipe, errors::fileNotFound},
    };
    for (const auto& each : cases)
        EXPECT_EQ(errorOf([&] { linesOf(each.first); }), each.second) << each.first;
}

TEST(FileNames, TheYearAndMonthGoIntoTheFilesOwnName) {
    struct Case {
        const char* name;
        const char* base;
        const char* dated;
    };
    const Case cases[] = {
        {"ZovPaghe.txt", "ZovPaghe.txt", "ZovPaghe-202606.txt"},
        {"/d/Zov-202512.txt", "/d/Zov-.txt", "/d/Zov-202606.txt"},
        {"Zov-a-1", "Zov-a-", "Zov-a-202606"},
        {"/ditta-1/v2.0/Zov.txt", "/ditta-1/v2.0/Zov.txt", "/ditta-1/v2.0/Zov-202606.txt"},
        {R"(C:\ditta-1.0\Zov)", R"(C:\ditta-1.0\Zov)", R"(C:\ditta-1.0\Zov-202606)"},
        {"Zov.v2-202512", "Zov.v2-", "Zov.v2-202606"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TogliAnnoMese(each.name, true, ""), each.base);
        EXPECT_EQ(TogliAnnoMese(each.name, false, "202606"), each.dated);
    }
}

} // namespace
} // namespace vatrel::testing
