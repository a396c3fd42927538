#include "services/error_log.h"

#include <gmock/gmock.h>

namespace vatrel::testing {
namespace {

TEST(ErrorLog, KeepsThirtyEntriesThenDotsAndCountsThemAll) {
    ErrorLog log;
    for (int number = 1; number <= 33; ++number)
        log.add(number, "x;");

    EXPECT_EQ(log.count(), 33);
    EXPECT_THAT(log.text(), ::testing::StartsWith("Errore n°1 : x;Errore n°2 : x;"));
    EXPECT_THAT(log.text(), ::testing::EndsWith("Errore n°30 : x;.............."));
}

} // namespace
} // namespace vatrel::testing
