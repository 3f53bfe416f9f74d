// Tests of the screen primitives: colours, colour-coded text, windows, bars and saved screens.
#include "ui/textwindow.h"

#include <cstring>

#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"

namespace {

// Calls the drawing routines and then reads characters, attribute bytes, the cursor and TextAttr
// back from the in-memory screen, so the expectations name exact cells. The fixture puts the
// colours and cursor in a known state, and tests about clearing, recolouring or shadows first fill
// the screen with a pattern, so that untouched cells can be told from written ones. Screen,
// TextAttr, the cursor, the key script and the saved screens are shared global state: drawing
// calls leave their effects behind, and the order of calls within a test matters. Coordinates
// start at 1, with the column before the row, except in Cells, which takes the row first.
class TextWindowTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        // Light grey on black at the top left corner. This comes after the base set-up so that
        // nothing done there can change it.
        TextAttr = 0x07;
        GotoXY(1, 1);
    }
    // Fills the screen with a pattern of letters in one attribute.
    static void FillPattern(uint8_t attr) {
        // The letter depends on x + y, so neighbouring cells differ both across and down, and text
        // shifted by one cell is noticed. Cell (10, 12) gets 'A' + 22 = 'W'. Rows beyond 25 are
        // not filled.
        for (int y = 1; y <= 25; y++)
            for (int x = 1; x <= 80; x++) {
                // A cell is two bytes, the character and then its attribute, hence the + 1 on the
                // next line.
                Screen.Cells[CellOffset(x, y)] = static_cast<uint8_t>('A' + (x + y) % 26);
                Screen.Cells[CellOffset(x, y) + 1] = attr;
            }
    }
    static std::string Cells(int y, int x1, int x2) {
        // Both columns are inclusive and count from 1, while substr counts from 0: columns 3 to 5
        // become substr(2, 3).
        return ScreenRowText(y).substr(x1 - 1, x2 - x1 + 1);
    }
};

TEST_F(TextWindowTest, ForegroundAndBackgroundFollowTheBlinkRule) {
    // Bits 0-3 of the attribute are the foreground, 4-6 the background and 7 the blink. A
    // foreground of 16 or more sets blink and one below 16 clears it; the background stays. From
    // 0x47, colour 30 is 16 + 14 and gives 0x80 + 0x40 + 0x0E = 0xCE; from 0xCE, colour 3 gives
    // 0x43.
    struct Case {
        uint8_t start;
        int fg;
        uint8_t expected;
    } cases[] = {
        {0x47, 14, 0x4E}, {0x47, 30, 0xCE}, {0x47, 31, 0xCF}, {0x47, 16, 0xC0},
        {0xCE, 3, 0x43},  {0x00, 15, 0x0F}, {0xF0, 9, 0x79},
    };
    for (const Case& c : cases) {
        TextAttr = c.start;
        SetForeground(c.fg);
        EXPECT_EQ(TextAttr, c.expected) << "fg " << c.fg;
    }
    TextAttr = 0x8E;
    SetBackground(12); // 12 mod 8 = 4; foreground and blink stay
    EXPECT_EQ(TextAttr, 0xCE);
}

