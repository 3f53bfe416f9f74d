// Commands on sets of WADs: group functions, tagged WAD functions, clearing tags, highlights.
#include "database/groups.h"

#include <vector>

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/wadtable.h"
#include "database/editentry.h"
#include "database/sorting.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/textnum.h"

namespace {

// What a menu choice did: nothing (the menu comes back) or its work (the command ends).
enum ChoiceResult { NoEffect, Done };

// The positions are the case numbers in RunGroupChoice and the indexes of its Titles, so all three
// must be reordered together.
const std::vector<std::string> GroupChoices = {"Reset Statistics", "Change Group Number",
                                               "Toggle Tagged Flag", "Toggle Deletion Flag"};
// The positions match the cases of RunTaggedChoice. "Clear Tags" falls to its default case, as the
// clearing happens after the switch.
const std::vector<std::string> TaggedChoices = {"Reset Statistics", "Change Group Number",
                                                "Toggle Deletion Flag", "Clear Tags"};

void ShowMessage(const std::string& text) {
    int handle = SaveScreen();
    ShowStatus(text, StatusAfter::WaitForKey);
    RestoreScreen(handle, true);
}

// Runs change on every slot from 2 on that select picks, saving each, under "Working".
template <typename Select, typename Change> void ChangeEach(Select select, Change change) {
    // Nothing is sorted during the walk, because a sort would move records between slots and some
    // could be skipped or changed twice. Callers run ResortIf afterwards. Each slot is tested
    // once, before its own change, so a change may alter the very field that select reads.
    int handle = SaveScreen();
    ShowStatus("Working", StatusAfter::Continue);
    uint16_t count = CountWads();
    for (uint16_t i = 2; i <= count; i++) {
        if (!select(WadTable[i])) continue;
        change(i);
        SaveRecord(i);
    }
    RestoreScreen(handle, true);
}

// Any value other than 1 counts as off and becomes 1.
void Toggle(uint8_t& flag) {
    flag = flag == 1 ? 0 : 1;
}

bool GroupInUse(uint8_t group) {
    uint16_t count = CountWads();
    for (uint16_t i = 2; i <= count; i++)
        if (WadTable[i].Group == group) return true;
    return false;
}

// True when the WADs may go to group: it is empty, or the user agrees to join it.
bool MayMoveInto(uint8_t group) {
    if (!GroupInUse(group)) return true;
    // Both No and Esc refuse the move.
    return AskQuestion("Group In Use",
                       "\x03"
                       "15There Are Already WADs In That Group.  Move Anyway?",
                       true, true, 10, 69) == AnswerYes;
}

ChoiceResult RunGroupChoice(int choice) {
    static const char* const Titles[4] = {"Reset Stats", "Change Group Number",
                                          "Toggle Tagged Flag", "Toggle Deletion Flag"};
    // Only the group change needs two numbers, so its first prompt is labelled "Old". A result of
    // 0 covers Esc as well as a bad number and brings the menu back.
    uint8_t g = GroupNumberPrompt(choice == 1 ? " Old " : " ", Titles[choice]);
    if (g == 0) return NoEffect;
    // Since the prompt gives at most 250, the WADs of group 255 cannot be picked by these
    // commands.
    auto inGroup = [g](const WadRecord& r) { return r.Group == g; };
    switch (choice) {
    case 0:
        ChangeEach(inGroup, ClearStatistics);
        ResortIf("LET");
        break;
    case 1: {
        uint8_t newGroup = GroupNumberPrompt(" New ", Titles[1]);
        if (newGroup == g) {
            ShowMessage("New & Old Groups Can't Be The Same");
            return NoEffect;
        }
        if (newGroup == 0) {
            ShowMessage("Invalid Group");
            return NoEffect;
        }
        if (!MayMoveInto(newGroup)) return NoEffect;
        ChangeEach(inGroup, [newGroup](int i) { WadTable[i].Group = newGroup; });
        ResortIf("G");
        break;
    }
    case 2:
        // Each WAD is flipped on its own, so a mixed group stays mixed: tags 1, 0, 1 become 0, 1,
        // 0.
        ChangeEach(inGroup, [](int i) { Toggle(WadTable[i].Tagged); });
        // '1' is the sort code for Tagged, and '2' below is the one for Deleted.
        ResortIf("1");
        break;
    default:
        ChangeEach(inGroup, [](int i) { Toggle(WadTable[i].Deleted); });
        ResortIf("2");
        break;
    }
    return Done;
}

ChoiceResult RunTaggedChoice(int choice) {
    auto tagged = [](const WadRecord& r) { return r.Tagged == 1; };
    switch (choice) {
    case 0:
        ChangeEach(tagged, ClearStatistics);
        ResortIf("LET");
        break;
    case 1: {
        uint8_t newGroup = GroupNumberPrompt(" New ", "Change Group Number");
        // Esc at the prompt also gives 0, so it leads to this message too.
        if (newGroup == 0) {
            ShowMessage("Invalid Group");
            return NoEffect;
        }
        if (!MayMoveInto(newGroup)) return NoEffect;
        ChangeEach(tagged, [newGroup](int i) { WadTable[i].Group = newGroup; });
        ResortIf("G");
        break;
    }
    case 2:
        ChangeEach(tagged, [](int i) { Toggle(WadTable[i].Deleted); });
        ResortIf("2");
        break;
    default: break;
    }
    // After a completed command the user is asked whether the tags should go; answering No keeps
    // them for another command. The tags are still on the right WADs after a sort, because whole
    // records are swapped. The command ends whatever the answer.
    ClearTags();
    return Done;
}

// The menu of group or tagged functions, shown again while a choice has no effect.
void RunFunctionsMenu(const std::string& title, const std::vector<std::string>& choices,
                      ChoiceResult (*run)(int)) {
    int handle = SaveScreen();
    // Declared outside the loop, so the menu reopens on the last choice when that choice had no
    // effect.
    int choice = 0;
    while (ChoiceMenu(title, choices, 10, 17, 12, 5, choice, false))
        if (run(choice) == Done) break;
    // This also removes a "Sorting WADs" box left behind by the chosen command.
    RestoreScreen(handle, true);
}

// The names are padded to 13 characters so that a shorter one covers a longer one on the settings
// screen. Their order must match FlagCodes and the menu in PickHighlightedFlag.
const char* const FlagNames[4] = {"Single Player", "Cooperative  ", "DeathMatch   ",
                                  "<NONE>       "};
const char FlagCodes[4] = {'S', 'C', 'D', '-'};

int FlagIndex(char flag) {
    for (int k = 0; k < 4; k++)
        if (FlagCodes[k] == flag) return k;
    // An unknown flag character is treated as '-', shown as "<NONE>".
    return 3;
}

std::string GroupValueText(uint8_t group) {
    return group == 0 ? "<NONE>" : IntToText(group);
}

void EditHighlightedGroup() {
    std::string old =
        PadText(PadText(GroupValueText(Config.HighLightedGroup), 3, 0, ' '), 6, 1, ' ');
    std::string text =
        EditBox("Highlighted Group", old, std::string(6, ' '), 3, true, 11, 3, 15, 65);
    if (text == AbortMarker) return;
    // The typed number is kept to its low 8 bits; 251 to 254 are no group.
    uint8_t group = static_cast<uint8_t>(ParseNumber(text) & 0xFF);
    // 255 stays selectable and 0 means no highlight. A typed 252 becomes 0, while 300 arrives here
    // as 44 and is kept.
    Config.HighLightedGroup = group >= 251 && group <= 254 ? 0 : group;
}

void PickHighlightedFlag() {
    // The menu works on a local index, so Config keeps its flag when the user aborts.
    int current = FlagIndex(Config.HighlightedFlag);
    if (ChoiceMenu("Highlighted Flag", {"Single Player", "Cooperative", "DeathMatch", "<NONE>"}, 9,
                   16, 11, 3, current, false, "<ENTER> Select, <ESC> Abort"))
        Config.HighlightedFlag = FlagCodes[current];
}

} // namespace

