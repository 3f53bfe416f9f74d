// Tests of the blanking key wait and the any-key wait.
#include "ui/keywait.h"

#include <cstring>
#include <vector>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"
#include "ui/textwindow.h"
#include "ui/titleinfo.h"

namespace {

const char BlankMessage[] = "Screen Blanked.  Press Any Key To Restore.";

class KeyWaitTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        BottomRow = 24;
        Config.ScreenBlank = 1;
        SetTestClock({1995, 12, 17, 23, 59, 10, 0}); // an even second, just before midnight
        // A caller's screen: blue background, a window and a cursor somewhere.
        TextAttr = 0x1F;
        ClearScreen();
        DrawWindow({.Style = DoubleFrame,
                    .X1 = 20,
                    .Y1 = 10,
                    .X2 = 59,
                    .Y2 = 16,
                    .Fg = 13,
                    .Bg = 5,
                    .Title = "Menu",
                    .Footer = "<ESC> Quit"});
        SetForeground(14);
        SetBackground(5);
        GotoXY(33, 12);
        Before.assign(Screen.Cells, Screen.Cells + ScreenBytes);
    }
    void TearDown() override {
        UseSystemClock();
        GameDirTest::TearDown();
    }
    bool ScreenAsBefore() const {
        return std::memcmp(Screen.Cells, Before.data(), ScreenBytes) == 0;
    }
    // Rows holding the blanker title and message, 0 when the screen is not blanked.
    static int MessageRow() {
        for (int y = 1; y < Screen.Rows; y++)
            if (ScreenRowText(y + 1).find(BlankMessage) != std::string::npos) return y;
        return 0;
    }
    std::vector<uint8_t> Before;
};

TEST_F(KeyWaitTest, ReturnsKeyBytesAndRestoresEverything) {
    ScriptText("a");
    ScriptExtended(72);
    EXPECT_EQ(WaitKey(), 'a');
    EXPECT_EQ(WaitKey(), 0);
    EXPECT_EQ(WaitKey(), 72);
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_EQ(TextAttr, 0x5E);
    EXPECT_EQ(WhereX(), 33);
    EXPECT_EQ(WhereY(), 12);
}

TEST_F(KeyWaitTest, BlankerOffNeverBlanks) {
    Config.ScreenBlank = 0;
    ScriptPause(3 * 3600);
    EXPECT_THROW(WaitKey(), KeyScriptEnded); // the script ends while still waiting
    EXPECT_EQ(MessageRow(), 0);
    EXPECT_TRUE(ScreenAsBefore());
}

TEST_F(KeyWaitTest, BlanksOnlyAfterMoreThanTheIdleMinutes) {
    struct Case {
        int blank, idle;
        bool blanked;
    } cases[] = {{1, 58, false}, {1, 60, false}, {1, 61, true}, {2, 120, false}, {2, 121, true}};
    for (const Case& c : cases) {
        SetTestClock({1995, 12, 17, 10, 0, 0, 0});
        std::memcpy(Screen.Cells, Before.data(), ScreenBytes);
        Config.ScreenBlank = static_cast<uint8_t>(c.blank);
        SetKeyScript({});
        ScriptPause(c.idle);
        EXPECT_THROW(WaitKey(), KeyScriptEnded);
        EXPECT_EQ(MessageRow() != 0, c.blanked) << c.blank << " " << c.idle;
    }
}

TEST_F(KeyWaitTest, BlankedScreenShowsTitleAndMessageMovingDown) {
    struct Case {
        int steps; // five-second steps after blanking began
        int row;
    } cases[] = {{0, 1}, {1, 3}, {2, 5}, {10, 21}, {11, 23}, {12, 1}, {13, 3}};
    for (const Case& c : cases) {
        SetTestClock({1995, 12, 17, 23, 59, 10, 0});
        SetKeyScript({});
        ScriptPause(61 + 5 * c.steps); // blanking begins after 61 idle seconds
        EXPECT_THROW(WaitKey(), KeyScriptEnded);
        ASSERT_EQ(MessageRow(), c.row) << c.steps;
        std::string title = TitleLine();
        int titleColumn = (81 - static_cast<int>(title.size())) / 2;
        EXPECT_EQ(ScreenRowText(c.row).substr(titleColumn - 1, title.size()), title);
        EXPECT_EQ(ScreenRowText(c.row + 1).find(BlankMessage), 18u); // column 19
        EXPECT_EQ(ScreenAttr(19, c.row + 1), 0x0F);
        for (int y = 1; y <= 25; y++) {
            if (y == c.row || y == c.row + 1) continue;
            EXPECT_EQ(ScreenRowText(y), std::string(80, ' ')) << y;
            EXPECT_EQ(ScreenAttr(40, y) & 0x70, 0) << y; // black
        }
    }
}

