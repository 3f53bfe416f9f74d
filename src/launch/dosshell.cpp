// The DOS shell, the text editor commands and the item list's move into the data directory.
#include "launch/dosshell.h"

#include <string>

#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/runexternal.h"
#include "core/runprogram.h"
#include "core/wadrecord.h"
#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// Runs the editor on a file with a clean screen, then tidies up as the editor leaves it.
void RunEditor(const std::string& file, const std::string& name) {
    SetBackground(0);
    ClearScreen();
    CursorOn();
    RunExternal(Config.EditorName + " " + file);
    CursorOff();
    ClearScreen();
    DeleteFile(name + ".BAK");
    RestoreTextMode();
}

// The name part (without extension) of the last component of a path.
std::string BaseNameOf(const std::string& path) {
    size_t slash = path.find_last_of("\\:");
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = last.find('.');
    return dot == std::string::npos ? last : last.substr(0, dot);
}

// A file name typed by the user as a full DOS path: drive and current directory added.
std::string FullDosPath(const std::string& typed) {
    std::string name = CanonicalDosPath(typed);
    if (name.size() >= 2 && name[1] == ':') {
        if (name.size() >= 3 && name[2] == '\\') return name;
        return CanonicalDosPath(name.substr(0, 2) + "\\" + name.substr(2));
    }
    std::string dir = DosCurrentDir();
    if (!name.empty() && name[0] == '\\') return dir.substr(0, 2) + name;
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    return CanonicalDosPath(dir + name);
}

} // namespace

void DosShell() {
    int x = WhereX(), y = WhereY();
    int handle = SaveScreen();
    SetBackground(0);
    ClearScreen();
    std::string dir = DosCurrentDir();
    RunProgram(DosGetEnv("COMSPEC"),
               "/K SET PROMPT=Type 'EXIT' To Return.$_" + DosGetEnv("PROMPT") + "|SET QXRUN=1|CLS");
    CheckDos(DosChangeDir(dir), dir);
    RestoreScreen(handle, true);
    GotoXY(x, y);
}

void EditTextFile() {
    int handle = SaveScreen();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 15,
                .Y1 = 11,
                .X2 = 65,
                .Y2 = 15,
                .Fg = 11,
                .Bg = 3,
                .Title = "Edit Text File",
                .Footer = "<ESC> Abort"});
    GotoXY(21, 13);
    WriteColourText("\x03"
                    "15FileName: \x03"
                    "00",
                    false);
    std::string text;
    CursorOn();
    EditField(text, 30, true, 0, 7);
    CursorOff();
    if (text != AbortMarker && !text.empty()) {
        std::string file = FullDosPath(text);
        // A name with blanks or batch characters would change the command line: nothing runs.
        if (IsCommandSafePath(file)) RunEditor(file, BaseNameOf(file));
    }
    RestoreScreen(handle, true);
}

void EditHookBatches(int index) {
    int handle = SaveScreen();
    std::string name = WadTable[index].FileName.Get();
    DrawWindow({.Style = DoubleFrame,
                .X1 = 20,
                .Y1 = 9,
                .X2 = 59,
                .Y2 = 16,
                .Fg = 13,
                .Bg = 5,
                .Title = ".IN/.OUT Batch Files",
                .Footer = "<ENTER> Select, <ESC> Quit"});
    const std::string rows[4] = {name + ".IN ", name + ".OUT", "ALL.IN ", "ALL.OUT"};
    SetForeground(0);
    for (int i = 0; i < 4; i++) {
        GotoXY(1, 11 + i);
        WriteColourText(rows[i], true);
    }
    int row = 11;
    for (;;) {
        HighlightBar(row, 27, 53);
        KeyCode key = ReadKeyCode(static_cast<uint8_t>(AsciiUpper(static_cast<char>(WaitKey()))));
        if (key.Extended && (key.Code == ScanUp || key.Code == ScanDown)) {
            PaintBar(row, 27, 53, 0, 5);
            if (key.Code == ScanUp)
                row = row == 11 ? 14 : row - 1;
            else
                row = row == 14 ? 11 : row + 1;
        } else if (!key.Extended && (key.Code == KeyEnter || key.Code == KeySpace)) {
            std::string ext = (row == 11 || row == 13) ? ".IN" : ".OUT";
            std::string hook = row <= 12 ? name : "ALL";
            std::string file = Config.INOUTPath + hook + ext;
            if (!IsCommandSafePath(file)) {
                // A damaged record's name (or the .IN/.OUT path) runs nothing.
                int inner = SaveScreen();
                ShowStatus("Batch Name Unsafe For A Command Line", StatusAfter::WaitForKey);
                RestoreScreen(inner, true);
                continue;
            }
            int inner = SaveScreen();
            RunEditor(file, hook);
            RestoreScreen(inner, true);
        } else if (!key.Extended && key.Code == KeyEsc) {
            break;
        }
    }
    RestoreScreen(handle, true);
}

void MoveItemList() {
    std::string dataDir = DataDirectory();
    if (!FileExists(dataDir)) CheckDos(DosMakeDir(dataDir), dataDir);
    std::string list = "ITEMLIST." + BaseName;
    if (!FileExists(list)) return;
    std::string target = ItemListName();
    DeleteFile(target);
    RunProgram(DosGetEnv("COMSPEC"), "/C COPY " + list + " " + dataDir + " > NUL",
               ChildScreen::KeepCells);
    // The list goes only once its copy is there whole: a copy that failed (an interpreter
    // that does not copy, a full disk, a data directory that cannot be written) keeps it.
    if (SameFileBytes(list, target))
        DeleteFile(list);
    else
        ShowStatus(list + " Could Not Be Moved", "Into " + dataDir, StatusAfter::WaitForKey);
}