TEST_F(TextWindowTest, ColourTextEscapesSetForegroundOnly) {
    SetBackground(1);
    SetForeground(7);
    GotoXY(3, 4);
    // A colour escape is the byte 3 followed by two decimal digits. The literals are split after
    // \x03 because a C++ hex escape takes in as many hex digits as follow, so the colour digits
    // would otherwise become part of the escape. With false the text starts at the cursor instead
    // of being centred.
    WriteColourText("a\x03"
                    "14b\x03"
                    "30c\x03"
                    "05",
                    false);
    EXPECT_EQ(Cells(4, 3, 5), "abc");
    EXPECT_EQ(ScreenAttr(3, 4), 0x17);
    EXPECT_EQ(ScreenAttr(4, 4), 0x1E);
    EXPECT_EQ(ScreenAttr(5, 4), 0x9E); // 30: blinking yellow
    EXPECT_EQ(TextAttr, 0x15);         // trailing escape leaves colour 5, background untouched
    // Three visible characters moved the cursor from column 3 to 6; the escapes take no room.
    EXPECT_EQ(WhereX(), 6);

    // Only escapes: nothing written, the last colour stays.
    uint8_t before = ScreenChar(6, 4);
    // The second escape replaces the first. Colour 31 is 16 + 15, which on background 1 gives 0x80
    // + 0x10 + 0x0F = 0x9F.
    WriteColourText("\x03"
                    "02\x03"
                    "31",
                    false);
    EXPECT_EQ(ScreenChar(6, 4), before);
    EXPECT_EQ(WhereX(), 6);
    EXPECT_EQ(TextAttr, 0x9F);
}

TEST_F(TextWindowTest, CentredTextUsesVisibleLength) {
    // The start column is (81 - visible length) div 2: length 10 gives 71 div 2 = 35, and lengths
    // 3 and 2 both give 39 because the half is dropped.
    struct Case {
        std::string text;
        int column;
    } cases[] = {
        {"0123456789", 35},
        {"\x03"
         "15"
         "0123456789\x03"
         "12",
         35}, // escapes do not count
        {std::string(79, 'x'), 1},
        {"abc", 39},
        {"ab", 39},
    };
    for (const Case& c : cases) {
        // Needed between cases, or the 79 letters of an earlier case would still stand at column 1
        // when the next, shorter text is looked for.
        ClearScreen();
        // Centring takes just the row from the cursor; column 10 must have no influence on the
        // result.
        GotoXY(10, 5);
        WriteColourText(c.text, true);
        // Finds the first cell that is not a blank. This works because none of the texts begins
        // with a space.
        int first = 1;
        while (first <= 80 && ScreenChar(first, 5) == ' ') first++;
        EXPECT_EQ(first, c.column) << c.text;
    }
}

TEST_F(TextWindowTest, WriterWrapsAtColumn80) {
    // Two cells are left on the row, so the third letter goes to column 1 of row 4 and the cursor
    // ends after it.
    GotoXY(79, 3);
    WriteText("xyz");
    EXPECT_EQ(ScreenChar(79, 3), 'x');
    EXPECT_EQ(ScreenChar(80, 3), 'y');
    EXPECT_EQ(ScreenChar(1, 4), 'z');
    EXPECT_EQ(WhereX(), 2);
    EXPECT_EQ(WhereY(), 4);
}

TEST_F(TextWindowTest, ClearScreenUsesCurrentAttribute) {
    // The pattern makes sure that the blanks found below come from ClearScreen and were not there
    // before. The nine cells checked include the four corners of the 25-row screen.
    FillPattern(0x07);
    TextAttr = 0x1F;
    GotoXY(20, 20);
    ClearScreen();
    for (int y : {1, 13, 25})
        for (int x : {1, 40, 80}) {
            EXPECT_EQ(ScreenChar(x, y), ' ');
            EXPECT_EQ(ScreenAttr(x, y), 0x1F);
        }
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
}

TEST_F(TextWindowTest, UntitledWindowHasUnbrokenBorders) {
    // With neither title nor footer, the horizontal line must run from corner to corner. The codes
    // are the double-line box characters of code page 437: 0xCD across, 0xBA down and four
    // different corners.
    DrawWindow({.Style = DoubleFrame,
                .X1 = 1,
                .Y1 = 3,
                .X2 = 80,
                .Y2 = 24,
                .Fg = 9,
                .Bg = 1,
                .TitleColour = 15,
                .FooterColour = 15,
                .Shadow = false});
    EXPECT_EQ(ScreenChar(1, 3), 0xC9);
    EXPECT_EQ(ScreenChar(80, 3), 0xBB);
    for (int x = 2; x <= 79; x++) {
        EXPECT_EQ(ScreenChar(x, 3), 0xCD) << x;
        EXPECT_EQ(ScreenChar(x, 24), 0xCD) << x;
        // Foreground 9 on background 1; the title colour 15 must not leak into the border.
        EXPECT_EQ(ScreenAttr(x, 3), 0x19);
    }
    EXPECT_EQ(ScreenChar(1, 24), 0xC8);
    EXPECT_EQ(ScreenChar(80, 24), 0xBC);
    EXPECT_EQ(ScreenChar(1, 10), 0xBA);
    EXPECT_EQ(ScreenChar(80, 10), 0xBA);
}

