// Tests of the text and number formatting routines.
#include <gtest/gtest.h>

#include "util/textnum.h"

namespace {

// Pins down the exact output of the number parsers and text formatters, mostly through tables that
// pair an input with its expected result. The parsers take the longest valid start of a text and
// report no error, so the tables also fix what bad, empty and overflowing input yields. The
// remaining tests cover padding, centring, upper case, fixed-width digits and the stepping of
// option values.
struct NumberCase {
    const char* Text;
    int32_t Expected;
};

TEST(ParseNumber, TakesTheValidLeadingPart) {
    // The sign comes before the "$" of a hex number, so "-$10" is -16, and a second sign ends the
    // number. A digit that would overflow is dropped with all that follow: "2147483648" keeps
    // 214748364. Hex digits may fill all 32 bits, which makes "$FFFFFFFF" equal -1.
    const NumberCase cases[] = {
        {"123", 123},
        {"12abc", 12},
        {" 7", 7},
        {"   42", 42},
        {"7 ", 7},
        {"$1F", 31},
        {"$1f", 31},
        {"$", 0},
        {"$G", 0},
        {"-$10", -16},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"", 0},
        {"   ", 0},
        {"+5", 5},
        {"-17", -17},
        {"--5", 0},
        {"1-2", 1},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"99999999999", 999999999}, // stops where the value no longer fits 32 bits
        {"2147483648", 214748364},
        {"$FFFFFFFF", -1},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(ParseNumber(c.Text), c.Expected) << c.Text;
}

struct RealCase {
    const char* Text;
    double Expected;
};

TEST(ParseReal, TakesTheValidLeadingPart) {
    // An exponent counts only if it has digits and the result fits a double. Otherwise the number
    // before it stands: "1.5e" gives 1.5 and "4e999" gives 4.0.
    const RealCase cases[] = {
        {"7.5", 7.5},     {" 10", 10.0},  {"", 0.0},       {"abc", 0.0},   {"-", 0.0},
        {"-2.25", -2.25}, {"+3", 3.0},    {"8.5xyz", 8.5}, {"1e2", 100.0}, {"1.5E-1", 0.15},
        {"1.5e", 1.5},    {"2e+", 2.0},   {"5.", 5.0},     {".5", 0.5},    {".", 0.0},
        {"1.2.3", 1.2},   {"4e999", 4.0},
    };
    // The comparison allows a few units in the last place, since scaling by a power of ten need
    // not give the same bits as the literal.
    for (const RealCase& c : cases) EXPECT_DOUBLE_EQ(ParseReal(c.Text), c.Expected) << c.Text;
}

TEST(GroupThousands, PutsTheSeparatorBetweenGroups) {
    // Groups of three are taken from the right over the whole text, sign included. "-123" has four
    // characters and becomes "-,123", while "-1234" becomes "-1,234".
    const struct {
        int32_t N;
        const char* Expected;
    } cases[] = {
        {0, "0"},
        {12, "12"},
        {123, "123"},
        {1234, "1,234"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-123, "-,123"},
        {-1234, "-1,234"},
        {12, "12"},
        {0, "0"},
        {1234567890, "1,234,567,890"},
        {INT32_MAX, "2,147,483,647"},
        {INT32_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.N, ','), c.Expected) << c.N;
    EXPECT_EQ(GroupThousands(1234567, '.'), "1.234.567");
}

TEST(PadText, PadsOnTheChosenSideOnly) {
    EXPECT_EQ(PadText("42", 5, 0, ' '), "   42");
    EXPECT_EQ(PadText("42", 5, 1, '.'), "42...");
    EXPECT_EQ(PadText("7", 2, 0, '0'), "07");
    EXPECT_EQ(PadText("abcdef", 3, 0, ' '), "abcdef"); // longer texts are not cut
    EXPECT_EQ(PadText("abc", 3, 1, ' '), "abc");
    EXPECT_EQ(PadText("", 0, 1, ' '), "");
    // The padded width is capped at MaxTextLength, so asking for 300 columns yields less.
    EXPECT_EQ(PadText("x", 300, 1, ' ').size(), MaxTextLength);
}

