// The rows of a text mode on a console of a given height.
#include <gtest/gtest.h>

#include "platform/screen.h"

namespace {

TEST(TextModeRows, FollowTheConsoleWithinEachModesRange) {
    struct Case {
        bool Font8x8;
        int Available, Rows;
    } cases[] = {
        {false, 23, 25}, {false, 24, 24}, {false, 25, 25}, {false, 60, 25},
        {true, 24, 24},  {true, 25, 25},  {true, 42, 25},  {true, 43, 43},
        {true, 47, 47},  {true, 50, 50},  {true, 51, 50},  {true, 200, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextModeRows(c.Font8x8, c.Available), c.Rows)
            << (c.Font8x8 ? "8x8 font, " : "") << c.Available << " rows";
}

} // namespace