TEST_F(TextWindowTest, TitleBracketsForOddAndEvenLengths) {
    // The opening bracket stands at X1 + (X2 - X1 - 2 - t) div 2 for a title of t characters.
    // "Odd" gives 20 + 34 div 2 = 37 and "Even" 20 + 33 div 2 = 36, so an odd remainder puts the
    // title nearer the left.
    struct Case {
        std::string title;
        int open; // 20 + (37 - t) div 2
    } cases[] = {{"Odd", 37}, {"Even", 36}, {"Status", 35}, {"Crash Recovery", 31}};
    for (const Case& c : cases) {
        ClearScreen();
        // TitleColour is left out, so the 14 in the expected title attribute 0x4E is the default.
        // FooterColour is given without a footer and must draw nothing.
        DrawWindow({.Style = SingleFrame,
                    .X1 = 20,
                    .Y1 = 5,
                    .X2 = 59,
                    .Y2 = 9,
                    .Fg = 12,
                    .Bg = 4,
                    .FooterColour = 30,
                    .Title = c.title,
                    .Shadow = false});
        int t = static_cast<int>(c.title.size());
        // After the opening bracket come a space, the t characters and another space, which puts
        // the closing bracket t + 3 columns further on. For "Odd" that is 37 + 6 = 43.
        int close = c.open + t + 3;
        EXPECT_EQ(ScreenChar(c.open, 5), '[') << c.title;
        EXPECT_EQ(ScreenChar(c.open + 1, 5), ' ');
        EXPECT_EQ(Cells(5, c.open + 2, c.open + 1 + t), c.title);
        EXPECT_EQ(ScreenChar(close - 1, 5), ' ');
        EXPECT_EQ(ScreenChar(close, 5), ']');
        // The frame line must go on directly outside the brackets, so the title replaces no more
        // than t + 4 cells.
        EXPECT_EQ(ScreenChar(c.open - 1, 5), 0xC4);
        EXPECT_EQ(ScreenChar(close + 1, 5), 0xC4);
        EXPECT_EQ(ScreenAttr(c.open, 5), 0x4C);     // brackets in the frame colours
        EXPECT_EQ(ScreenAttr(c.open + 2, 5), 0x4E); // title in its colour
        EXPECT_EQ(ScreenChar(20, 5), 0xDA);
        EXPECT_EQ(ScreenChar(59, 5), 0xBF);
        EXPECT_EQ(ScreenChar(20, 9), 0xC0); // no footer: unbroken bottom
        EXPECT_EQ(ScreenChar(40, 9), 0xC4);
    }
}

TEST_F(TextWindowTest, FooterIsPlacedLikeTheTitleInItsColour) {
    DrawWindow({.Style = SingleFrame,
                .X1 = 18,
                .Y1 = 11,
                .X2 = 61,
                .Y2 = 15,
                .Fg = 12,
                .Bg = 4,
                .FooterColour = 30,
                .Title = "Status",
                .Footer = "Please Wait",
                .Shadow = false});
    // t = 11: w = 18 + (43 - 13) div 2 = 33, v = 47.
    EXPECT_EQ(ScreenChar(33, 15), '[');
    EXPECT_EQ(Cells(15, 35, 45), "Please Wait");
    EXPECT_EQ(ScreenChar(47, 15), ']');
    // The footer colour follows the same blink rule as SetForeground: 30 becomes 14 plus the blink
    // bit, and with background 4 that makes 0xCE.
    EXPECT_EQ(ScreenAttr(35, 15), 0xCE); // 30: blinking yellow on red
    EXPECT_EQ(ScreenChar(18, 15), 0xC0);
    EXPECT_EQ(ScreenChar(61, 15), 0xD9);
}

