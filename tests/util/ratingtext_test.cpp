// The one-decimal formatter of ratings and averages: decimal rounding, half away from zero.
#include "util/ratingtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/recordbytes.h"
#include "util/textnum.h"

namespace {

// A rating as the entry editor takes it and the database gives it back.
double StoredRating(const std::string& typed) {
    uint8_t bytes[6];
    EncodeReal48(ParseReal(typed), bytes);
    return DecodeReal48(bytes);
}

TEST(OneDecimalText, TypedHundredthsFiveRoundUp) {
    // 0.05, 0.15, ... 9.95: each shows the next tenth, whatever its binary value.
    for (int tenths = 0; tenths < 100; tenths++) {
        std::string typed = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "5";
        int up = tenths + 1;
        std::string expected = std::to_string(up / 10) + "." + std::to_string(up % 10);
        EXPECT_EQ(OneDecimalText(StoredRating(typed), 0), expected) << typed;
        EXPECT_EQ(OneDecimalText(ParseReal(typed), 0), expected) << typed;
    }
}

TEST(OneDecimalText, CasesAndWidths) {
    struct Case {
        double Value;
        int Width;
        const char* Text;
    } cases[] = {
        {0.0, 5, "  0.0"},
        {10.0, 5, " 10.0"},
        {8.0, 4, " 8.0"},
        {8.1, 5, "  8.1"},
        {2.25, 5, "  2.3"},
        {2.35, 5, "  2.4"},
        {0.25, 0, "0.3"},
        {2.24, 0, "2.2"},
        {2.249999, 0, "2.2"},
        {9.96, 0, "10.0"},
        {0.04, 0, "0.0"},
        {99.95, 5, "100.0"},
        {37.5, 5, " 37.5"},
        {6.25, 5, "  6.3"},
        {100.0, 5, "100.0"},
        {1e-7, 0, "0.0"},
        {1234567.85, 0, "1234567.9"},
        {-2.25, 0, "-2.3"},
        {-0.01, 0, "0.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(OneDecimalText(c.Value, c.Width), c.Text) << c.Value;
}

} // namespace
