// The saved game editor: six subjects, the description edit, and the slot file rewritten.
#include "savegames/savededitor.h"

#include <cstdint>
#include <string>

#include "archive/zipcommands.h"
#include "core/slotfiles.h"
#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "savegames/savedgames.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// Length of the description at the start of a slot file.
constexpr uint32_t DescriptionBytes = 23;
constexpr int FirstRow = 11, LastRow = 16;

const char* const Subjects[6] = {"Description", "Health", "Weapons",
                                 "Ammo",        "Keys",   "Miscellaneous"};

void DrawEditor() {
    DrawWindow({.Style = DoubleFrame,
                .X1 = 20,
                .Y1 = 9,
                .X2 = 59,
                .Y2 = 18,
                .Fg = 9,
                .Bg = 1,
                .Title = "Saved Game Editor",
                .Footer = "<ENTER> Select, <ESC> Quit"});
    SetForeground(0);
    SetBackground(1);
    for (int k = 0; k < 6; k++) {
        GotoXY(1, FirstRow + k);
        WriteColourText(Subjects[k], true);
    }
}

// The Old/New description box; true with the new description (zero bytes after a shorter
// text) when a text was typed.
bool EditDescription(std::string& description) {
    std::string typed = EditBox("Description", PadText(description, 23, 1, ' '),
                                std::string(23, ' '), 23, true, 11, 3, 15, 65);
    if (typed == AbortMarker || typed.empty()) return false;
    description = typed.substr(0, DescriptionBytes);
    description.resize(DescriptionBytes, '\0');
    return true;
}

// Writes the description over bytes 0-22 of the slot file in place. The rest of the file is
// left as it is, and a file shorter than the description is not lengthened.
void WriteDescription(int slot, const std::string& description) {
    std::string name = SlotFileName(slot);
    DosFile file;
    CheckDos(DosOpen(name, OpenReadWrite, file), name);
    uint32_t length = 0;
    CheckDos(DosFileLength(file, length), name);
    uint32_t count = length < DescriptionBytes ? length : DescriptionBytes;
    CheckDos(DosSeek(file, 0), name);
    CheckDos(DosWrite(file, description.data(), count), name);
    CheckDos(DosClose(file), name);
}

} // namespace

void SavedGameEditor(int index, int slot) {
    int outer = SaveScreen();
    if (slot < 0 || slot > 5 || !FileExists(SlotFileName(slot))) {
        RestoreScreen(outer, true);
        return;
    }
    bool changed = false;
    std::string description = SavedGameLine(slot).substr(0, DescriptionBytes);
    DrawEditor();
    int row = FirstRow;
    for (;;) {
        HighlightBar(row, 27, 53);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (key.Extended && (key.Code == ScanUp || key.Code == ScanDown)) {
            PaintBar(row, 27, 53, 0, 1);
            if (key.Code == ScanUp)
                row = row == FirstRow ? LastRow : row - 1;
            else
                row = row == LastRow ? FirstRow : row + 1;
        } else if (!key.Extended && (key.Code == KeyEnter || key.Code == KeySpace)) {
            if (row == FirstRow) {
                if (EditDescription(description)) changed = true;
            } else {
                int h = SaveScreen();
                ShowStatus("Coming Soon!", StatusAfter::WaitForKey);
                RestoreScreen(h, true);
            }
        } else if (!key.Extended && key.Code == KeyEsc) {
            break;
        }
    }
    if (changed && AskQuestion("Save Changes",
                               "\x03"
                               "15Save Changes?",
                               true, false, 25, 54) == AnswerYes) {
        ShowStatus("Updating Saved Game", StatusAfter::Continue);
        WriteDescription(slot, description);
        RunZipCommand(ReplaceSavedGameCommand(index, slot));
    }
    RestoreScreen(outer, true);
}