TEST_F(TextWindowTest, InteriorClearedOrBlack) {
    FillPattern(0x07);
    // ClearInterior is left out and defaults to true, so the inside is blanked in the window's own
    // colours, 13 on 5.
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 5,
                .X2 = 30,
                .Y2 = 9,
                .Fg = 13,
                .Bg = 5,
                .Shadow = false});
    EXPECT_EQ(ScreenChar(11, 6), ' ');
    EXPECT_EQ(ScreenAttr(11, 6), 0x5D);
    EXPECT_EQ(ScreenAttr(29, 8), 0x5D);
    // The second box shares no column with the first, and shadows are off for both, so neither can
    // disturb the cells checked for the other. ClearInterior = false still blanks the letters; it
    // changes the background they are blanked with.
    DrawWindow({.Style = DoubleFrame,
                .X1 = 40,
                .Y1 = 5,
                .X2 = 60,
                .Y2 = 9,
                .Fg = 13,
                .Bg = 5,
                .ClearInterior = false,
                .Shadow = false});
    EXPECT_EQ(ScreenChar(41, 6), ' ');
    EXPECT_EQ(ScreenAttr(41, 6), 0x0D); // black background whatever bg is
    EXPECT_EQ(ScreenAttr(59, 8), 0x0D);
    EXPECT_EQ(ScreenAttr(40, 6), 0x5D); // the frame keeps bg
    EXPECT_EQ(TextAttr & 0x70, 0x50);   // background set back to bg
}

TEST_F(TextWindowTest, EqualColoursGiveBlankFrameButKeepTitle) {
    FillPattern(0x07);
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 5,
                .X2 = 30,
                .Y2 = 9,
                .Fg = 3,
                .Bg = 3,
                .Title = "Box",
                .Footer = "End",
                .Shadow = false});
    // Columns 17 to 23 are skipped because they hold the title group: a bracket at 17, a space,
    // "Box" at 19 to 21, a space and a bracket at 23. The rest of the top border must be blanks.
    for (int x = 10; x <= 30; x++) {
        if (x < 17 || x > 23) {
            EXPECT_EQ(ScreenChar(x, 5), ' ') << x;
        }
    }
    EXPECT_EQ(ScreenChar(10, 7), ' ');
    EXPECT_EQ(ScreenChar(30, 7), ' ');
    EXPECT_EQ(ScreenAttr(10, 7), 0x33);
    // t = 3: w = 10 + (20 - 5) div 2 = 17; the brackets are blanks too.
    EXPECT_EQ(ScreenChar(17, 5), ' ');
    // Title and footer have colours of their own, so they are still written when foreground and
    // background are equal.
    EXPECT_EQ(Cells(5, 19, 21), "Box");
    EXPECT_EQ(Cells(9, 19, 21), "End");
}

