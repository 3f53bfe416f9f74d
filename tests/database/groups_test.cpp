// Group functions, tagged WAD functions, clearing tags and the highlight settings.
#include "database/groups.h"

#include "core/configrecord.h"
#include "database/dbcommandtest.h"

namespace {

using namespace std::string_literals;

// An extended key arrives as a zero byte and its scan code; P and H are the codes 80 and 72 of
// Down and Up. The s suffix keeps the zero inside the string, where a plain literal would end and
// give an empty one. The case tables are built from these constants, which must stay above them
// because initialization follows the order of definition.
const std::string Dn = "\0P"s, Upk = "\0H"s, Esc = "\x1B";

// The fields the set commands change, for one WAD.
struct WadState {
    uint8_t Group, Tagged, Deleted;
    uint16_t TimesPlayed;
    bool operator==(const WadState&) const = default;
};

// The casts matter because uint8_t streams as a character: group 7 would print as a control
// character.
std::ostream& operator<<(std::ostream& o, const WadState& s) {
    return o << "{group " << int(s.Group) << ", tagged " << int(s.Tagged) << ", deleted "
             << int(s.Deleted) << ", played " << s.TimesPlayed << "}";
}

// The members are filled by position, so this order must follow the declaration of WadState.
WadState StateOf(const WadRecord& r) {
    return {r.Group, r.Tagged, r.Deleted, r.TimesPlayed};
}

// Index k joins this list with StartStates. The names are in alphabetical order and no command
// tested here changes a name, so under sort field F the WADs keep slots 2 to 5.
const char* const SetNames[4] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
// ALPHA and BRAVO are in group 7, CHARLIE in 3, DELTA in 9; BRAVO and DELTA are tagged.
const WadState StartStates[4] = {{7, 0, 0, 5}, {7, 1, 0, 2}, {3, 0, 1, 4}, {9, 1, 0, 1}};

class SetCommandTest : public DbCommandTest {
  protected:
    void SetUp() override {
        DbCommandTest::SetUp();
        Config.SortFields = "F  ";
        std::vector<WadRecord> wads;
        for (int k = 0; k < 4; k++) {
            WadRecord r = Wad(SetNames[k], StartStates[k].Group);
            r.Tagged = StartStates[k].Tagged;
            r.Deleted = StartStates[k].Deleted;
            r.TimesPlayed = StartStates[k].TimesPlayed;
            r.LastPlay = StartStates[k].TimesPlayed ? 0x1E210000 : 0;
            r.ElapsedTime = 60 * StartStates[k].TimesPlayed;
            wads.push_back(r);
        }
        Store(wads);
    }
    // Runs a command with the keys; it must end with every key used.
    static void Run(void (*command)(), const std::string& keys) {
        Keys(keys);
        // A failed ASSERT leaves just this helper, which must return void for it; the calling test
        // carries on with its own checks.
        ASSERT_NO_THROW(command());
        EXPECT_EQ(ScriptRemaining(), 0);
    }
    // The table and the file both hold the expected states; slot 1 is untouched.
    void ExpectStates(const std::vector<WadState>& expected) {
        // Slot 1 holds another WAD, so name k is in slot k + 2. The file is searched by name, and
        // both copies are compared so that a change made in the table but not saved is noticed.
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(SetNames[k]);
            EXPECT_EQ(StateOf(WadTable[k + 2]), expected[k]);
            EXPECT_EQ(StateOf(FileRecord(SetNames[k])), expected[k]);
        }
        EXPECT_EQ(StateOf(WadTable[1]), (WadState{0, 0, 0, 0}));
    }
};