uint8_t GroupNumberPrompt(const std::string& label, const std::string& title) {
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 15,
                .Y1 = 11,
                .X2 = 64,
                .Y2 = 15,
                .Fg = 11,
                .Bg = 3,
                .Title = title,
                .Footer = "<ESC> Abort"});
    GotoXY(1, 13);
    WriteColourText("\x03"
                    "15Enter" +
                        label +
                        "Group Number:    \x03"
                        "00",
                    true);
    // The prompt is centred, so a longer label pushes its end right by half the extra length. A
    // label of " " gives column 49, and " Old " with 5 characters gives 5 / 2 + 49 = 51.
    GotoXY(static_cast<int>(label.size()) / 2 + 49, 13);
    CursorOn();
    std::string text;
    EditField(text, 3, true, 0, 7);
    CursorOff();
    RestoreScreen(handle, true);
    if (text == AbortMarker) return 0;
    int32_t group = ParseNumber(text);
    // The range is checked before narrowing, so 300 gives 0 and not 44. Group 255 is turned down
    // here as well, which keeps these commands from going round the five-WAD limit of the entry
    // editor.
    return group >= 1 && group <= 250 ? static_cast<uint8_t>(group) : 0;
}

void GroupFunctions() {
    RunFunctionsMenu("Group Functions", GroupChoices, RunGroupChoice);
}

