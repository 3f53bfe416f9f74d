// Deleting a WAD's files and marking its record, restoring it, and packing the database.
#include "database/deletepack.h"

#include <string>

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "database/editentry.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

// The four files a WAD may own, in the order they are asked for.
enum WadFileKind { ArchiveFile, UnpackedFile, SavedGamesFile, NotesFile };

struct WadFileQuestion {
    WadFileKind Kind;
    const char* Title;
    const char* Extension;
};

const WadFileQuestion FileQuestions[4] = {
    {ArchiveFile, "Delete ZIP", ".ZIP"},
    {UnpackedFile, "Delete WAD", ".WAD"},
    {SavedGamesFile, "Delete Saved Games", ".SAV"},
    {NotesFile, "Delete Notes", ".NOT"},
};

std::string WadFileName(const WadRecord& r, WadFileKind kind) {
    std::string name = r.FileName.Get();
    switch (kind) {
    case ArchiveFile: return Config.WADPath + r.Path.Get() + "\\" + name + ".ZIP";
    case UnpackedFile: return name + ".WAD";
    case SavedGamesFile: return SavedGameArchiveFor(name);
    default: return NotesFileFor(name);
    }
}

// Deletes a file when it is there; errors are ignored.
void DeleteIfPresent(const std::string& name) {
    if (FileExists(name)) DeleteFile(name);
}

void AskDeleteFiles(int slot) {
    WadRecord& r = WadTable[slot];
    std::string name = r.FileName.Get();
    for (const WadFileQuestion& q : FileQuestions) {
        // A damaged record names no file of its own: nothing outside is ever deleted for it.
        if (!HasValidNames(r)) break;
        // The game's own IWAD in slot 1 is never offered for deletion.
        if (q.Kind == UnpackedFile && slot == 1) continue;
        std::string file = WadFileName(r, q.Kind);
        if (!FileExists(file)) continue;
        if (AskQuestion(q.Title,
                        "\x03"
                        "15Delete " +
                            name + q.Extension + "?",
                        false, false) == AnswerYes)
            DeleteIfPresent(file);
    }
    if (slot == 1) return;
    if (AskQuestion("Delete Record",
                    "\x03"
                    "15Mark " +
                        name + ".WAD's Record For Deletion?",
                    false, false) == AnswerYes)
        r.Deleted = 1;
}

// The WAD's own files of the data directory besides its saved games and notes: its engine
// choice and per-map results. They go with the record.
void DeletePerWadData(const std::string& name) {
    DeleteIfPresent(EngineChoiceFor(name));
    DeleteIfPresent(LevelResultsFor(name));
}

bool AnyMarked() {
    uint16_t count = CountWads();
    for (uint16_t i = 1; i <= count; i++)
        if (WadTable[i].Deleted == 1) return true;
    return false;
}

} // namespace

void DeleteOrRestoreWad(int slot) {
    int handle = SaveScreen();
    WadRecord& r = WadTable[slot];
    if (r.Deleted == 1) {
        if (AskQuestion("Restore WAD",
                        "\x03"
                        "15Restore " +
                            r.FileName.Get() + ".WAD?",
                        true, false, 20, 59) == AnswerYes)
            r.Deleted = 0;
    } else {
        AskDeleteFiles(slot);
    }
    SaveRecord(slot);
    ResortIf("2");
    RestoreScreen(handle, true);
}

void PackDatabase(ListCursor& cursor) {
    int handle = SaveScreen();
    if (!AnyMarked()) {
        ShowStatus("No WADs Marked For Deletion", StatusAfter::WaitForKey);
    } else if (AskQuestion("Pack DataBase",
                           "\x03"
                           "15Remove WADs Marked For Deletion?",
                           false, true, 20, 59) == AnswerYes) {
        ShowStatus("Working", StatusAfter::Continue);
        // Slot 1 is the game's own IWAD: it is never packed away, whatever its mark says.
        WadTable[1].Deleted = 0;
        uint16_t count = CountWads();
        for (uint16_t i = 2; i <= count; i++) {
            if (WadTable[i].Deleted != 1 || !HasValidNames(WadTable[i])) continue;
            // A WAD without an archive is its only copy (one kept loose): packing leaves it.
            bool packed = FileExists(WadFileName(WadTable[i], ArchiveFile));
            for (const WadFileQuestion& q : FileQuestions)
                if (q.Kind != UnpackedFile || packed)
                    DeleteIfPresent(WadFileName(WadTable[i], q.Kind));
            DeletePerWadData(WadTable[i].FileName.Get());
        }
        SaveDatabase(true);
        for (int slot = 1; slot <= MaxWads; slot++) ClearSlot(slot);
        LoadDatabase();
        cursor = ListCursor();
    }
    RestoreScreen(handle, true);
}