TEST(CentreLine, CentresOnSeventyNineColumns) {
    std::string line = CentreLine("WAD Report");
    EXPECT_EQ(line.size(), 79u);
    // 79 columns less 10 letters leave 69 blanks: 34 go to the left and the odd one joins the
    // right side.
    EXPECT_EQ(line.substr(0, 35), std::string(34, ' ') + "W");
    EXPECT_EQ(line.substr(34, 10), "WAD Report");
    EXPECT_EQ(CentreLine(""), std::string(79, ' '));
}

TEST(UpperText, UpperCasesOnlyAsciiLetters) {
    EXPECT_EQ(AsciiUpper("doom2.wad \x81z"), "DOOM2.WAD \x81Z");
    EXPECT_EQ(AsciiUpper('q'), 'Q');
    // In ASCII the brace follows 'z' and the backquote precedes 'a', so these two lines test both
    // ends of the converted range.
    EXPECT_EQ(AsciiUpper('{'), '{');
    EXPECT_EQ(AsciiUpper('`'), '`');
}

TEST(IntToText, WritesPlainDecimal) {
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-45), "-45");
    // The smallest value has no positive counterpart in 32 bits, so negating it first would
    // overflow.
    EXPECT_EQ(IntToText(INT32_MIN), "-2147483648");
}

TEST(HexAndBitTexts, WriteFixedWidthDigits) {
    EXPECT_EQ(BitText16(0x8001), "1000000000000001");
    EXPECT_EQ(BitText16(0), "0000000000000000");
    EXPECT_EQ(BitText8(0xA5), "10100101");
    EXPECT_EQ(HexText16(0x0AF3), "0AF3");
    EXPECT_EQ(HexText16(0xFFFF), "FFFF");
    EXPECT_EQ(HexText8(0x0B), "0B");
    EXPECT_EQ(HexText8(0xC0), "C0");
    EXPECT_EQ(MakeWord(0x12, 0x34), 0x1234);
    EXPECT_EQ(MakeWord(0xFF, 0xFF), 0xFFFF);
}

TEST(HexValue, ReadsEitherCaseAndCountsOthersAsZero) {
    // Unlike ParseNumber, an invalid character does not stop the reading but counts as a zero
    // digit: "1G" is 1 * 16 + 0 = 16, and "G1" is 0 * 16 + 1 = 1.
    const struct {
        const char* Text;
        uint32_t Expected;
    } cases[] = {
        {"", 0},
        {"0", 0},
        {"1F", 31},
        {"1f", 31},
        {"FFFF", 65535},
        {"G1", 1},
        {"1G", 16},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"7fffffff", 0x7FFFFFFF},
        {"A0", 160},
        {" 1", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(HexValue(c.Text), c.Expected) << c.Text;
}

TEST(CycleValue, StepsAndWrapsToTheResetValue) {
    uint8_t toggle = 0;
    // The arguments after the value are the reset value, the limit and the step.
    CycleValue(toggle, 0, 1, 1);
    EXPECT_EQ(toggle, 1);
    CycleValue(toggle, 0, 1, 1);
    EXPECT_EQ(toggle, 0);

    uint8_t three = 2;
    CycleValue(three, 0, 2, 1);
    EXPECT_EQ(three, 0);

    uint8_t zoom = 8; // steps of 4 from 4 up to 16, then back to 4
    CycleValue(zoom, 4, 16, 4);
    EXPECT_EQ(zoom, 12);
    CycleValue(zoom, 4, 16, 4);
    EXPECT_EQ(zoom, 16);
    CycleValue(zoom, 4, 16, 4);
    EXPECT_EQ(zoom, 4);

    uint8_t wrap = 250; // the sum is taken mod 256 before the limit test
    // 250 + 10 = 260, which is 4 in a byte. As 4 is not above the limit of 255, the value stays 4
    // and is not reset to 7.
    CycleValue(wrap, 7, 255, 10);
    EXPECT_EQ(wrap, 4);
}

} // namespace
