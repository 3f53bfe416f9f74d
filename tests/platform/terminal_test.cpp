// The terminal presenter's pure parts: attribute colours and the final screen's text.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/terminalstyle.h"

namespace {

struct StyleCase {
    uint8_t Attribute;
    int Colours;
    CellStyle Expected;
};

// VGA order black, blue, green, cyan, red, magenta, brown, grey; curses black, red, green,
// yellow, blue, magenta, cyan, white.
const StyleCase StyleCases[] = {
    {0x07, 256, {7, 0, false, false}},
    {0x0F, 256, {15, 0, false, false}},
    {0x1F, 256, {15, 4, false, false}},
    {0x1E, 256, {11, 4, false, false}},
    {0x4C, 256, {9, 1, false, false}},
    {0x5D, 16, {13, 5, false, false}},
    {0x3B, 16, {14, 6, false, false}},
    {0x2A, 16, {10, 2, false, false}},
    {0x70, 16, {0, 7, false, false}},
    {0x08, 16, {8, 0, false, false}},
    {0x61, 16, {4, 3, false, false}},
    {0x8E, 256, {11, 0, false, true}},
    // Fewer than 16 colours: bright foregrounds are bold.
    {0x1F, 8, {7, 4, true, false}},
    {0x4C, 8, {1, 1, true, false}},
    {0x08, 8, {0, 0, true, false}},
    {0x07, 8, {7, 0, false, false}},
    {0x13, 8, {6, 4, false, false}},
    {0xCE, 8, {3, 1, true, true}},
};

TEST(TerminalStyle, AttributesAsCursesColours) {
    for (const StyleCase& c : StyleCases) {
        SCOPED_TRACE(std::to_string(c.Attribute) + " with " + std::to_string(c.Colours));
        CellStyle s = StyleForAttribute(c.Attribute, c.Colours);
        EXPECT_EQ(s.Foreground, c.Expected.Foreground);
        EXPECT_EQ(s.Background, c.Expected.Background);
        EXPECT_EQ(s.Bold, c.Expected.Bold);
        EXPECT_EQ(s.Blink, c.Expected.Blink);
    }
}

TEST(TerminalStyle, AttributesAsAnsi) {
    EXPECT_EQ(AnsiSequenceForAttribute(0x07), "\x1b[0m");
    EXPECT_EQ(AnsiSequenceForAttribute(0x1F), "\x1b[0;97;44m");
    EXPECT_EQ(AnsiSequenceForAttribute(0x4E), "\x1b[0;93;41m");
    EXPECT_EQ(AnsiSequenceForAttribute(0x01), "\x1b[0;34;40m");
    EXPECT_EQ(AnsiSequenceForAttribute(0x8C), "\x1b[0;91;40;5m");
    EXPECT_EQ(AnsiSequenceForAttribute(0x00), "\x1b[0;30;40m");
}

struct FinalScreen : ::testing::Test {
    TextScreen S;
    void SetUp() override {
        std::memset(&S, 0, sizeof S);
        S.Rows = 25;
        for (int i = 0; i < ScreenBytes; i += 2) S.Cells[i] = ' ', S.Cells[i + 1] = 0x07;
        S.CursorX = 1;
        S.CursorY = 1;
    }
    void Put(int x, int y, const std::string& text, uint8_t attribute) {
        for (unsigned char c : text) {
            S.Cells[CellOffset(x, y)] = c;
            S.Cells[CellOffset(x, y) + 1] = attribute;
            x++;
        }
    }
};

TEST_F(FinalScreen, BlankScreenWritesNothing) {
    EXPECT_EQ(FinalScreenText(S), "");
}

TEST_F(FinalScreen, RowsUpToTheCursorWithColoursAndUtf8) {
    Put(1, 1, "Hi", 0x07);
    Put(3, 2, "\xC9\xCD", 0x1F);
    S.CursorY = 4; // the prompt comes on row 4: rows 1-3 are written
    EXPECT_EQ(FinalScreenText(S), "\x1b[0mHi\r\n"
                                  "\x1b[0m  \x1b[0;97;44m╔═\x1b[0m\r\n"
                                  "\r\n");
}

TEST_F(FinalScreen, ColouredBlanksStayTrailingBlackBlanksGo) {
    Put(1, 1, "A   ", 0x07);
    Put(10, 1, "  ", 0x40); // red bar of blanks: visible, kept
    Put(12, 1, "   ", 0x00);
    S.CursorY = 2;
    EXPECT_EQ(FinalScreenText(S), "\x1b[0mA        \x1b[0;30;41m  \x1b[0m\r\n");
}

TEST_F(FinalScreen, CursorAboveTheLastRowMovesBackUp) {
    // The information screen: picture down to row 22, cursor on row 23. Here text on row 5
    // and the cursor on row 3, column 7: after the rows the cursor goes 3 up, to column 7.
    Put(1, 5, "End", 0x07);
    S.CursorY = 3;
    S.CursorX = 7;
    EXPECT_EQ(FinalScreenText(S), "\r\n\r\n\r\n\r\n\x1b[0mEnd\r\n\x1b[3A\x1b[7G");
}

TEST_F(FinalScreen, OnlyRowsOfTheTextModeCount) {
    Put(1, 30, "hidden", 0x07); // below a 25-row mode
    S.CursorY = 25;
    std::string text = FinalScreenText(S);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    std::string rows;
    for (int i = 0; i < 24; i++) rows += "\r\n";
    EXPECT_EQ(text, rows);
}

} // namespace