TEST_F(TextWindowTest, ShadowRecoloursCellsBelowAndRight) {
    FillPattern(0x1F);
    Screen.Rows = 25;
    // Shadow is left out and defaults to true. The shadow changes attributes to dark grey on
    // black, 0x08, and must leave the pattern's letters readable.
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 5,
                .X2 = 30,
                .Y2 = 9,
                .Fg = 13,
                .Bg = 5,
                .Title = "T"});
    // Row below, shifted two columns right: x1 + 2 .. x2 + 2.
    EXPECT_EQ(ScreenAttr(11, 10), 0x1F);
    for (int x = 12; x <= 32; x++) {
        EXPECT_EQ(ScreenAttr(x, 10), 0x08) << x;
        EXPECT_EQ(ScreenChar(x, 10), 'A' + (x + 10) % 26); // characters kept
    }
    EXPECT_EQ(ScreenAttr(33, 10), 0x1F);
    // Two columns right of the box, rows y1 + 1 .. y2.
    for (int y = 6; y <= 9; y++) {
        EXPECT_EQ(ScreenAttr(31, y), 0x08) << y;
        EXPECT_EQ(ScreenAttr(32, y), 0x08) << y;
        EXPECT_EQ(ScreenAttr(33, y), 0x1F) << y;
    }
    // The shadow starts one row below the top edge, so the two cells right of the title row keep
    // their attribute.
    EXPECT_EQ(ScreenAttr(31, 5), 0x1F);
    EXPECT_EQ(ScreenAttr(32, 5), 0x1F);
    EXPECT_EQ(TextAttr, 0x58); // foreground from the shadow, background set back to bg
}

TEST_F(TextWindowTest, ShadowOfBoxEndingAtColumn78ReachesColumn80) {
    FillPattern(0x1F);
    // Column 78 is the last right edge whose two-column shadow still fits: it takes columns 79 and
    // 80. Ordinary writing at column 80 moves on to the next row, so the start of row 10 is
    // checked as well.
    DrawWindow({.Style = SingleFrame, .X1 = 50, .Y1 = 5, .X2 = 78, .Y2 = 8, .Fg = 10, .Bg = 2});
    EXPECT_EQ(ScreenAttr(80, 9), 0x08);
    EXPECT_EQ(ScreenAttr(80, 6), 0x08);
    EXPECT_EQ(ScreenAttr(79, 8), 0x08);
    EXPECT_EQ(ScreenChar(1, 10), 'A' + 11 % 26); // nothing wrapped onto the next row
    EXPECT_EQ(ScreenAttr(1, 10), 0x1F);
}

TEST_F(TextWindowTest, RecolourCellKeepsCursorAndLeavesColours) {
    FillPattern(0x07);
    GotoXY(4, 4);
    // The arguments are column, row, foreground and background. The cursor is put back afterwards
    // but the colours are not: TextAttr stays 0x70, so a caller must set its own colours before
    // writing again.
    RecolourCell(10, 12, 0, 7);
    EXPECT_EQ(ScreenAttr(10, 12), 0x70);
    EXPECT_EQ(ScreenChar(10, 12), 'A' + 22 % 26);
    EXPECT_EQ(ReadScreenChar(10, 12), 'A' + 22 % 26);
    EXPECT_EQ(WhereX(), 4);
    EXPECT_EQ(WhereY(), 4);
    EXPECT_EQ(TextAttr, 0x70);
}

TEST_F(TextWindowTest, PaintBarCoversItsColumnsOnly) {
    FillPattern(0x07);
    // HighlightBar paints black on light grey, 0x70, with both end columns included; the cells
    // just outside and the row above keep 0x07.
    HighlightBar(12, 27, 53);
    EXPECT_EQ(ScreenAttr(26, 12), 0x07);
    EXPECT_EQ(ScreenAttr(27, 12), 0x70);
    EXPECT_EQ(ScreenAttr(53, 12), 0x70);
    EXPECT_EQ(ScreenAttr(54, 12), 0x07);
    EXPECT_EQ(ScreenAttr(27, 11), 0x07);
    PaintBar(12, 27, 53, 0, 5);
    EXPECT_EQ(ScreenAttr(40, 12), 0x50);
    // An end column before the start is an empty range, so callers need not test for it.
    PaintBar(13, 30, 29, 0, 7); // x2 < x1: nothing
    EXPECT_EQ(ScreenAttr(29, 13), 0x07);
    EXPECT_EQ(ScreenAttr(30, 13), 0x07);
}