void TaggedWadFunctions() {
    // Checked before the menu opens, so the commands in it start with at least one tagged WAD.
    if (!AnyTagged()) {
        ShowMessage("No Tagged WADs");
        return;
    }
    RunFunctionsMenu("Tagged WAD Functions", TaggedChoices, RunTaggedChoice);
}

void ClearTags() {
    // One saved screen serves the message, the question, the "Working" box and the sort box,
    // whichever path is taken.
    int handle = SaveScreen();
    if (!AnyTagged()) {
        ShowStatus("No Tagged WADs", StatusAfter::WaitForKey);
    } else if (AskQuestion("Clear Tags",
                           "\x03"
                           "15Clear All Tags?",
                           true, true, 20, 59) == AnswerYes) {
        ShowStatus("Working", StatusAfter::Continue);
        uint16_t count = CountWads();
        for (uint16_t i = 2; i <= count; i++) {
            if (WadTable[i].Tagged != 1) continue;
            WadTable[i].Tagged = 0;
            SaveRecord(i);
        }
        // Sorting waits until the loop is over, since it would shift records under the index.
        ResortIf("1");
    }
    RestoreScreen(handle, true);
}

void SetHighlights() {
    SettingsLayout layout{};
    layout.X1 = 10;
    layout.Y1 = 10;
    layout.X2 = 69;
    layout.Y2 = 15;
    layout.Fg = 13;
    layout.Bg = 5;
    layout.Title = "Set Highlights";
    layout.Footer = "<ENTER> Select, <ESC> Quit";
    layout.FirstRow = 12;
    layout.LabelColumn = 16;
    layout.ValueColumn = 50;
    layout.BarLeft = 49;
    layout.BarRight = 67;
    layout.AllowShell = false;
    layout.Labels = {"\x03"
                     "15Highlighted Group\x03"
                     "13................",
                     "\x03"
                     "15Highlighted Flag\x03"
                     "13................."};
    layout.ValueText = [](int row) -> std::string {
        if (row == 1) return FlagNames[FlagIndex(Config.HighlightedFlag)];
        // Both forms are 10 characters wide, "Group #" plus three digits or "<NONE>" plus four
        // blanks, so either one covers the other.
        if (Config.HighLightedGroup == 0) return "<NONE>    ";
        return "Group #" + PadText(IntToText(Config.HighLightedGroup), 3, 0, ' ');
    };
    layout.Change = [](int row) {
        if (row == 0)
            EditHighlightedGroup();
        else
            PickHighlightedFlag();
    };
    int selected = 0;
    SettingsScreen(layout, selected);
}
