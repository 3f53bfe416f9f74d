// The Configuration menu and the General settings screen.
#include "config/configmenu.h"

#include <string>
#include <vector>

#include "config/configpaths.h"
#include "config/pickers.h"
#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/programstate.h"
#include "database/sorting.h"
#include "platform/mouse.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/textnum.h"

namespace {

// Edit box A spans columns 15-65, edit box B columns 25-55; both light cyan on cyan.
constexpr uint8_t BoxFg = 11;
constexpr uint8_t BoxBg = 3;

// Sort key codes and their display names, in the order of the codes of SortFields.
const char SortCodes[] = " FDGRLETS1234";
// Runs parallel to the 13 characters of SortCodes, so both must change together. The nullptr
// belongs to code '3', whose name depends on the game and is chosen in SortFieldText.
const char* const SortNames[13] = {"<NONE>", "FileName",    "Description",  "Group",
                                   "Rating", "Last Play",   "Elapsed Time", "Times Played",
                                   "Size",   "Tagged Flag", "Deleted Flag", nullptr,
                                   "Path"};

// The names within a list are padded to one width, so that a shorter choice fully covers a longer
// one on the screen.
const std::vector<std::string> SortOrderNames = {"Ascending ", "Descending"};
const std::vector<std::string> ScreenModeNames = {"25 Lines", "50 Lines"};
// The position is the value of CleanType, so the order must stay: 0 is after every play, 1 at the
// exit.
const std::vector<std::string> CleanUpNames = {"After Every Play", "When Exiting TW ",
                                               "<NONE>          "};
const std::vector<std::string> TimeFormatNames = {"12 Hour", "24 Hour"};
const std::vector<std::string> OnOff = {OnOffNames[0], OnOffNames[1]};

// The name of value among names; a value outside them (a hand-edited file) shows as its
// number, padded to the names' width so the screen stays intact.
std::string NameOf(const std::vector<std::string>& names, int value) {
    if (value >= 0 && value < static_cast<int>(names.size())) return names[value];
    // A CleanType of 7, for example, shows as "7" padded to 16 characters, the width of "After
    // Every Play".
    return PadText(IntToText(value), static_cast<int>(names[0].size()), 1, ' ');
}

// Name of sort field k (1-3): 15 characters; an unknown code shows as itself.
std::string SortFieldText(int k) {
    const std::string& fields = Config.SortFields;
    // SortFields may hold fewer than k characters; a missing one counts as a blank, the code for
    // "<NONE>".
    char code = static_cast<int>(fields.size()) >= k ? fields[k - 1] : ' ';
    std::string name(1, code);
    // A code that matches nothing leaves name as the single character set above.
    for (int i = 0; i < 13; i++) {
        if (SortCodes[i] != code) continue;
        if (SortNames[i])
            name = SortNames[i];
        else
            name = DoomIIMode() ? "Level" : "Episode/Mission";
    }
    return PadText(name, 15, 1, ' ');
}

std::string BlankerText() {
    int n = Config.ScreenBlank;
    // The seven blanks wipe what a longer text left behind: "0 Minutes (Off)" has 15 characters,
    // and "1 Minute" with its blanks has 15 as well.
    return IntToText(n) + (n == 1 ? " Minute" : " Minutes") + (n == 0 ? " (Off)" : "       ");
}

// The date pattern of DateFormat written with DateSep, e.g. MM/DD/YY.
std::string DateFormatText() {
    static const char* const Parts[3][3] = {
        {"MM", "DD", "YY"}, {"DD", "MM", "YY"}, {"YY", "MM", "DD"}};
    // Tested before Parts is indexed, which has three rows only. The number is padded to 8, the
    // width of a pattern such as MM/DD/YY.
    if (Config.DateFormat > 2) return PadText(IntToText(Config.DateFormat), 8, 1, ' ');
    const char* const* p = Parts[Config.DateFormat];
    std::string sep(1, Config.DateSep);
    return std::string(p[0]) + sep + p[1] + sep + p[2];
}

// Edit box A for a number: the old value padded to 6, a field of 3; AbortMarker when abandoned.
std::string EditNumber(const std::string& name, int value) {
    // The result is text, so callers must compare it with AbortMarker before they parse it.
    return EditSettingBox(name, IntToText(value), 6, true, BoxFg, BoxBg, 15, 65, 3);
}

// Edit box B for a separator: a non-empty result's first character becomes sep.
void EditSeparator(const std::string& name, char& sep) {
    std::string text = EditBox(name, std::string(1, sep), " ", 1, true, BoxFg, BoxBg, 25, 55);
    // AbortMarker is itself a text and has to be ruled out first, or its first character would
    // become the separator. An empty entry keeps the old one.
    if (text != AbortMarker && !text.empty()) sep = text[0];
}

// The position of a label is its row number in GeneralValue and ChangeGeneral, so a row added or
// moved here needs the same change in both switches.
const char* const GeneralLabels[19] = {
    "New WAD Group",       "1st Sort Field",    "2nd Sort Field", "3rd Sort Field",
    "Sort Order",          "\"Sticky\" Cursor", "Screen Mode",    "Auto-Load Group #255",
    "Screen Blanker Time", "Dialing Prefix",    "Clean-Up Mode",  "Auto-Select Last Saved Game",
    "Date Format",         "Date Separator",    "Time Format",    "Time Separator",
    "Development Mode",    "Zip New WADs",      "Mouse"};

std::string GeneralValue(int row) {
    switch (row) {
    case 0: return "Group #" + PadText(IntToText(Config.NewGroup), 3, 0, ' ');
    case 1:
    case 2:
    // Rows 1-3 coincide with the sort field numbers, so row is passed on as the field.
    case 3: return SortFieldText(row);
    case 4: return NameOf(SortOrderNames, Config.SortOrder);
    case 5: return NameOf(OnOff, Config.StickyCursor);
    case 6: return NameOf(ScreenModeNames, Config.VgaMode);
    case 7: return NameOf(OnOff, Config.AutoLoad);
    case 8: return BlankerText();
    // Padded to 10, the longest prefix ChangeGeneral stores, so a shorter value covers the one
    // before it.
    case 9: return PadText(Config.DialPrefix.empty() ? "<NONE>" : Config.DialPrefix, 10, 1, ' ');
    case 10: return NameOf(CleanUpNames, Config.CleanType);
    case 11: return NameOf(OnOff, Config.AutoLoadSG);
    case 12: return DateFormatText();
    case 13: return std::string(1, Config.DateSep);
    case 14: return NameOf(TimeFormatNames, Config.TimeFormat);
    case 15: return std::string(1, Config.TimeSep);
    case 16: return NameOf(OnOff, Config.DevParm);
    case 17: return NameOf(OnOff, Config.ZipNewWads);
    case 18: return NameOf(OnOff, Config.MouseReport);
    }
    return "";
}

// Changes only the record in memory; ConfigurationMenu writes it to the file when the menu is
// left.
void ChangeGeneral(int row) {
    std::string text;
    switch (row) {
    case 0:
        text = EditNumber("New WAD Group", Config.NewGroup);
        if (text != AbortMarker) {
            uint8_t group = static_cast<uint8_t>(ParseNumber(text));
            Config.NewGroup = group == 0 || group > 250 ? 1 : group;
        }
        break;
    case 1:
    case 2:
    case 3: ChooseSortField(row); break;
    case 4: ChooseSortOrder(); break;
    case 5: ChooseOnOff(3, GeneralLabels[row], Config.StickyCursor); break;
    case 6: ChooseScreenMode(); break;
    case 7: ChooseOnOff(3, GeneralLabels[row], Config.AutoLoad); break;
    case 8:
        // Read leniently, as every typed number is: "7X" is 7, " 9" is 9, "+3" is 3 and a
        // text without digits is 0 (off); only a value outside 0-250 leaves the setting.
        text = EditNumber("Screen Blanker Time", Config.ScreenBlank);
        if (text != AbortMarker) {
            int32_t minutes = ParseNumber(text);
            // The range is tested on the 32-bit value before it is narrowed: 256 cast first would
            // turn into 0 and switch the blanker off.
            if (minutes >= 0 && minutes <= 250) Config.ScreenBlank = static_cast<uint8_t>(minutes);
        }
        break;
    case 9:
        text = EditSettingBox("Dialing Prefix", Config.DialPrefix, 10, true, BoxFg, BoxBg, 15, 65);
        if (text != AbortMarker) Config.DialPrefix = text.substr(0, 10);
        break;
    case 10: ChooseCleanUp(); break;
    case 11: ChooseOnOff(3, GeneralLabels[row], Config.AutoLoadSG); break;
    case 12: ChooseDateFormat(); break;
    case 13: EditSeparator("Date Separator", Config.DateSep); break;
    case 14: ChooseTimeFormat(); break;
    case 15: EditSeparator("Time Separator", Config.TimeSep); break;
    case 16: ChooseOnOff(3, GeneralLabels[row], Config.DevParm); break;
    case 17: ChooseOnOff(3, GeneralLabels[row], Config.ZipNewWads); break;
    case 18:
        ChooseOnOff(3, GeneralLabels[row], Config.MouseReport);
        // The mouse setting takes effect at once, without waiting for the menu to close. Any value
        // other than 1 turns reporting off.
        SetMouseReporting(Config.MouseReport == 1);
        break;
    }
}

} // namespace

