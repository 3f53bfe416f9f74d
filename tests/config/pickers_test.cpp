// The option pickers: geometry, colours, choices and the stored values, checked on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/pickers.h"
#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "platform/headless.h"
#include "support/screencells.h"
#include "support/testenv.h"
#include "ui/textwindow.h"

namespace {

// One member of the picker family: how to run it, its setting and what it must show.
struct PickerCase {
    // Labels the case in SCOPED_TRACE, so a failure inside the shared loops tells which picker it
    // came from.
    const char* Name;
    std::function<void()> Run;
    std::function<int()> Get;
    // Writes the setting directly, without the picker, so a test can choose where the bar starts.
    std::function<void(int)> Set;
    std::string Title;
    // Screen rows counted from 1. The first choice sits two rows below the top border, and one
    // blank row separates the last choice from the bottom one: three choices from row 12 end at
    // 14, with the border at 16.
    int Top, Bottom, FirstRow;
    uint8_t Bg;
    std::vector<std::string> Choices;
    std::vector<int> Values; // value stored by each choice, in order
};

// These variables live at file scope because the stored callbacks keep references to them after
// PickerCases returns.
uint8_t SkillSetting = 3;
uint8_t OnOffSetting = 0;
std::string DemoName;

std::vector<PickerCase> PickerCases() {
    // Builds the getter and setter over one byte. Both capture the setting by reference, so the
    // variable passed in must outlive the returned cases; a local would leave them dangling.
    auto byteSetting = [](uint8_t& v) {
        return std::make_pair(std::function<int()>([&v] { return v; }),
                              std::function<void(int)>([&v](int x) { v = uint8_t(x); }));
    };
    std::vector<PickerCase> cases;
    auto add = [&](const char* name, std::function<void()> run, uint8_t& setting, std::string title,
                   int top, int bottom, int first, uint8_t bg, std::vector<std::string> choices,
                   std::vector<int> values) {
        auto [get, set] = byteSetting(setting);
        cases.push_back({name, run, get, set, title, top, bottom, first, bg, choices, values});
    };
    add("Monsters", ChooseMonsters, Config.Monsters, "Monsters", 10, 16, 12, 5,
        {"OFF", "ON", "ReSpawn"}, {0, 1, 2});
    add("DateFormat", ChooseDateFormat, Config.DateFormat, "Date Format", 10, 16, 12, 3,
        {"MM-DD-YY", "DD-MM-YY", "YY-MM-DD"}, {0, 1, 2});
    // The two on/off cases share one variable and differ in title and background, which shows that
    // both are taken from the arguments.
    add("OnOffCyan", [] { ChooseOnOff(3, "\"Sticky\" Cursor", OnOffSetting); }, OnOffSetting,
        "\"Sticky\" Cursor", 10, 15, 12, 3, {"OFF", "ON"}, {0, 1});
    add("OnOffMagenta", [] { ChooseOnOff(5, "Sound", OnOffSetting); }, OnOffSetting, "Sound", 10,
        15, 12, 5, {"OFF", "ON"}, {0, 1});
    add("SortOrder", ChooseSortOrder, Config.SortOrder, "Sort Order", 10, 15, 12, 3,
        {"Ascending", "Descending"}, {0, 1});
    add("ScreenMode", ChooseScreenMode, Config.VgaMode, "Screen Mode", 10, 15, 12, 3,
        {"25 Lines", "50 Lines"}, {0, 1});
    add("TimeFormat", ChooseTimeFormat, Config.TimeFormat, "Time Format", 10, 15, 12, 3,
        {"12 Hour", "24 Hour"}, {0, 1});
    add("CleanUp", ChooseCleanUp, Config.CleanType, "Clean-Up Mode", 10, 16, 12, 3,
        {"After Every Play", "When Exiting TW", "<NONE>"}, {0, 1, 2});
    // Storing <NONE> here also empties DemoName, so a test that needs the name must set it first.
    add("DemoMode", [] { ChooseDemoMode(DemoName); }, DemoMode, "DEMO Mode", 10, 16, 12, 5,
        {"<NONE>", "Record", "PlayBack"}, {0, 1, 2});
    add("PlayType", ChoosePlayType, Config.PlayType, "Play Type", 10, 16, 12, 5,
        {"Cooperative", "DeathMatch 1.0", "DeathMatch 2.0"}, {0, 1, 2});
    add("CallType", ChooseCallType, Config.CallType, "Call Type", 10, 16, 12, 5,
        {"Wait For Call", "Make Call", "Already Connected"}, {0, 1, 2});
    // The stored value is the number of players, not the row index, so the list starts at 2.
    add("Players", ChoosePlayers, Config.NumPlayers, "Number Of Players", 10, 16, 12, 5,
        {"2 Players", "3 Players", "4 Players"}, {2, 3, 4});
    add("ComPort", ChooseComPort, Config.ComPort, "COM Port", 9, 16, 11, 5,
        {"COM1", "COM2", "COM3", "COM4"}, {1, 2, 3, 4});
    add("Node", ChooseNode, Config.TCPNodeNum, "Your Node Number", 9, 16, 11, 5,
        {"Node #1", "Node #2", "Node #3", "Node #4"}, {1, 2, 3, 4});
    // The leading space of the last label counts when it is centred: 15 characters start at column
    // 33, and the first visible one is at 34.
    add("GameType", ChooseGameType, Config.GameType, "Game Type", 9, 17, 11, 5,
        {"Normal", "IPX Network", "Modem", "Serial Link", " TCP/IP Network"}, {0, 1, 2, 3, 4});
    add("SkillMagenta", [] { ChooseSkill(SkillSetting, 5); }, SkillSetting, "Skill Level", 9, 17,
        11, 5,
        {"I'm Too Young To Die", "Hey, Not Too Rough", "Hurt Me Plenty", "Ultra-Violence",
         "Nightmare!"},
        {1, 2, 3, 4, 5});
    add("SkillBlue", [] { ChooseSkill(SkillSetting, 1); }, SkillSetting, "Skill Level", 9, 17, 11,
        1,
        {"I'm Too Young To Die", "Hey, Not Too Rough", "Hurt Me Plenty", "Ultra-Violence",
         "Nightmare!"},
        {1, 2, 3, 4, 5});
    const char* titles[3] = {"1st Sort Field", "2nd Sort Field", "3rd Sort Field"};
    for (int k = 1; k <= 3; k++) {
        // The lambdas copy k, since the loop variable is gone by the time they run. They index
        // SortFields directly, so the string must already hold at least k characters.
        cases.push_back({titles[k - 1],
                         [k] { ChooseSortField(k); },
                         [k] { return int(Config.SortFields[k - 1]); },
                         [k](int v) { Config.SortFields[k - 1] = char(v); },
                         titles[k - 1],
                         5,
                         21,
                         7,
                         3,
                         {"FileName", "Description", "Group", "Rating", "Last Play", "Elapsed Time",
                          "Times Played", "Size", "Tagged Flag", "Deleted Flag", "Episode/Mission",
                          "Path", "<NONE>"},
                         {'F', 'D', 'G', 'R', 'L', 'E', 'T', 'S', '1', '2', '3', '4', ' '}});
    }
    return cases;
}

class PickersTest : public GameDirTest {
  protected:
    // The defaults are loaded before the individual overrides, which would otherwise be lost. The
    // '-' separator matches the expected date labels, three sort characters give each sort field
    // case a position to index, and a non-empty demo name makes its clearing visible.
    void SetUp() override {
        GameDirTest::SetUp();
        GameMode = 1;
        SetConfigDefaults();
        Config.DateSep = '-';
        Config.SortFields = "FDG";
        DemoName = "OLDDEMO";
    }
    // Runs the picker until the key script is used up and leaves its screen showing.
    static void RunUntilKeysEnd(const PickerCase& c) { EXPECT_THROW(c.Run(), KeyScriptEnded); }
};

TEST_F(PickersTest, EveryPickerShowsItsFrameChoicesAndBarOnTheCurrentValue) {
    for (const PickerCase& c : PickerCases()) {
        SCOPED_TRACE(c.Name);
        // The previous picker was left through an exception with its screen still showing, so the
        // text mode is set again for the next one.
        SetTextMode(false);
        int count = static_cast<int>(c.Choices.size());
        c.Set(c.Values[1]); // the bar starts on the row of the value: the second row
        // With no keys scripted, the picker draws itself and ends at its first key request.
        SetKeyScript({});
        RunUntilKeysEnd(c);

        // The foreground is the background number plus 8: background 5 gives Attr(13, 5).
        uint8_t frame = Attr(c.Bg + 8, c.Bg);
        EXPECT_EQ(ScreenChar(20, c.Top), 0xC9);
        EXPECT_EQ(ScreenChar(59, c.Bottom), 0xBC);
        EXPECT_EQ(ScreenAttr(20, c.Top), frame);
        EXPECT_EQ(ScreenAttr(59, c.Bottom), frame);
        EXPECT_EQ(ScreenChar(60, c.Top + 1), ' ');
        EXPECT_EQ(ScreenAttr(60, c.Top + 1), 0x08); // shadow
        std::string top = ScreenRowText(c.Top);
        EXPECT_NE(top.find("[ " + c.Title + " ]"), std::string::npos) << top;
        EXPECT_NE(ScreenRowText(c.Bottom).find("[ <ENTER> Select, <ESC> Quit ]"),
                  std::string::npos);
        for (int i = 0; i < count; i++) {
            int row = c.FirstRow + i;
            // Centres the label on 80 columns, rounding to the left: "Normal" has 6 characters, so
            // (81 - 6) / 2 gives 37. Columns count from 1 but string positions from 0, hence the
            // column - 1 below.
            int column = (81 - static_cast<int>(c.Choices[i].size())) / 2;
            EXPECT_EQ(ScreenRowText(row).substr(column - 1, c.Choices[i].size()), c.Choices[i])
                << row;
            uint8_t text = i == 1 ? 0x70 : Attr(0, c.Bg);
            // The colour is checked on a visible character, so a label's leading space is skipped.
            int firstVisible = c.Choices[i][0] == ' ' ? column + 1 : column;
            EXPECT_EQ(ScreenAttr(firstVisible, row), text) << row;
            // The bar spans columns 27-53; elsewhere the interior keeps the frame colours.
            uint8_t barEnds = i == 1 ? 0x70 : frame;
            // The longest label, 20 characters, covers columns 30 to 49, so columns 27 and 53 show
            // the bar or the bare interior and never label text.
            EXPECT_EQ(ScreenAttr(27, row), barEnds) << row;
            EXPECT_EQ(ScreenAttr(53, row), barEnds) << row;
            EXPECT_EQ(ScreenAttr(26, row), frame) << row;
        }
        // Nothing below the last choice but the cleared interior.
        if (c.FirstRow + count < c.Bottom) {
            // Position 20 with length 38 is columns 21 to 58, the interior between the borders at
            // 20 and 59.
            EXPECT_EQ(ScreenRowText(c.FirstRow + count).substr(20, 38), std::string(38, ' '));
        }
    }
}

TEST_F(PickersTest, SelectionStoresTheChosenValueAndEscKeepsTheOld) {
    // Taken before the loop as a baseline, so the check does not depend on the count being zero.
    int savedScreens = SavedScreenCount();
    for (const PickerCase& c : PickerCases()) {
        SCOPED_TRACE(c.Name);
        int count = static_cast<int>(c.Choices.size());
        // Up from the second choice, then Enter: the first value.
        c.Set(c.Values[1]);
        SetKeyScript({});
        ScriptExtended(72);
        ScriptKey(13);
        c.Run();
        EXPECT_EQ(c.Get(), c.Values[0]);
        // Down wraps from the last choice to the first; Space selects too.
        c.Set(c.Values[count - 1]);
        ScriptExtended(80);
        ScriptKey(' ');
        c.Run();
        EXPECT_EQ(c.Get(), c.Values[0]);
        // Up wraps from the first choice to the last.
        ScriptExtended(72);
        ScriptKey(13);
        c.Run();
        EXPECT_EQ(c.Get(), c.Values[count - 1]);
        // Esc after moving leaves the value.
        c.Set(c.Values[1]);
        // In a two-choice picker this Down wraps to the first row, so the bar still leaves the
        // stored value before Esc.
        ScriptExtended(80);
        ScriptKey(27);
        ScriptPause(1);
        c.Run();
        EXPECT_EQ(c.Get(), c.Values[1]);
        EXPECT_EQ(ScriptRemaining(), 1); // the pause after Esc was not needed by the picker
        // Drops the unused pause so that it does not run into the next picker's keys.
        SetKeyScript({});
        EXPECT_EQ(SavedScreenCount(), savedScreens); // every screen it saved is released
    }
}

TEST_F(PickersTest, ValueOutsideTheChoicesPutsTheBarOnTheFirstAndStaysOnEsc) {
    // The choices store 0 to 4, so 9 matches no row.
    Config.GameType = 9;
    EXPECT_THROW(ChooseGameType(), KeyScriptEnded);
    EXPECT_EQ(ScreenAttr(27, 11), 0x70);
    // The second row was never under the bar, so its end still has the frame colours.
    EXPECT_EQ(ScreenAttr(27, 12), Attr(13, 5));
    SetTextMode(false);
    ScriptKey(27);
    ChooseGameType();
    EXPECT_EQ(Config.GameType, 9);
    // The setting is still 9, so the bar starts on the first row again and one Down reaches value
    // 1.
    ScriptExtended(80);
    ScriptKey(13);
    ChooseGameType();
    EXPECT_EQ(Config.GameType, 1);
    // A bar that moves away leaves its row black on the picker's background.
    SetTextMode(false);
    // The value is now 1, so the bar starts on row 12 and moves to 13. The row it leaves is
    // repainted at both ends with Attr(0, 5), unlike an unvisited row, which keeps Attr(13, 5).
    ScriptExtended(80);
    EXPECT_THROW(ChooseGameType(), KeyScriptEnded);
    EXPECT_EQ(ScreenAttr(27, 12), Attr(0, 5));
    EXPECT_EQ(ScreenAttr(53, 12), Attr(0, 5));
    EXPECT_EQ(ScreenAttr(27, 13), 0x70);
}

TEST_F(PickersTest, DemoModeNoneClearsTheDemoFileName) {
    DemoMode = 2;
    ScriptKey(27); // Esc: both stay
    ChooseDemoMode(DemoName);
    EXPECT_EQ(DemoMode, 2);
    EXPECT_EQ(DemoName, "OLDDEMO");
    ScriptExtended(72); // PlayBack -> Record: the name stays
    ScriptKey(13);
    ChooseDemoMode(DemoName);
    EXPECT_EQ(DemoMode, 1);
    EXPECT_EQ(DemoName, "OLDDEMO");
    // Starts from Record, stored by the previous run, so one Up reaches <NONE>.
    ScriptExtended(72);
    ScriptKey(13);
    ChooseDemoMode(DemoName);
    EXPECT_EQ(DemoMode, 0);
    EXPECT_EQ(DemoName, "");
}

TEST_F(PickersTest, SortFieldNamesTheLevelChoiceByModeAndFillsShortSortFields) {
    GameMode = 2;
    Config.SortFields = "F";
    EXPECT_THROW(ChooseSortField(3), KeyScriptEnded);
    // Row 17 holds the eleventh choice, which reads "Episode/Mission" in game mode 1. "Level" has
    // 5 characters and starts at column 38, string position 37.
    EXPECT_EQ(ScreenRowText(17).substr(37, 5), "Level");
    EXPECT_EQ(ScreenAttr(27, 19), 0x70); // the missing character counts as blank: "<NONE>"
    SetTextMode(false);
    // Two steps up from <NONE> on row 19 reach row 17, whose stored character is '3'.
    ScriptExtended(72);
    ScriptExtended(72);
    ScriptKey(13); // "Level"
    ChooseSortField(3);
    // The string grew from one character to three: the untouched second position was filled with a
    // blank and the third took the choice.
    EXPECT_EQ(Config.SortFields, "F 3");
}

} // namespace