TEST_F(KeyWaitTest, MessageWrapsAtBottomRowMinusOneOnTallScreens) {
    SetTextMode(true);
    BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
    ASSERT_EQ(BottomRow, 49);
    ScriptPause(61 + 5 * 23);
    EXPECT_THROW(WaitKey(), KeyScriptEnded);
    EXPECT_EQ(MessageRow(), 47);
    SetKeyScript({});
    ScriptPause(61 + 5 * 24);
    EXPECT_THROW(WaitKey(), KeyScriptEnded);
    EXPECT_EQ(MessageRow(), 1);
}

TEST_F(KeyWaitTest, WakingArrowKeyIsSwallowedAndScreenComesBack) {
    ScriptPause(200); // blanks, crossing midnight on the way
    ScriptExtended(72);
    ScriptText("x");
    EXPECT_EQ(WaitKey(), 'x');
    EXPECT_TRUE(ScreenAsBefore());
    EXPECT_EQ(TextAttr, 0x5E);
    EXPECT_EQ(WhereX(), 33);
    EXPECT_EQ(WhereY(), 12);
    EXPECT_EQ(ScriptRemaining(), 0);
}

TEST_F(KeyWaitTest, IdleClockStartsAgainAfterWaking) {
    // Woken after 106 s (an even second: the idle clock is a time stamp in 2-second steps);
    // 60 s later the screen is not blanked again; after 61 it is.
    ScriptPause(105);
    ScriptText("w");
    ScriptPause(60);
    EXPECT_THROW(WaitKey(), KeyScriptEnded);
    EXPECT_EQ(MessageRow(), 0);
    EXPECT_TRUE(ScreenAsBefore());
    SetKeyScript({});
    SetTestClock({1995, 12, 17, 10, 0, 0, 0});
    ScriptPause(105);
    ScriptText("w");
    ScriptPause(61);
    EXPECT_THROW(WaitKey(), KeyScriptEnded);
    EXPECT_NE(MessageRow(), 0); // blanked again (the row goes on, see below)
}

TEST_F(KeyWaitTest, SecondBlankingInOneWaitGoesOnFromTheLastRow) {
    SetTestClock({1995, 12, 17, 10, 0, 0, 0});
    // Blanked at 61 s on rows 1-2, 66 s rows 3-4, 71 s rows 5-6; woken at 73 s, when the
    // message row has already moved on to 7. The next blanking of the same wait starts there.
    ScriptPause(73);
    ScriptText("w");
    ScriptPause(61);
    EXPECT_THROW(WaitKey(), KeyScriptEnded);
    EXPECT_EQ(MessageRow(), 7);
    // A new call starts again on row 1.
    SetKeyScript({});
    SetTestClock({1995, 12, 17, 10, 0, 0, 0});
    ScriptPause(61);
    EXPECT_THROW(WaitKey(), KeyScriptEnded);
    EXPECT_EQ(MessageRow(), 1);
}

TEST_F(KeyWaitTest, PressAnyKeyConsumesOneWholeKeystroke) {
    struct Case {
        bool useBlanker;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SetKeyScript({});
        ScriptExtended(80);
        ScriptText("z");
        PressAnyKey(c.useBlanker);
        EXPECT_EQ(ScriptRemaining(), 1);
        ScriptText("q");
        PressAnyKey(c.useBlanker);
        EXPECT_EQ(ScriptRemaining(), 1);
        SetKeyScript({});
    }
}

TEST_F(KeyWaitTest, PressAnyKeyWithBlankerSwallowsWakingKeyFirst) {
    ScriptPause(70);
    ScriptText("ab");
    PressAnyKey(true); // 'a' wakes the screen, 'b' is the keystroke
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_TRUE(ScreenAsBefore());
}

} // namespace
