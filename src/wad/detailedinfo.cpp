// The Detailed Information options screen, the counts table and SelectMultiPlayerItems.
#include "wad/detailedinfo.h"

#include <vector>

#include "archive/wadfiles.h"
#include "archive/wadtext.h"
#include "config/pickers.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/textnum.h"
#include "wad/levelselect.h"

namespace {

// Runs an options screen for one WAD, where skill, level and multiplayer rule are picked, and
// shows the resulting thing counts as a table. The key loop keeps the choices in local variables
// and redraws them on each pass; F10 hands them to GatherThingCounts and the filled counts to the
// table drawing, then returns to the options. The table is laid out by row ranges of
// ThingCountRows, found through the thing types at their ends, so the order of that array decides
// what appears in which block.
const char* const SkillNames[5] = {"I'm Too Young To Die", "Hey, Not Too Rough", "Hurt Me Plenty",
                                   "Ultra-Violence", "Nightmare!"};

// The footer of both options screens: "<" arrows "> Move, <ENTER> Change, <F10> Go!, <ESC> Quit".
std::string OptionsFooter() {
    return std::string("<") + static_cast<char>(24) + static_cast<char>(25) +
           "> Move, <ENTER> Change, <F10> Go!, <ESC> Quit";
}

// Leaves the cursor behind the text and the colour set, so callers can go on writing on the same
// row.
void WriteAt(int x, int y, int fg, const std::string& text) {
    GotoXY(x, y);
    SetForeground(fg);
    WriteText(text);
}

// One table row: white label, light magenta dot leader to width, the count in black.
void WriteCountRow(int x, int y, int width, const ThingCountRow& row, uint16_t count) {
    std::string label = row.Label;
    WriteAt(x, y, 15, label);
    SetForeground(13);
    // With width 18, "Trooper" (7 letters) gets 11 dots, so the counts line up; the test keeps the
    // subtraction from going below zero for a longer label.
    if (static_cast<int>(label.size()) < width) WriteText(std::string(width - label.size(), '.'));
    SetForeground(0);
    WriteText(PadText(IntToText(count), 4, 0, ' '));
}

int RowOf(uint16_t type) {
    for (int i = 0; i < ThingCountRowCount; i++)
        if (ThingCountRows[i].Type == type) return i;
    // An unknown type falls back to row 0, so callers must pass types that are in the table.
    return 0;
}

// The level value of the options screen.
std::string LevelValueText(uint8_t first, uint8_t second) {
    // The blanks behind the other forms wipe what a longer value left: "E1M3 " is as long as
    // "<ALL>", and "L07    " is longer than both.
    if (first == 0) return "<ALL>";
    if (DoomIIMode()) return "L" + PadText(IntToText(first), 2, 0, '0') + "    ";
    return "E" + IntToText(first) + "M" + IntToText(second) + " ";
}

} // namespace

std::string SkillValueText(uint8_t skill) {
    if (skill < 1 || skill > 5) return "";
    // The longest name has 20 letters, so the padded text covers any name shown there before.
    return PadText(SkillNames[skill - 1], 21, 1, ' ');
}

std::string MultiPlayerText(uint8_t multiplayer) {
    static const char* const Texts[3] = {"NO  ", "YES ", "Only"};
    return multiplayer <= 2 ? Texts[multiplayer] : "";
}

void SelectMultiPlayerItems(uint8_t& value, uint8_t colour) {
    int current = value;
    // The menu works on an int copy, and value changes only when the menu reports a choice.
    if (ChoiceMenu("Include MultiPlayer Items", {"NO", "YES", "Only"}, 10, 16, 12, colour, current,
                   false))
        value = static_cast<uint8_t>(current);
}