TEST_F(TextWindowTest, NestedSaveAndRestore) {
    // Counts are compared with this starting value, so copies already held by someone else do not
    // matter.
    int base = SavedScreenCount();
    FillPattern(0x07);
    std::vector<uint8_t> first(Screen.Cells, Screen.Cells + ScreenBytes);
    int outer = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 5,
                .X2 = 30,
                .Y2 = 9,
                .Fg = 13,
                .Bg = 5,
                .Title = "Outer"});
    std::vector<uint8_t> second(Screen.Cells, Screen.Cells + ScreenBytes);
    int inner = SaveScreen();
    DrawWindow({.Style = SingleFrame,
                .X1 = 20,
                .Y1 = 8,
                .X2 = 50,
                .Y2 = 12,
                .Fg = 10,
                .Bg = 2,
                .Title = "Inner"});
    EXPECT_EQ(SavedScreenCount(), base + 2);

    // With false the copy is put back but kept, so the same handle can restore again after more
    // drawing.
    RestoreScreen(inner, false);
    EXPECT_EQ(0, std::memcmp(Screen.Cells, second.data(), ScreenBytes));
    DrawWindow({.Style = SingleFrame,
                .X1 = 18,
                .Y1 = 11,
                .X2 = 61,
                .Y2 = 15,
                .Fg = 12,
                .Bg = 4,
                .FooterColour = 30,
                .Title = "Status"});
    // Proves that the window really changed the screen; otherwise the next comparison would pass
    // even if RestoreScreen did nothing.
    EXPECT_NE(0, std::memcmp(Screen.Cells, second.data(), ScreenBytes));
    // With true the copy is freed after it is put back, so the count drops by one and the handle
    // must not be used again.
    RestoreScreen(inner, true);
    EXPECT_EQ(0, std::memcmp(Screen.Cells, second.data(), ScreenBytes));
    EXPECT_EQ(SavedScreenCount(), base + 1);

    // Keep, draw, then release the outer copy: the copy saved after it is freed as well.
    SaveScreen();
    RestoreScreen(outer, false);
    EXPECT_EQ(0, std::memcmp(Screen.Cells, first.data(), ScreenBytes));
    DrawWindow({.Style = SingleFrame,
                .X1 = 5,
                .Y1 = 5,
                .X2 = 60,
                .Y2 = 20,
                .Fg = 12,
                .Bg = 4,
                .Shadow = false});
    RestoreScreen(outer, true);
    EXPECT_EQ(0, std::memcmp(Screen.Cells, first.data(), ScreenBytes));
    EXPECT_EQ(SavedScreenCount(), base);
    // The freed handles are reused by the next save.
    EXPECT_EQ(SaveScreen(), outer);
    // Leaves the number of saved screens as the test found it.
    RestoreScreen(outer, true);
}

TEST_F(TextWindowTest, CursorShapes) {
    CursorOn();
    // Start and end are scan lines: 6 to 7 is the usual underline. A start of 32 sets the bit that
    // hides the cursor on text-mode hardware.
    EXPECT_EQ(Screen.CursorStart, 6);
    EXPECT_EQ(Screen.CursorEnd, 7);
    EXPECT_FALSE(CursorHidden());
    CursorOff();
    EXPECT_EQ(Screen.CursorStart, 32);
    EXPECT_TRUE(CursorHidden());
    // Giving the cursor a visible shape also ends the hidden state, without a call to CursorOn.
    SetCursorShape(0, 7);
    EXPECT_EQ(Screen.CursorStart, 0);
    EXPECT_FALSE(CursorHidden());
}

TEST_F(TextWindowTest, FlushKeyboardDropsWaitingKeys) {
    ScriptText("abc");
    // One call must empty the whole queue of three keys, not just take the next one.
    FlushKeyboard();
    EXPECT_EQ(ScriptRemaining(), 0);
}

} // namespace
