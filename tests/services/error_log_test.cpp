#include "platform/value.h"
#include "services/error_log.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

constexpr const char* dots = "..............";

/// Entries numbered from `first`.
ErrorLog logOf(int entries, int first = 1) {
    ErrorLog log;
    for (int number = first; number < first + entries; ++number)
        log.add(number, "x;");
    return log;
}

/// The entries that the text shows, and how many runs of dots follow them.
struct Shown {
    int entries = 0;
    int dots = 0;
    bool operator==(const Shown&) const = default;
};

Shown shown(const std::string& text) {
    Shown found;
    for (std::size_t at = text.find("Errore n°"); at != std::string::npos;
         at = text.find("Errore n°", at + 1))
        ++found.entries;
    for (std::size_t at = text.find(dots); at != std::string::npos; at = text.find(dots, at + 1))
        ++found.dots;
    return found;
}

TEST(ErrorLog, KeepsThirtyEntriesThenDotsAndCountsThemAll) {
    const ErrorLog log = logOf(33);

    EXPECT_EQ(log.count(), 33);
    EXPECT_THAT(log.text(), StartsWith("Errore n°1 : x;Errore n°2 : x;"));
    EXPECT_THAT(log.text(), EndsWith(std::string{"Errore n°30 : x;"} + dots));
}

TEST(ErrorLog, AppendedLogsKeepTheFirstThirtyOfAllAndMarkTheRestOnce) {
    struct Case {
        int here;
        int there;
        Shown expected;
    };
    for (const auto& [here, there, expected] :
         {Case{0, 0, {0, 0}}, Case{10, 20, {30, 0}}, Case{10, 21, {30, 1}}, Case{29, 5, {30, 1}},
          Case{30, 1, {30, 1}}, Case{31, 4, {30, 1}}, Case{0, 40, {30, 1}}, Case{5, 40, {30, 1}},
          Case{40, 40, {30, 1}}}) {
        SCOPED_TRACE(::testing::Message() << here << " + " << there);
        ErrorLog log = logOf(here);
        log.append(logOf(there, 100));

        EXPECT_EQ(log.count(), here + there);
        EXPECT_EQ(shown(log.text()), expected);
        // The entries come in their order, and the dots only after the last one shown.
        if (expected.dots > 0)
            EXPECT_THAT(log.text(), EndsWith(dots));
        if (here > 0 && there > 0 && here < 30)
            EXPECT_THAT(log.text(),
                        ::testing::HasSubstr(concat("Errore n°", here, " : x;Errore n°100 : x;")));
    }
}

TEST(ErrorLog, AppendedToItselfDoublesItsEntries) {
    ErrorLog log = logOf(20);
    log.append(log);

    EXPECT_EQ(log.count(), 40);
    EXPECT_EQ(shown(log.text()), (Shown{30, 1}));
    EXPECT_THAT(log.text(), ::testing::HasSubstr("Errore n°20 : x;Errore n°1 : x;"));
}

} // namespace
} // namespace vatrel::testing