void DrawDetailedTable(const ThingCounts& counts, uint8_t first, uint8_t second) {
    bool doom2 = DoomIIMode();
    std::string level;
    if (first == 0 && second == 0)
        level = doom2 ? "All Levels" : "All Episodes/Missions";
    else if (doom2)
        level = "L" + PadText(IntToText(first), 2, 0, '0');
    else
        level = "E" + IntToText(first) + "M" + IntToText(second);
    DrawWindow({.Style = SingleFrame,
                .X1 = 3,
                .Y1 = 2,
                .X2 = 78,
                .Y2 = 23,
                .Fg = 13,
                .Bg = 5,
                .Title = "Detailed Information On: " + level,
                .Footer = "Press Any Key To Continue"});
    auto show = [&](int x, int y, int width, int row) {
        WriteCountRow(x, y, width, ThingCountRows[row], counts.Count[row]);
    };
    // Monsters, one column from row 4; the DOOM II rows only in DOOM II mode.
    int y = 4;
    // The range takes in the rows between these two types in table order. y moves on only for rows
    // shown, so skipped DOOM II monsters leave no gaps: 18 rows reach screen row 21, while the 10
    // rows of DOOM mode end on row 13.
    for (int row = RowOf(3004); row <= RowOf(84); row++)
        if (doom2 || !ThingCountRows[row].Doom2Only) show(5, y++, 18, row);
    // Weapons, with gaps on rows 7 and 9 (and 5 in DOOM mode).
    const std::pair<uint16_t, int> weapons[] = {{2001, 4},  {82, 5},    {2002, 6},  {2003, 8},
                                                {2004, 10}, {2006, 11}, {2005, 12}, {11, 13}};
    // These have fixed screen rows, since their order and gaps differ from the table's; the list
    // also holds the deathmatch start (11).
    for (const auto& w : weapons)
        if (doom2 || w.first != 82) show(29, w.second, 19, RowOf(w.first));
    // Ammunition and the barrel.
    y = 4;
    for (int row = RowOf(2008); row <= RowOf(2035); row++) show(54, y++, 19, row);
    // Power-ups, and health and armour.
    y = 15;
    // In DOOM II mode the monsters still fill columns 5 to 26 down here, so this block starts at
    // column 29. In DOOM mode they have ended above row 15, and both lower blocks move left, to
    // columns 17 and 42.
    for (int row = RowOf(2026); row <= RowOf(2023); row++) show(doom2 ? 29 : 17, y++, 19, row);
    y = 15;
    for (int row = RowOf(2012); row <= RowOf(83); row++)
        if (doom2 || !ThingCountRows[row].Doom2Only) show(doom2 ? 54 : 42, y++, 19, row);
}

void DetailedInformation(int index, uint8_t first, uint8_t second) {
    const WadRecord& wad = WadTable[index];
    // Skill starts from the configured level but is a local copy, as are the level pair and the
    // multiplayer rule, so the choices last only while this screen is open.
    uint8_t skill = Config.SkillLevel;
    uint8_t multiplayer = 0;
    int saved = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 8,
                .Y1 = 9,
                .X2 = 73,
                .Y2 = 17,
                .Fg = 11,
                .Bg = 3,
                .Title = "Detailed Information Options",
                .Footer = OptionsFooter()});
    SetForeground(0);
    GotoXY(1, 11);
    WriteColourText(" " + wad.FileName.Get() + ".WAD (" + GroupThousands(wad.Size, ',') + "k)",
                    true);
    const std::string labels[3] = {"Skill Level", DoomIIMode() ? "Level" : "Episode/Mission",
                                   "Include MultiPlayer Items"};
    for (int i = 0; i < 3; i++) {
        WriteAt(16, 13 + i, 15, labels[i]);
        SetForeground(11);
        // Label and dots fill 30 columns from 16 to 45, just before the values at column 47.
        // Labels must stay under 30 letters, as the subtraction is unsigned.
        WriteText(std::string(30 - labels[i].size(), '.'));
    }
    int row = 13;
    for (;;) {
        SetBackground(3); // a picker may have left other colours
        WriteAt(47, 13, 0, SkillValueText(skill));
        WriteAt(47, 14, 0, LevelValueText(first, second));
        WriteAt(47, 15, 0, MultiPlayerText(multiplayer));
        HighlightBar(row, 46, 69);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (!key.Extended) {
            if (key.Code == KeyEsc) break;
            if (key.Code != KeyEnter && key.Code != KeySpace) continue;
            // The screen row doubles as the option number: 13 is skill, 14 the level pair, 15 the
            // multiplayer rule.
            if (row == 13)
                ChooseSkill(skill, 1);
            else if (row == 14)
                SelectLevel(index, first, second, PurposeFilter, 1, "");
            else
                SelectMultiPlayerItems(multiplayer, 1);
            continue;
        }
        switch (key.Code) {
        case ScanUp:
        case ScanDown:
            // The row being left must get its plain colours back before row changes, because the
            // next pass highlights only the new row. Movement wraps, from 13 up to 15 and from 15
            // down to 13.
            PaintBar(row, 46, 69, 0, 3);
            if (key.Code == ScanUp)
                row = row == 13 ? 15 : row - 1;
            else
                row = row == 15 ? 13 : row + 1;
            break;
        case ScanF10: {
            ThingCounts counts;
            // A second save on top of the first: restoring it after the key press brings back the
            // options with their choices, ready for another count.
            int table = SaveScreen();
            ShowStatus("Gathering Data", StatusAfter::Continue);
            GatherThingCounts(WadFileToRead(index), first, second, skill, multiplayer, counts);
            DrawDetailedTable(counts, first, second);
            PressAnyKey(true);
            RestoreScreen(table, true);
            break;
        }
        case ScanAltD:
            // The shell command is called only when one has been set.
            if (DosShellCommand) DosShellCommand();
            break;
        case ScanAltV: ViewWadText(index); break;
        case ScanAltN: EditWadNotes(index); break;
        default: break;
        }
    }
    RestoreScreen(saved, true);
}
