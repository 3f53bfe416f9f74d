// Editing one WAD's database entry and flags, and resetting its play statistics.
#include "database/editentry.h"

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/wadtable.h"
#include "database/sorting.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/ratingtext.h"
#include "util/textnum.h"

namespace {

// " NAME.WAD (1,234k)": the heading line of the entry and flag editors.
std::string WadHeading(const WadRecord& r) {
    return " " + r.FileName.Get() + ".WAD (" + GroupThousands(r.Size, ',') + "k)";
}

// One field of the entry editor: its label, rows and input column and width.
struct EntryField {
    const char* Label;
    int OldRow;
    int InputColumn;
    int Width;
};

// InputColumn follows from the label text drawn at column 15: "  New " takes 6 cells and ":  "
// takes 3, so "Description" with 11 letters gives 15 + 6 + 11 + 3 = 35. A changed label needs its
// column changed with it. The new value goes on the row below OldRow.
const EntryField EntryFields[3] = {
    {"Description", 11, 35, 30},
    {"Rating", 14, 30, 4},
    {"Group", 17, 29, 3},
};

std::string OldValueText(int field, const WadRecord& r) {
    switch (field) {
    case 0: {
        std::string d = r.Description.Get();
        return PadText(d.empty() ? "<NO DESCRIPTION ENTERED>" : d, 30, 1, ' ');
    }
    case 1: return OneDecimalText(r.Rating, 4);
    default: return PadText(IntToText(r.Group), 3, 0, ' ');
    }
}

// Shows a status box that waits for a key, then removes it again.
void ShowMessage(bool twoLines, const std::string& line1, const std::string& line2) {
    // The box is drawn over the screen saved here, so the editor window underneath comes back
    // intact after the key.
    int handle = SaveScreen();
    if (twoLines)
        ShowStatus(line1, line2, StatusAfter::WaitForKey);
    else
        ShowStatus(line1, StatusAfter::WaitForKey);
    RestoreScreen(handle, true);
}

// Checks a typed value of field 1 (rating) or 2 (group) and stores it in copy; false after the
// message of a refused value.
bool AcceptValue(int field, const std::string& text, WadRecord& copy, uint8_t storedGroup) {
    // The copy is written only after the range check, so a refused value leaves it as it was and
    // the caller can ask again.
    if (field == 1) {
        double rating = ParseReal(text);
        if (rating < 0.0 || rating > 10.0) {
            ShowMessage(true, "Illegal Value", "Must Be 0.0 - 10.0");
            return false;
        }
        copy.Rating = rating;
        return true;
    }
    // The range is tested on the full 32-bit number before it is narrowed to a byte. A typed 300
    // is refused here, whereas narrowing first would turn it into 44. Zero and 251 to 254 are
    // refused too.
    int32_t group = ParseNumber(text);
    if (!((group >= 1 && group <= 250) || group == 255)) {
        ShowMessage(true, "Illegal Value", "Must Be 1 - 250 Or 255");
        return false;
    }
    // The auto-load group is loaded with every game, so it holds at most five WADs.
    if (group == 255 && storedGroup != 255 && CountInGroup(255) >= 5) {
        // storedGroup is the group still in the table, so a WAD that already belongs to group 255
        // may have 255 typed again even when the group is full.
        ShowMessage(false, "Group 255 Is Limited To 5 WADs", "");
        return false;
    }
    copy.Group = static_cast<uint8_t>(group);
    return true;
}

// The flags text is positional: S, C and D at places 0, 1 and 2, with another character meaning
// off. For "S-D", row 1 compares '-' with 'C' and gives false. The text must hold at least three
// characters.
bool FlagIsSet(const std::string& flags, int row) {
    return flags[row] == "SCD"[row];
}

} // namespace

// Callers have to save the record themselves. The signature also lets the group commands pass this
// function to ChangeEach, which saves after each call.
void ClearStatistics(int slot) {
    WadRecord& r = WadTable[slot];
    r.LastPlay = 0;
    r.TimesPlayed = 0;
    r.ElapsedTime = 0;
}

// The codes are the letters that FieldKey in sorting.cpp understands, so "LET" stands for
// LastPlay, ElapsedTime and TimesPlayed. With SortFields "GL", the 'L' matches and one sort runs.
// Sorting moves records between slots, so a slot number held by the caller may name another WAD
// afterwards.
void ResortIf(const std::string& codes) {
    for (char code : codes) {
        if (Config.SortFields.find(code) == std::string::npos) continue;
        SortWads(true);
        return;
    }
}