struct SetCase {
    const char* Name;
    std::string Keys;
    std::vector<WadState> Expected;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<WadState> Unchanged(StartStates, StartStates + 4);

// Keys of the group functions menu: the bar starts on "Reset Statistics"; refused entries
// bring the menu back, which Esc then leaves.
const SetCase GroupCases[] = {
    {"ResetStatistics", "\r7\r", {{7, 0, 0, 0}, {7, 1, 0, 0}, {3, 0, 1, 4}, {9, 1, 0, 1}}},
    {"ResetStatisticsEmptyGroupStillEnds", "\r8\r", Unchanged},
    {"ResetStatisticsGroup251BackToMenu", "\r251\r" + Esc, Unchanged},
    {"ResetStatisticsEscBackToMenu", "\r" + Esc + Esc, Unchanged},
    {"ChangeGroup", Dn + "\r7\r5\r", {{5, 0, 0, 5}, {5, 1, 0, 2}, {3, 0, 1, 4}, {9, 1, 0, 1}}},
    {"ChangeIntoUsedGroupYes",
     Dn + "\r7\r3\rY",
     {{3, 0, 0, 5}, {3, 1, 0, 2}, {3, 0, 1, 4}, {9, 1, 0, 1}}},
    {"ChangeIntoUsedGroupEnter",
     Dn + "\r7\r9\r\r",
     {{9, 0, 0, 5}, {9, 1, 0, 2}, {3, 0, 1, 4}, {9, 1, 0, 1}}},
    {"ChangeIntoUsedGroupNo", Dn + "\r7\r3\rN" + Esc, Unchanged},
    {"ChangeIntoUsedGroupEsc", Dn + "\r7\r3\r" + Esc + Esc, Unchanged},
    {"ChangeToSameGroup", Dn + "\r7\r7\rk" + Esc, Unchanged},
    {"ChangeToGroupZero", Dn + "\r7\r0\rk" + Esc, Unchanged},
    {"ChangeToGroup251", Dn + "\r7\r251\rk" + Esc, Unchanged},
    {"ChangeFromGroup251", Dn + "\r251\r" + Esc, Unchanged},
    {"ChangeThenRetry",
     Dn + "\r7\r7\rk\r3\r1\r",
     {{7, 0, 0, 5}, {7, 1, 0, 2}, {1, 0, 1, 4}, {9, 1, 0, 1}}},
    {"ToggleTagged", Dn + Dn + "\r7\r", {{7, 1, 0, 5}, {7, 0, 0, 2}, {3, 0, 1, 4}, {9, 1, 0, 1}}},
    {"ToggleDeletion", Upk + "\r3\r", {{7, 0, 0, 5}, {7, 1, 0, 2}, {3, 0, 0, 4}, {9, 1, 0, 1}}},
    {"ToggleDeletionSpace",
     Dn + Dn + Dn + " 7\r",
     {{7, 0, 1, 5}, {7, 1, 1, 2}, {3, 0, 1, 4}, {9, 1, 0, 1}}},
    {"EscLeavesMenu", Esc, Unchanged},
};

class GroupFunctionCases : public SetCommandTest, public ::testing::WithParamInterface<SetCase> {};

// The menu rows are reset, change group, toggle tags and toggle deletion. In ChangeThenRetry, Down
// and Enter pick the second row, 7 to 7 is refused and k dismisses the message. The menu returns
// with the bar still on that row, so Enter, 3 and 1 move CHARLIE to group 1. Moving into a group
// in use asks first, and there Enter means yes.
TEST_P(GroupFunctionCases, ChangeEveryWadOfTheGroup) {
    Run(GroupFunctions, GetParam().Keys);
    // The toggles flip each WAD by itself: in ToggleTagged, ALPHA goes from 0 to 1 while BRAVO, in
    // the same group, goes from 1 to 0.
    ExpectStates(GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupFunctionCases, ::testing::ValuesIn(GroupCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Keys of the tagged functions menu; every choice that did its work ends with the Clear Tags
// question.
const SetCase TaggedCases[] = {
    {"ResetStatisticsThenClearTags",
     "\rY",
     {{7, 0, 0, 5}, {7, 0, 0, 0}, {3, 0, 1, 4}, {9, 0, 0, 0}}},
    {"ResetStatisticsKeepTags", "\rN", {{7, 0, 0, 5}, {7, 1, 0, 0}, {3, 0, 1, 4}, {9, 1, 0, 0}}},
    {"ChangeGroup", Dn + "\r5\rY", {{7, 0, 0, 5}, {5, 0, 0, 2}, {3, 0, 1, 4}, {5, 0, 0, 1}}},
    {"ChangeIntoUsedGroupYes",
     Dn + "\r3\rYY",
     {{7, 0, 0, 5}, {3, 0, 0, 2}, {3, 0, 1, 4}, {3, 0, 0, 1}}},
    {"ChangeIntoUsedGroupNo", Dn + "\r3\rN" + Esc, Unchanged},
    {"ChangeToInvalidGroup", Dn + "\r251\rk" + Esc, Unchanged},
    {"ChangeEscInPrompt", Dn + "\r" + Esc + "k" + Esc, Unchanged},
    {"ToggleDeletion", Dn + Dn + "\rY", {{7, 0, 0, 5}, {7, 0, 1, 2}, {3, 0, 1, 4}, {9, 0, 1, 1}}},
    {"ClearTags", Upk + "\r\r", {{7, 0, 0, 5}, {7, 0, 0, 2}, {3, 0, 1, 4}, {9, 0, 0, 1}}},
    {"ClearTagsNo", Dn + Dn + Dn + "\rN", Unchanged},
    {"EscLeavesMenu", Esc, Unchanged},
};

class TaggedFunctionCases : public SetCommandTest, public ::testing::WithParamInterface<SetCase> {};

// BRAVO and DELTA are the tagged pair. In ChangeIntoUsedGroupYes the first Y agrees to join
// CHARLIE in group 3 and the second clears the tags. A No to the tags question keeps the work
// already done, as ResetStatisticsKeepTags shows. ChangeEscInPrompt needs its k because Esc makes
// the prompt return 0, which is reported as an invalid group.
TEST_P(TaggedFunctionCases, ChangeEveryTaggedWad) {
    Run(TaggedWadFunctions, GetParam().Keys);
    ExpectStates(GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaggedFunctionCases, ::testing::ValuesIn(TaggedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SetCommandTest, MessagesAndQuestionsOnScreen) {
    const struct {
        void (*Command)();
        std::string Keys;
        int Row;
        std::string Text;
    } cases[] = {
        {GroupFunctions, Dn + "\r7\r7\r", 13, "New & Old Groups Can't Be The Same"},
        {GroupFunctions, Dn + "\r7\r0\r", 13, "Invalid Group"},
        {GroupFunctions, Dn + "\r7\r3\r", 13,
         "There Are Already WADs In That Group.  Move Anyway?"},
        {TaggedWadFunctions, Dn + "\r300\r", 13, "Invalid Group"},
        {TaggedWadFunctions, "\r", 13, "Clear All Tags?"},
        {GroupFunctions, "", 12, "Reset Statistics"},
        {GroupFunctions, "", 15, "Toggle Deletion Flag"},
        {TaggedWadFunctions, "", 15, "Clear Tags"},
        {TaggedWadFunctions, "", 10, "Tagged WAD Functions"},
    };
    // The WADs are stored once for all the cases. The "Clear All Tags?" case resets the statistics
    // of the tagged WADs but stops before the answer, so the cases after it still find tags.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        SetKeyScript({});
        Keys(c.Keys);
        EXPECT_THROW(c.Command(), KeyScriptEnded);
        EXPECT_NE(ScreenRowText(c.Row).find(c.Text), std::string::npos);
    }
}

TEST_F(SetCommandTest, NothingTaggedSaysSo) {
    Store({Wad("ALPHA")});
    // With nothing tagged the menu does not come up. The message waits for one key and the
    // function then returns, which the second run with k shows.
    EXPECT_THROW(TaggedWadFunctions(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("No Tagged WADs"), std::string::npos);
    SetKeyScript({});
    Run(TaggedWadFunctions, "k");
}

TEST_F(SetCommandTest, ClearTagsUntagsEveryWad) {
    Run(ClearTags, "Y");
    EXPECT_EQ(FileRecord("BRAVO").Tagged, 0);
    EXPECT_EQ(FileRecord("DELTA").Tagged, 0);
    EXPECT_EQ(CountTagged(), 0);
}

// The prompt reads 1 to 250; anything else, Esc included, is 0.
TEST_F(SetCommandTest, GroupNumberPromptReadsOneTo250) {
    // The field takes three characters, so 1234 gives 123 and the 4 is read but dropped. Letters
    // add nothing: 12X gives 12 and AB gives 0. Esc discards what was typed, so 9 and Esc give 0
    // too. As 0 is outside the range, a caller can take it to mean that no valid group was
    // entered.
    const struct {
        std::string Keys;
        uint8_t Group;
    } cases[] = {{"7\r", 7},    {"250\r", 250},  {"1\r", 1},    {"251\r", 0},
                 {"255\r", 0},  {"0\r", 0},      {"\r", 0},     {"AB\r", 0},
                 {"12X\r", 12}, {"1234\r", 123}, {"9" + Esc, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        Keys(c.Keys);
        EXPECT_EQ(GroupNumberPrompt(" ", "Test"), c.Group);
        EXPECT_EQ(ScriptRemaining(), 0);
    }
}

TEST_F(SetCommandTest, GroupNumberPromptLayout) {
    const struct {
        std::string Label;
        std::string Line;
        // Old and New make the label four characters longer, yet the field moves just two columns,
        // from 49 to 51, as it does in a centred line.
        int FieldColumn;
    } cases[] = {{" ", "Enter Group Number:", 49},
                 {" Old ", "Enter Old Group Number:", 51},
                 {" New ", "Enter New Group Number:", 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        SetKeyScript({});
        EXPECT_THROW(GroupNumberPrompt(c.Label, "Change Group Number"), KeyScriptEnded);
        EXPECT_NE(ScreenRowText(11).find("Change Group Number"), std::string::npos);
        EXPECT_NE(ScreenRowText(13).find(c.Line), std::string::npos);
        EXPECT_EQ(ScreenAttr(c.FieldColumn, 13), 0x70);
        EXPECT_EQ(ScreenAttr(c.FieldColumn + 2, 13), 0x70);
        EXPECT_NE(ScreenAttr(c.FieldColumn - 1, 13), 0x70);
        EXPECT_NE(ScreenAttr(c.FieldColumn + 3, 13), 0x70);
    }
}

// A sort follows only when the changed field is a sort field.
TEST_F(SetCommandTest, ResortsOnlyWhenTheChangedFieldIsASortField) {
    const struct {
        std::string Keys;
        // The first letter is the field under test: G is the group, 1 the tag, 2 the deletion
        // flag, and L, E and T the statistics. The F behind it settles ties by name.
        std::string SortFields;
        bool Sorted;
    } cases[] = {
        {Dn + "\r7\r5\r", "GF ", true},
        {Dn + "\r7\r5\r", "1F ", false},
        {Dn + Dn + "\r7\r", "1F ", true},
        {Dn + Dn + "\r7\r", "GF ", false},
        {Dn + Dn + Dn + "\r7\r", "2F ", true},
        {Dn + Dn + Dn + "\r7\r", "LF ", false},
        {"\r7\r", "LF ", true},
        {"\r7\r", "EF ", true},
        {"\r7\r", "TF ", true},
        {"\r7\r", "2F ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys + " " + c.SortFields);
        Config.SortFields = "F  ";
        // Stored in reverse name order and in one group, the three WADs change alike and tie on
        // the first sort field. F then turns them round to XRAY, YAK, ZED when a sort runs;
        // without one they stay as stored.
        Store({Wad("ZED", 7), Wad("YAK", 7), Wad("XRAY", 7)});
        Config.SortFields = c.SortFields;
        Run(GroupFunctions, c.Keys);
        std::vector<std::string> sorted = {"DOOM", "XRAY", "YAK", "ZED"},
                                 stored = {"DOOM", "ZED", "YAK", "XRAY"};
        EXPECT_EQ(TableNames(), c.Sorted ? sorted : stored);
        EXPECT_EQ(FileNames(), TableNames());
    }
}

// Group and Flag are the settings before the keys, the last two fields those expected afterwards.
// A dash stands for no flag and 0 for no group.
struct HighlightCase {
    const char* Name;
    uint8_t Group;
    char Flag;
    std::string Keys;
    uint8_t GroupAfter;
    char FlagAfter;
};

void PrintTo(const HighlightCase& c, std::ostream* os) {
    *os << c.Name;
}

// The group keeps the low 8 bits of the number typed; 251 to 254 mean none.
const HighlightCase HighlightCases[] = {
    {"Group7", 0, '-', "\r7\r" + Esc, 7, '-'},
    {"Group300KeepsLow8Bits", 0, '-', "\r300\r" + Esc, 44, '-'},
    {"Group252IsNone", 5, '-', "\r252\r" + Esc, 0, '-'},
    {"Group251IsNone", 5, '-', "\r251\r" + Esc, 0, '-'},
    {"Group255Kept", 5, '-', "\r255\r" + Esc, 255, '-'},
    {"Group256IsZero", 5, '-', "\r256\r" + Esc, 0, '-'},
    {"EmptyIsNone", 5, '-', "\r\r" + Esc, 0, '-'},
    {"EscKeepsGroup", 5, '-', "\r" + Esc + Esc, 5, '-'},
    {"FlagMenuWrapsFromNone", 0, '-', Dn + "\r" + Dn + "\r" + Esc, 0, 'S'},
    {"FlagCooperative", 0, 'S', Upk + " " + Dn + "\r" + Esc, 0, 'C'},
    {"FlagDeathMatchByUp", 0, 'S', Dn + "\r" + Upk + Upk + "\r" + Esc, 0, 'D'},
    {"FlagNone", 0, 'D', Dn + "\r" + Dn + "\r" + Esc, 0, '-'},
    {"FlagEscKeeps", 0, 'C', Dn + "\r" + Dn + Esc + Esc, 0, 'C'},
    {"BothSettings", 0, '-', "\r12\r" + Dn + "\r" + Upk + "\r" + Esc, 12, 'D'},
};

class Highlights : public SetCommandTest, public ::testing::WithParamInterface<HighlightCase> {};

// For 300 the low 8 bits are 300 - 256 = 44, and 256 leaves 0. The flag menu runs Single Player,
// Cooperative, DeathMatch, None and opens on the current flag: from S, Up wraps to None and a
// second Up reaches D.
TEST_P(Highlights, ChangeTheSettings) {
    const HighlightCase& c = GetParam();
    Config.HighLightedGroup = c.Group;
    Config.HighlightedFlag = c.Flag;
    // The last Esc of a script leaves the settings menu without undoing what was accepted. Esc
    // inside the number entry or the flag menu is what keeps the old value.
    Run(SetHighlights, c.Keys);
    EXPECT_EQ(Config.HighLightedGroup, c.GroupAfter);
    EXPECT_EQ(Config.HighlightedFlag, c.FlagAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, Highlights, ::testing::ValuesIn(HighlightCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SetCommandTest, HighlightScreenShowsTheValues) {
    const struct {
        uint8_t Group;
        char Flag;
        // The blanks belong to the check: the group text is 10 wide with its number right-aligned
        // in 3, and the flag text is 13 wide, the length of "Single Player".
        std::string GroupText, FlagText;
    } cases[] = {{7, 'C', "Group #  7", "Cooperative  "},
                 {0, '-', "<NONE>    ", "<NONE>       "},
                 {250, 'S', "Group #250", "Single Player"},
                 {0, 'D', "<NONE>    ", "DeathMatch   "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.FlagText);
        Config.HighLightedGroup = c.Group;
        Config.HighlightedFlag = c.Flag;
        SetKeyScript({});
        EXPECT_THROW(SetHighlights(), KeyScriptEnded);
        EXPECT_EQ(ScreenRowText(12).substr(15, 17), "Highlighted Group");
        EXPECT_EQ(ScreenRowText(12).substr(49, 10), c.GroupText);
        EXPECT_EQ(ScreenRowText(13).substr(49, 13), c.FlagText);
        EXPECT_EQ(ScreenAttr(49, 12), 0x70); // the bar starts on the group row
    }
    // The group's edit box: old value right-aligned in 3, field at column 50 of row 13.
    Config.HighLightedGroup = 7;
    SetKeyScript({});
    // The bar starts on the group row, so one Enter opens its edit box and the script runs dry
    // there. Column 53 lies outside the field, which makes it three cells wide.
    Keys("\r");
    EXPECT_THROW(SetHighlights(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(12).find("  Old Highlighted Group:    7"), std::string::npos);
    EXPECT_NE(ScreenRowText(13).find("  New Highlighted Group:"), std::string::npos);
    EXPECT_EQ(ScreenAttr(50, 13), 0x70);
    EXPECT_EQ(ScreenAttr(52, 13), 0x70);
    EXPECT_NE(ScreenAttr(53, 13), 0x70);
    // The flag menu: its own footer, light cyan on cyan.
    SetKeyScript({});
    Keys(Dn + "\r");
    EXPECT_THROW(SetHighlights(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(16).find("[ <ENTER> Select, <ESC> Abort ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(9).find("[ Highlighted Flag ]"), std::string::npos);
    EXPECT_EQ(ScreenAttr(20, 9), 0x3B);
}

} // namespace