std::string ConfigLabel(const std::string& text) {
    // Fills the label with dots to 33 visible characters: "Mouse" gets 28. The control characters
    // and digits added below are not counted.
    int dots = 33 - static_cast<int>(text.size());
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows,
    // and "15" would become part of it.
    return "\x03"
           "15" +
           text +
           "\x03"
           "13" +
           std::string(dots > 0 ? dots : 0, '.');
}

SettingsLayout ConfigScreenLayout(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2,
                                  const std::string& title, uint8_t firstRow, uint8_t labelColumn,
                                  uint8_t valueWidth) {
    // The braces clear what is not set here; the caller still has to fill in Labels, ValueText and
    // Change, as GeneralScreen does.
    SettingsLayout layout{};
    layout.X1 = x1;
    layout.Y1 = y1;
    layout.X2 = x2;
    layout.Y2 = y2;
    layout.Fg = 13;
    layout.Bg = 5;
    layout.Title = title;
    layout.FirstRow = firstRow;
    layout.LabelColumn = labelColumn;
    // Labels from ConfigLabel take 33 columns, so this leaves one blank before the value. With
    // labelColumn 16, labels fill 16-48, the bar begins at 49 and values at 50.
    layout.ValueColumn = static_cast<uint8_t>(labelColumn + 34);
    layout.BarLeft = static_cast<uint8_t>(labelColumn + 33);
    layout.BarRight = static_cast<uint8_t>(labelColumn + 33 + valueWidth);
    return layout;
}