// All three fields are edited on a copy, so Esc at the last one also drops values accepted for the
// earlier ones.
void EditWadEntry(int slot) {
    WadRecord copy = WadTable[slot];
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 10,
                .Y1 = 7,
                .X2 = 70,
                .Y2 = 20,
                .Fg = 13,
                .Bg = 5,
                .Title = "Edit WAD's Database Entry",
                .Footer = "<ENTER> No Change, <ESC> Abort"});
    SetForeground(0);
    GotoXY(1, 9);
    WriteColourText(WadHeading(copy), true);
    for (int f = 0; f < 3; f++) {
        const EntryField& e = EntryFields[f];
        SetForeground(0);
        SetBackground(5);
        GotoXY(15, e.OldRow);
        WriteColourText(std::string("\x03"
                                    "15  Old ") +
                            e.Label +
                            ":  \x03"
                            "00" +
                            OldValueText(f, copy),
                        false);
        GotoXY(15, e.OldRow + 1);
        WriteColourText(std::string("\x03"
                                    "15  New ") +
                            e.Label +
                            ":  \x03"
                            "00",
                        false);
        // The blanks that form the input area are written where the label text ended, which is why
        // that text has to stop just before InputColumn.
        SetBackground(7);
        WriteText(std::string(e.Width, ' '));
    }
    bool changed = false, aborted = false;
    for (int f = 0; f < 3 && !aborted; f++) {
        const EntryField& e = EntryFields[f];
        for (;;) {
            GotoXY(e.InputColumn, e.OldRow + 1);
            CursorOn();
            // The text is declared inside the loop, so a field asked again after a refusal starts
            // out empty.
            std::string text;
            EditField(text, e.Width, false, 0, 7);
            CursorOff();
            if (text == AbortMarker) {
                aborted = true;
                break;
            }
            // An empty entry keeps the old value and does not count as a change.
            if (text.empty()) break;
            if (f == 0) {
                copy.Description.Set(text);
            } else if (!AcceptValue(f, text, copy, WadTable[slot].Group)) {
                continue;
            }
            changed = true;
            break;
        }
    }
    if (!aborted && changed) {
        WadTable[slot] = copy;
        SaveRecord(slot);
        // The editor window is taken away before the "Sorting WADs" box appears. The same saved
        // screen is restored once more at the end to remove that box, so the handle must stay
        // usable until then.
        RestoreScreen(handle, false);
        SortWads(true);
    }
    RestoreScreen(handle, true);
}

void EditWadFlags(int slot) {
    // r refers to the table record itself, while toggles act on the separate flags text until the
    // screen is left.
    WadRecord& r = WadTable[slot];
    std::string flags = FlagChars(r);
    const std::string heading = WadHeading(r);
    SettingsLayout layout{};
    layout.X1 = 20;
    layout.Y1 = 9;
    layout.X2 = 59;
    layout.Y2 = 17;
    layout.Fg = 13;
    layout.Bg = 5;
    layout.Title = "Edit Flags";
    layout.Footer = "<ENTER> Change, <ESC> Quit";
    layout.FirstRow = 13;
    layout.LabelColumn = 27;
    layout.ValueColumn = 48;
    layout.BarLeft = 47;
    layout.BarRight = 52;
    layout.AllowShell = false;
    layout.Labels = {"\x03"
                     "15Single Player\x03"
                     "13.......",
                     "\x03"
                     "15Cooperative\x03"
                     "13.........",
                     "\x03"
                     "15DeathMatch\x03"
                     "13.........."};
    layout.ValueText = [&](int row) -> std::string {
        // The screen draws its values in black on magenta; the heading line above the labels
        // goes with the first of them, the cursor put back where the value belongs.
        if (row == 0) {
            int x = WhereX(), y = WhereY();
            GotoXY(1, 11);
            WriteColourText(heading, true);
            GotoXY(x, y);
        }
        // "NO " is padded to three characters so that it fully covers a "YES" drawn before it.
        return FlagIsSet(flags, row) ? "YES" : "NO ";
    };
    // Toggling row 1 of "S--" gives "SC-", and toggling it again gives "S--" back. The lambdas
    // hold references to local variables, so they are valid only while this function runs.
    layout.Change = [&](int row) { flags[row] = FlagIsSet(flags, row) ? '-' : "SCD"[row]; };
    int selected = 0;
    SettingsScreen(layout, selected);
    // Comparing with the record means that a flag switched on and off again causes no write. No
    // sort follows, because FieldKey has no sort code that reads Flags.
    if (flags != FlagChars(r)) {
        r.Flags.Set(flags);
        SaveRecord(slot);
    }
}

void ResetWadStatistics(int slot) {
    uint8_t answer = AskQuestion("Reset",
                                 "\x03"
                                 "15Reset Statistics For " +
                                     WadTable[slot].FileName.Get() + ".WAD?",
                                 false, true, 15, 64);
    // Esc counts as a refusal here, just like No.
    if (answer != AnswerYes) return;
    ClearStatistics(slot);
    SaveRecord(slot);
    // SortWads leaves its status box on the screen, so the screen is saved before the possible
    // sort and restored after it.
    int handle = SaveScreen();
    ResortIf("LET");
    RestoreScreen(handle, true);
}
