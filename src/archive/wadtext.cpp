// A WAD's description text (viewed, unpacked when needed) and the user's notes file (edited).
#include "archive/wadtext.h"

#include "archive/wadfiles.h"
#include "archive/zipcommands.h"
#include "core/configrecord.h"
#include "core/runexternal.h"
#include "core/wadrecord.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"

void ViewWadText(int index) {
    int h = SaveScreen();
    std::string name = WadTable[index].FileName.Get();
    std::string text = name + ".TXT";
    // This result guards the viewer as well as the unpacking, since the name goes into both
    // command lines. An unsafe name ends in the Not Found box even when such a file exists.
    bool safe = IsCommandSafeName(text);
    bool unpacked = false;
    if (safe && !FileExists(text) && IsCommandSafeRecord(index) &&
        FileExists(WadArchiveName(index))) {
        ShowStatus("UnZIPing " + text, StatusAfter::Continue);
        RunZipCommand(UnzipTextCommand(index));
        // Remembers that this call ran the extraction, so only a text that was missing before is
        // deleted after viewing. One that already lay in the game directory is kept.
        unpacked = true;
    }
    // Looked up again because the extraction may have produced nothing.
    if (safe && FileExists(text)) {
        SetBackground(0);
        ClearScreen();
        CursorOn();
        RunExternal(Config.ViewerName + " " + text);
        CursorOff();
        ClearScreen();
        if (unpacked) DeleteFile(text);
        RestoreTextMode();
    } else {
        ShowStatus(text + " Not Found", StatusAfter::WaitForKey);
    }
    RestoreScreen(h, true);
}

void EditWadNotes(int index) {
    std::string name = WadTable[index].FileName.Get();
    int h = SaveScreen();
    if (!IsCommandSafeName(name + ".NOT")) {
        // A damaged record's name would change the editor's command line: nothing runs.
        ShowStatus("WAD Name Unsafe For A Command Line", StatusAfter::WaitForKey);
        RestoreScreen(h, true);
        return;
    }
    SetBackground(0);
    ClearScreen();
    CursorOn();
    RunExternal(Config.EditorName + " " + NotesFileName(index));
    CursorOff();
    ClearScreen();
    // The name has no directory, so this acts on the game directory and not on the place of the
    // notes file. The result is ignored, so a missing file is no error.
    DeleteFile(name + ".BAK");
    RestoreTextMode();
    RestoreScreen(h, true);
}