void GeneralScreen() {
    SettingsLayout layout = ConfigScreenLayout(10, 3, 70, 24, "General", 5, 16, 19);
    for (const char* label : GeneralLabels) layout.Labels.push_back(ConfigLabel(label));
    // The two functions receive the row index, which matches the order in which the labels were
    // added above.
    layout.ValueText = GeneralValue;
    layout.Change = ChangeGeneral;
    int selected = 0;
    SettingsScreen(layout, selected);
}

void ConfigurationMenu() {
    // The old values are kept so that, after the menu, only a real change leads to sorting or to
    // the notice.
    std::string sortFields = Config.SortFields;
    uint8_t sortOrder = Config.SortOrder;
    uint8_t vgaMode = Config.VgaMode;
    int handle = SaveScreen();
    // Declared outside the loop, so the menu opens again on the entry chosen last.
    int selected = 0;
    while (ChoiceMenu("Configuration", {"General", "Programs/Paths", "Additional Parameters"}, 10,
                      16, 12, 5, selected, true)) {
        if (selected == 0)
            GeneralScreen();
        else if (selected == 1)
            ProgramsScreen();
        else
            ParametersScreen();
    }
    // Runs whenever the menu is left, whether or not anything changed, and before the sorting and
    // the notice.
    WriteConfig();
    // The handle is used again further down, so this call passes false; true belongs to the last
    // restore alone.
    RestoreScreen(handle, false);
    // Either the keys or the direction is enough to make the present order of the list out of
    // date.
    if (Config.SortOrder != sortOrder || Config.SortFields != sortFields) SortWads(true);
    if (Config.VgaMode != vgaMode) {
        // Puts the saved screen back once more, so that the notice stands on it whatever the
        // sorting has drawn.
        RestoreScreen(handle, false);
        ShowStatus("\x03"
                   "15Changes To Screen Mode Will Take Effect",
                   "\x03"
                   "15The Next Time Tarnwick Is Ran.",
                   StatusAfter::WaitForKey);
    }
    RestoreScreen(handle, true);
}
