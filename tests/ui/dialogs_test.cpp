// Tests of the dialog forms: key codes, the field editor, yes/no answers, the status box and
// the choice menu, settings screen, edit box and question box.
#include "ui/dialogs.h"

#include <algorithm>
#include <cstring>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"
#include "ui/textwindow.h"

namespace {

using namespace std::string_literals;

// Keys are queued before a dialog is called, the dialog then runs to its end, and the tests read
// the screen memory it left. When the queue runs dry the next key read throws KeyScriptEnded,
// which several tests use on purpose to look at a dialog while it is still open. Columns and rows
// count from 1.
class DialogsTest : public GameDirTest {
  protected:
    // ScreenBlank is 0 so that no wait for a key blanks the screen. The clear comes after the
    // colours because it fills the cells with them: a cell still 0x1F (white on blue) later is one
    // the dialog left alone.
    void SetUp() override {
        GameDirTest::SetUp();
        BottomRow = 24;
        Config.ScreenBlank = 0;
        TextAttr = 0x1F;
        SetBackground(1);
        ClearScreen();
    }
    // For tests that loop over cases: a case may leave keys unread ("tab finishes" leaves two) and
    // EditField leaves its own colours set, and both would spill into the next case.
    static void Reset() {
        SetKeyScript({});
        TextAttr = 0x1F;
        ClearScreen();
    }
    // Appends to the queue byte by byte. An extended key is two bytes, 0 and a scan code, so such
    // scripts need the s suffix: a plain literal would end at the 0. The unsigned loop variable
    // keeps bytes from 0x80 up from turning negative.
    static void Script(const std::string& bytes) {
        for (unsigned char c : bytes) ScriptKey(c);
    }
    // Both columns are inclusive: Cells(5, 10, 16) takes 7 characters from string index 9.
    static std::string Cells(int y, int x1, int x2) {
        return ScreenRowText(y).substr(x1 - 1, x2 - x1 + 1);
    }
    // Copies the screen memory alone; the cursor position and TextAttr are not in it and need
    // checks of their own.
    static std::vector<uint8_t> Snapshot() {
        return std::vector<uint8_t>(Screen.Cells, Screen.Cells + ScreenBytes);
    }
    static bool SameScreen(const std::vector<uint8_t>& before) {
        return std::memcmp(Screen.Cells, before.data(), ScreenBytes) == 0;
    }
};

// The caller has already read the first byte, and a second is fetched just when that one is 0.
// Scan codes in the range of lower-case letters lose 32, so 0x69 (105) becomes 73 and 0x7A becomes
// 90, while the neighbours 0x60 and 0x7B stay as they are. For plain keys the script is empty, so
// a needless second read would throw.
TEST_F(DialogsTest, ReadKeyCodeClassifiesAndFoldsScanCodes) {
    struct Case {
        std::string script; // bytes after the first key
        uint8_t first;
        bool extended;
        uint8_t code;
    } cases[] = {
        {"", 'a', false, 'a'},   {"", 13, false, 13},     {"\x48", 0, true, 72},
        {"\x69", 0, true, 73},   {"\x7A", 0, true, 90},   {"\x0F", 0, true, 15},
        {"\x60", 0, true, 0x60}, {"\x7B", 0, true, 0x7B},
    };
    for (const Case& c : cases) {
        Script(c.script);
        KeyCode k = ReadKeyCode(c.first);
        EXPECT_EQ(k.Extended, c.extended) << int(c.first);
        EXPECT_EQ(k.Code, c.code) << int(c.first);
        EXPECT_EQ(ScriptRemaining(), 0);
    }
}

// The width limits typing, not the text passed in. In the last case ABCDEFG is over the width of
// 4, so x is ignored; three backspaces leave ABCD, which is still full, so y is ignored too; one
// more backspace makes room and z gives ABCZ.
TEST_F(DialogsTest, EditFieldCases) {
    const std::string shiftTab = "\0\x0F"s;
    const std::string up = "\0\x48"s;
    struct Case {
        const char* name;
        std::string initial;
        int width;
        bool upper;
        std::string keys;
        std::string result;
        std::string shown; // columns 10 .. 10 + width - 1 afterwards
        int left;          // script steps left unread
    } cases[] = {
        {"typing upper-cased", "", 6, true, "abc\r", "ABC", "ABC   ", 0},
        {"typing as typed", "", 6, false, "abC\r", "abC", "abC   ", 0},
        {"full field ignores more", "", 4, true, "abcdef\r", "ABCD", "ABCD", 0},
        {"backspace on empty", "", 4, false, "\b\bx\r", "x", "x   ", 0},
        {"backspace erases", "", 5, false, "abc\b\bd\r", "ad", "ad   ", 0},
        {"enter on empty", "", 4, false, "\r", "", "    ", 0},
        {"tab finishes", "", 4, false, "ab\tcd", "ab", "ab  ", 2},
        {"esc aborts", "", 4, false, "ab\x1b", AbortMarker, "ab  ", 0},
        {"shift-tab aborts", "", 4, false, "ab" + shiftTab, AbortMarker, "ab  ", 0},
        {"other extended keys ignored", "", 4, false, "a" + up + "b\r", "ab", "ab  ", 0},
        {"control characters kept", "", 3, false, "\x01\r", "\x01", "\x01  ", 0},
        {"pre-filled text kept", "AB", 5, true, "c\r", "ABC", "ABC  ", 0},
        {"pre-filled longer than width", "ABCDEFG", 4, true, "x\b\b\by\bz\r", "ABCZ", "ABCZ", 0},
    };
    for (const Case& c : cases) {
        Reset();
        Script(c.keys);
        // The field starts at the cursor, so column 10 here is the base of the column checks
        // below.
        GotoXY(10, 5);
        std::string text = c.initial;
        EditField(text, c.width, c.upper, 0, 7);
        // After an abort the text is replaced by AbortMarker, while the screen still shows what
        // was typed.
        EXPECT_EQ(text, c.result) << c.name;
        EXPECT_EQ(Cells(5, 10, 9 + c.width), c.shown) << c.name;
        EXPECT_EQ(ScriptRemaining(), c.left) << c.name;
        // Foreground 0 on background 7 is 0x70, and EditField leaves it as the current colour, so
        // a caller that goes on writing must set its own.
        EXPECT_EQ(TextAttr, 0x70) << c.name;
        for (int x = 10; x < 10 + c.width; x++) EXPECT_EQ(ScreenAttr(x, 5), 0x70) << c.name;
        EXPECT_EQ(ScreenAttr(9, 5), 0x1F) << c.name;
        // The first column past the field. A longer initial text widens the coloured area: 7
        // characters in a width of 4 colour columns 10 to 16, so 17 is the first untouched one.
        int end = 10 + std::max(c.width, static_cast<int>(c.initial.size()));
        EXPECT_EQ(ScreenAttr(end, 5), 0x1F) << c.name;
    }
}

TEST_F(DialogsTest, EditFieldShowsLongPrefilledTextWholeAndEndsAfterText) {
    GotoXY(10, 5);
    std::string text = "ABCDEFG";
    Script("\b"); // the script ends before Enter: the screen shows the field while editing
    EXPECT_THROW(EditField(text, 4, true, 0, 7), KeyScriptEnded);
    EXPECT_EQ(Cells(5, 10, 16), "ABCDEF ");
    EXPECT_EQ(WhereX(), 16);
    EXPECT_EQ(ScreenAttr(16, 5), 0x70); // the erased cell is written in the field colours
}

// 1 is yes, 0 is no, and 255 means the question was left with Esc or Q. Without allowEscape those
// two keys are skipped like other unknown ones, so Esc, q, Enter gives the default.
TEST_F(DialogsTest, YesNoAnswers) {
    const std::string ext = "\0\x4E"s; // extended 78: ignored even though it is 'N'
    struct Case {
        std::string keys;
        bool allowEscape;
        uint8_t yesDefault;
        uint8_t noDefault;
    } cases[] = {
        {"\r", true, 1, 0},        {"\r", false, 1, 0},      {"y", true, 1, 1},
        {"Y", false, 1, 1},        {"n", true, 0, 0},        {"N", false, 0, 0},
        {"\x1b", true, 255, 255},  {"q", true, 255, 255},    {"Q", true, 255, 255},
        {"\x1bq\r", false, 1, 0},  {"x7 \ta\r", true, 1, 0}, {ext + "y", true, 1, 1},
        {ext + "\r", false, 1, 0},
    };
    for (const Case& c : cases) {
        Script(c.keys);
        EXPECT_EQ(AskYesDefault(c.allowEscape), c.yesDefault) << c.keys << c.allowEscape;
        EXPECT_EQ(ScriptRemaining(), 0);
        // The first call used up the script, so the same keys are queued again for the other
        // default.
        Script(c.keys);
        EXPECT_EQ(AskNoDefault(c.allowEscape), c.noDefault) << c.keys << c.allowEscape;
        EXPECT_EQ(ScriptRemaining(), 0);
    }
}

// The box covers columns 18 to 61. Texts are centred by (81 - length) div 2, so the 11 characters
// of the footer start at 35. Its 0xCE is yellow on red with the top bit, the blink bit of text
// mode, set.
TEST_F(DialogsTest, StatusBoxOneLineNoWait) {
    ShowStatus("Working", StatusAfter::Continue);
    EXPECT_EQ(ScreenChar(18, 11), 0xDA);
    EXPECT_EQ(ScreenChar(61, 15), 0xD9);
    EXPECT_EQ(ScreenChar(18, 16), ' '); // five rows: 11-15
    EXPECT_EQ(ScreenAttr(18, 16), 0x1F);
    EXPECT_EQ(Cells(11, 37, 42), "Status");
    EXPECT_EQ(Cells(15, 35, 45), "Please Wait");
    EXPECT_EQ(ScreenAttr(35, 15), 0xCE);
    EXPECT_EQ(Cells(13, 37, 43), "Working"); // (81 - 7) div 2 = 37
    EXPECT_EQ(ScreenAttr(37, 13), 0x4F);
    EXPECT_EQ(Cells(14, 19, 60), std::string(42, ' '));
    EXPECT_EQ(ScreenAttr(20, 16), 0x08); // shadow
}

TEST_F(DialogsTest, StatusBoxTwoLinesWaitsForOneKeystroke) {
    Script("\0\x48z"s);
    // Byte 3 and two digits set the text colour and take up no column: 14 on red gives 0x4E, and
    // the 8 visible characters are centred at 36. The literal is split because a hex escape would
    // otherwise swallow the digits after it.
    ShowStatus("\x03"
               "14Line One",
               "Line Two", StatusAfter::WaitForKey);
    EXPECT_EQ(ScreenChar(18, 16), 0xC0); // six rows: 11-16
    EXPECT_EQ(Cells(16, 28, 52), "Press Any Key To Continue");
    EXPECT_EQ(Cells(13, 36, 43), "Line One");
    EXPECT_EQ(ScreenAttr(36, 13), 0x4E);
    EXPECT_EQ(Cells(14, 36, 43), "Line Two");
    EXPECT_EQ(ScriptRemaining(), 1); // the arrow key was swallowed whole
}

// The value is an index from 0 and is written when a choice is made, not while the bar moves. One
// snapshot serves all cases because each menu must put the screen back before it returns.
TEST_F(DialogsTest, ChoiceMenuDrawsAndWrapsAround) {
    std::vector<std::string> choices = {"OFF", "ON", "ReSpawn"};
    auto before = Snapshot();
    struct Case {
        std::string keys;
        int start;
        bool chosen;
        int result;
    } cases[] = {
        {"\r", 1, true, 1},
        {" ", 2, true, 2},
        {"\0\x48\r"s, 0, true, 2}, // Up on the first selects the last
        {"\0\x50\r"s, 2, true, 0}, // Down on the last selects the first
        {"\0\x50\0\x50\0\x48\r"s, 0, true, 1},
        {"\0\x50\x1b"s, 1, false, 1},     // Esc leaves the value
        {"x\0\x47\0\x20\r"s, 1, true, 1}, // other keys ignored, Alt-D runs the shell hook
        {"\r", 7, true, 0},               // out of range: starts on the first choice
        {"\x1b", 7, false, 7},            // ... and stays intact unless one is chosen
        {"\x1b", -1, false, -1},
    };
    for (const Case& c : cases) {
        Script(c.keys);
        int value = c.start;
        bool chosen = ChoiceMenu("Monsters", choices, 10, 16, 12, 5, value, true);
        EXPECT_EQ(chosen, c.chosen) << c.start;
        EXPECT_EQ(value, c.result) << c.start;
        EXPECT_TRUE(SameScreen(before));
        EXPECT_EQ(ScriptRemaining(), 0);
    }
}

TEST_F(DialogsTest, ChoiceMenuScreenWhileOpen) {
    Script("\0\x50"s);
    int value = 0;
    // 10 and 16 are the top and bottom rows of the box, 12 is the row of the first choice and 5
    // the background colour. The exception leaves the menu drawn with the bar on the second
    // choice.
    EXPECT_THROW(ChoiceMenu("Monsters", {"OFF", "ON", "ReSpawn"}, 10, 16, 12, 5, value, false),
                 KeyScriptEnded);
    EXPECT_EQ(ScreenChar(20, 10), 0xC9);
    EXPECT_EQ(ScreenChar(59, 16), 0xBC);
    EXPECT_EQ(ScreenAttr(20, 10), 0x5D);
    EXPECT_EQ(Cells(16, 25, 54), "[ <ENTER> Select, <ESC> Quit ]");
    EXPECT_EQ(Cells(12, 39, 41), "OFF");
    EXPECT_EQ(Cells(13, 39, 40), "ON");
    EXPECT_EQ(Cells(14, 37, 43), "ReSpawn");
    // The bar moved from row 12 to row 13; row 12 is back to black on magenta.
    EXPECT_EQ(ScreenAttr(27, 12), 0x50);
    EXPECT_EQ(ScreenAttr(53, 12), 0x50);
    EXPECT_EQ(ScreenAttr(26, 13), 0x5D); // cleared interior
    EXPECT_EQ(ScreenAttr(27, 13), 0x70);
    EXPECT_EQ(ScreenAttr(53, 13), 0x70);
    EXPECT_EQ(ScreenAttr(54, 13), 0x5D);
    EXPECT_EQ(ScreenAttr(39, 14), 0x50);
    EXPECT_EQ(ScreenAttr(60, 11), 0x08); // shadow
}

TEST_F(DialogsTest, ChoiceMenuOutOfRangeValueKeepsBarOnScreen) {
    int value = 9;
    EXPECT_THROW(ChoiceMenu("Monsters", {"OFF", "ON", "ReSpawn"}, 10, 16, 12, 5, value, false),
                 KeyScriptEnded);
    EXPECT_EQ(ScreenAttr(27, 12), 0x70);
    // Off the choice's text, a row the bar has not visited keeps the interior colour 0x5D; 0x50
    // appears there once the bar has moved off it, as on row 12 in the test above.
    EXPECT_EQ(ScreenAttr(27, 13), 0x5D);
    EXPECT_EQ(value, 9);
}

TEST_F(DialogsTest, SettingsScreenChangesAndRedraws) {
    int values[3] = {1, 2, 3};
    std::vector<int> changed;
    SettingsLayout layout{};
    layout.X1 = 10;
    layout.Y1 = 3;
    layout.X2 = 70;
    layout.Y2 = 23;
    layout.Fg = 13;
    layout.Bg = 5;
    layout.Title = "General";
    layout.Footer = SettingsFooter;
    layout.FirstRow = 5;
    layout.LabelColumn = 16;
    layout.ValueColumn = 50;
    layout.BarLeft = 49;
    layout.BarRight = 68;
    layout.Labels = {"\x03"
                     "15One\x03"
                     "13....",
                     "\x03"
                     "15Two\x03"
                     "13....",
                     "\x03"
                     "15Three\x03"
                     "13.."};
    // Both callbacks get the row as an index from 0 and share values, so the text drawn after a
    // change shows the new number.
    layout.ValueText = [&](int row) { return "Value " + std::to_string(values[row]); };
    layout.Change = [&](int row) {
        changed.push_back(row);
        values[row] += 10;
    };
    layout.AllowShell = true;
    int selected = 0;
    auto before = Snapshot();

    Script("\0\x48\r\0\x50\0\x50 "s); // Up wraps to row 3, Enter; Down twice to row 2, Space
    EXPECT_THROW(SettingsScreen(layout, selected), KeyScriptEnded);
    // Up from index 0 wraps to 2, where 3 becomes 13; two Downs pass 0 and reach 1, where 2
    // becomes 12.
    EXPECT_EQ(changed, (std::vector<int>{2, 1}));
    // The call ended by an exception, yet the caller's variable holds the new row, so it is kept
    // up to date while the screen is open.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(Cells(3, 35, 45), "[ General ]");
    EXPECT_EQ(Cells(23, 20, 60), "[ <\x18\x19> Move, <ENTER> Change, <ESC> Quit ]");
    EXPECT_EQ(Cells(5, 16, 22), "One....");
    EXPECT_EQ(ScreenAttr(16, 5), 0x5F);
    EXPECT_EQ(ScreenAttr(19, 5), 0x5D);
    EXPECT_EQ(Cells(5, 50, 56), "Value 1");
    EXPECT_EQ(Cells(6, 50, 57), "Value 12"); // redrawn after the change
    EXPECT_EQ(Cells(7, 50, 57), "Value 13");
    EXPECT_EQ(ScreenAttr(50, 5), 0x50);
    EXPECT_EQ(ScreenAttr(49, 6), 0x70); // bar on the selected row
    EXPECT_EQ(ScreenAttr(68, 6), 0x70);
    EXPECT_EQ(ScreenAttr(69, 6), 0x5D);
    EXPECT_EQ(ScreenAttr(49, 7), 0x50);

    // Esc leaves and restores the screen; the selected row is kept for the next call.
    RestoreScreen(0, true);
    // The exception skipped the screen's own clean-up, so the old cells are put back by hand to
    // give the comparison below a known start.
    std::memcpy(Screen.Cells, before.data(), ScreenBytes);
    Script("\x1b");
    SettingsScreen(layout, selected);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(SameScreen(before));
}

TEST_F(DialogsTest, SettingsScreenOtherKeyCanLeave) {
    SettingsLayout layout{};
    layout.X1 = 5;
    layout.Y1 = 9;
    layout.X2 = 75;
    layout.Y2 = 17;
    layout.Fg = 13;
    layout.Bg = 5;
    layout.FirstRow = 11;
    layout.LabelColumn = 10;
    layout.ValueColumn = 44;
    layout.BarLeft = 43;
    layout.BarRight = 73;
    layout.Labels = {"a", "b"};
    layout.ValueText = [](int) { return std::string("v"); };
    std::vector<int> seen;
    // Receives keys the screen does not handle itself, and its result decides whether to leave. K
    // returns false and the screen stays open; F10 returns true, which leaves x unread.
    layout.OtherKey = [&](const KeyCode& key, int row) {
        // Packs code and row into one number: K is 75, so on row 1 it gives 751.
        seen.push_back(key.Code * 10 + row);
        return key.Extended && key.Code == 68; // F10
    };
    int selected = 1;
    auto before = Snapshot();
    Script("k\0\x44x"s);
    SettingsScreen(layout, selected);
    EXPECT_EQ(seen, (std::vector<int>{'K' * 10 + 1, 681})); // keys arrive upper-cased
    EXPECT_EQ(ScriptRemaining(), 1);
    EXPECT_TRUE(SameScreen(before));
}

TEST_F(DialogsTest, EditSettingBoxLayoutAndField) {
    // The checks of the open box sit in the accept callback, which runs after Enter but before the
    // screen is restored; once the call returns there is nothing left to look at.
    auto before = Snapshot();
    bool accepted = false;
    Script("c:\\wads\r");
    // Name of 8 characters, width 30: the field starts at column 8 div 2 + 30 = 34.
    std::string result =
        EditSettingBox("WAD Path", "", 30, true, 11, 3, 5, 75, 29, [&](const std::string& text) {
            accepted = true;
            EXPECT_EQ(text, "C:\\WADS");
            EXPECT_EQ(Cells(12, 17, 39), "  Old WAD Path:  <NONE>");
            EXPECT_EQ(ScreenAttr(19, 12), 0x3F);
            EXPECT_EQ(ScreenAttr(34, 12), 0x30);
            EXPECT_EQ(Cells(13, 17, 33), "  New WAD Path:  ");
            EXPECT_EQ(Cells(13, 34, 40), "C:\\WADS");
            EXPECT_EQ(ScreenAttr(34, 13), 0x70);
            EXPECT_EQ(ScreenAttr(62, 13), 0x70); // 29 wide
            EXPECT_EQ(ScreenAttr(63, 13), 0x30);
            EXPECT_EQ(Cells(10, 35, 46), "[ WAD Path ]");
            EXPECT_EQ(Cells(15, 33, 47), "[ <ESC> Abort ]");
            EXPECT_EQ(ScreenAttr(5, 10), 0x3B);
        });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(result, "C:\\WADS");
    EXPECT_TRUE(SameScreen(before));
    EXPECT_TRUE(CursorHidden());
}

// The expected columns all fit name length div 2 plus (90 - width) div 2. For Date Separator that
// is 7 + 44 = 51, for DOOM Parameters 7 + 25 = 32. The field width plays no part in it.
TEST_F(DialogsTest, EditSettingBoxCursorColumns) {
    struct Case {
        std::string name;
        std::string old;
        int width, field;
        int column;
    } cases[] = {
        {"New WAD Group", "  1", 6, 3, 48}, // edit box A of the General screen
        {"Screen Blanker Time", "  5", 6, 3, 51},
        {"Dialing Prefix", "", 10, 10, 47},
        {"PKZIP", "PKZIP", 30, 30, 32}, // 5 div 2 + 30
        {"Text Viewer", "", 30, 30, 35},
        {"DOOM Parameters", "", 40, 40, 32}, // 15 div 2 + 25
        {"Date Separator", "/", 1, 1, 51},   // edit box B
    };
    for (const Case& c : cases) {
        int column = 0;
        Script("1\r");
        EditSettingBox(c.name, c.old, c.width, true, 11, 3, 15, 65, c.field,
                       [&](const std::string&) {
                           // Looks for the typed 1 on the row of the new value. Row 12 is left out
                           // because an old value there may hold a 1 as well; 0 would mean it was
                           // not found.
                           for (int x = 1; x <= 80; x++)
                               if (ScreenChar(x, 13) == '1') column = x;
                       });
        EXPECT_EQ(column, c.column) << c.name;
    }
}

// On Esc the marker is returned in place of the typed 12, and the callback must not run, or a
// caller would store an abandoned value.
TEST_F(DialogsTest, EditSettingBoxAbortSkipsAccept) {
    bool accepted = false;
    Script("12\x1b");
    std::string r = EditSettingBox("New WAD Group", "  1", 6, true, 11, 3, 15, 65, 3,
                                   [&](const std::string&) { accepted = true; });
    EXPECT_EQ(r, AbortMarker);
    EXPECT_FALSE(accepted);
}

TEST_F(DialogsTest, EditSettingBoxShowsCursorOnlyWhileTyping) {
    // Hidden first, so that a visible cursor afterwards can only come from the box, which had no
    // chance to hide it again before the exception.
    CursorOff();
    Script("1");
    EXPECT_THROW(EditSettingBox("Date Separator", "/", 1, true, 11, 3, 25, 55), KeyScriptEnded);
    EXPECT_FALSE(CursorHidden());
    EXPECT_EQ(ScreenChar(51, 13), '1');
    EXPECT_EQ(ScreenChar(51, 12), '/');
}

TEST_F(DialogsTest, EditBoxWithOwnTexts) {
    Script("45\r");
    std::string seen;
    // The Time Limit box: old value right-aligned in 11, a unit after the field.
    EditBox("Time Limit", "  5 Minutes", "    Minutes", 3, true, 13, 5, 20, 60,
            [&](const std::string&) { seen = ScreenRowText(13); });
    // The 3-wide field lies over the first three of the four blanks before the unit, so 45 is
    // followed by one field cell and one blank.
    EXPECT_EQ(seen.substr(24, 30), "  New Time Limit:  45  Minutes");
    EXPECT_EQ(seen.substr(43, 2), "45"); // cursor column 44
}

// The first flag picks the answer Enter gives, the second lets Esc leave. In the third call Esc is
// not allowed, so it is skipped and Enter answers yes.
TEST_F(DialogsTest, QuestionBox) {
    auto before = Snapshot();
    Script("\r");
    EXPECT_EQ(AskQuestion("Exit Tarnwick",
                          "\x03"
                          "15Are You Sure?",
                          true, true, 25, 54),
              1);
    EXPECT_TRUE(SameScreen(before));
    Script("\r");
    EXPECT_EQ(AskQuestion("Reset",
                          "\x03"
                          "15Reset?",
                          false, true),
              0);
    Script("\x1b\r");
    EXPECT_EQ(AskQuestion("Restore WAD",
                          "\x03"
                          "15Restore?",
                          true, false, 20, 59),
              1);

    // With no keys queued the box is drawn and the first read throws, leaving it on screen for the
    // checks below.
    Script("");
    EXPECT_THROW(AskQuestion("Pack DataBase",
                             "\x03"
                             "15Remove WADs Marked For Deletion?",
                             false, true, 20, 59),
                 KeyScriptEnded);
    EXPECT_EQ(ScreenChar(20, 12), 0xDA);
    EXPECT_EQ(ScreenAttr(20, 12), 0x2A);
    // The brackets mark the answer Enter gives, here No.
    EXPECT_EQ(Cells(14, 34, 45), "[ Y or [N] ]");
    EXPECT_EQ(Cells(13, 24, 55), "Remove WADs Marked For Deletion?");
    EXPECT_EQ(ScreenAttr(24, 13), 0x2F);
}

} // namespace
