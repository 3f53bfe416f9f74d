// Auto-sync: publishing the 34-byte record and following it from another game directory.
#include "launch/autosync.h"

#include <algorithm>

#include "core/configrecord.h"
#include "core/listcursor.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/byteorder.h"
#include "platform/console.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dosnames.h"
#include "platform/pckeys.h"
#include "ui/dialogs.h"
#include "ui/keywait.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

constexpr int NameAt = 0;
constexpr int DemoNameAt = 25;
constexpr int NameWidth = 8;
// Pause between two looks at the file: the common path may be a network file system.
constexpr int PollMilliseconds = 100;

std::string TextAt(const uint8_t (&record)[AutoSyncRecordSize], int at) {
    int length = std::min<int>(record[at], NameWidth);
    return std::string(reinterpret_cast<const char*>(record + at + 1), length);
}

void PutText(uint8_t (&record)[AutoSyncRecordSize], int at, const std::string& text) {
    std::string t = text.substr(0, NameWidth);
    record[at] = static_cast<uint8_t>(t.size());
    for (size_t i = 0; i < t.size(); i++) record[at + 1 + i] = static_cast<uint8_t>(t[i]);
}

// A name from another machine shown in a status box: control bytes become '?'.
std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return text;
}

// True when a warp pair is one the level selection of the current mode can give: none (0, 0),
// episode 1-3 and mission 1-9 in DOOM mode, map 1-32 and 0 in DOOM II mode.
bool IsWarpInRange(uint8_t first, uint8_t second) {
    if (first == 0) return second == 0;
    if (DoomIIMode()) return first <= 32 && second == 0;
    return first <= 3 && second >= 1 && second <= 9;
}

// A number an edit box would have turned into 0 (its default) when typed: the same here.
uint16_t WithinOrDefault(uint16_t value, bool inRange) {
    return inRange ? value : 0;
}

void Publish(int index) {
    uint8_t record[AutoSyncRecordSize];
    EncodeAutoSync(index, record);
    std::string name = AutoSyncFileName();
    DosFile file;
    CheckDos(DosCreateReplacing(name, file), name);
    CheckDos(DosWrite(file, record, AutoSyncRecordSize), name);
    CheckDos(DosClose(file), name);
}

// Reads the record; false when the file holds less than a whole record.
bool ReadRecord(uint8_t (&record)[AutoSyncRecordSize]) {
    std::string name = AutoSyncFileName();
    DosFile file;
    if (DosOpen(name, OpenRead, file) != DosOk) return false;
    uint32_t got = 0;
    int error = DosRead(file, record, AutoSyncRecordSize, got);
    DosClose(file);
    return error == DosOk && got == AutoSyncRecordSize;
}

bool Follow(ListCursor& cursor) {
    int screen = SaveScreen();
    bool result = true;
    ShowStatus("Attempting To Auto-Sync", "<ESC> Abort", StatusAfter::Continue);
    for (;;) {
        if (KeyWaiting() && WaitKey() == KeyEsc) {
            result = false;
            break;
        }
        if (FileExists(AutoSyncFileName())) {
            uint8_t record[AutoSyncRecordSize];
            std::string wad;
            if (!ReadRecord(record)) {
                RestoreScreen(screen, false);
                ShowStatus("Error Reading AUTOSYNC." + BaseName, StatusAfter::WaitForKey);
                result = false;
            } else if (!AutoSyncValuesInRange(record)) {
                // Damaged, or written by another program: nothing of it is taken over.
                RestoreScreen(screen, false);
                ShowStatus("Error Reading AUTOSYNC." + BaseName, "Its Settings Are Out Of Range",
                           StatusAfter::WaitForKey);
                result = false;
            } else if (!ApplyAutoSync(record, cursor, wad)) {
                RestoreScreen(screen, false);
                ShowStatus(Printable(wad) + ".WAD Not Found", StatusAfter::WaitForKey);
                result = false;
            }
            break;
        }
        IdleWait(PollMilliseconds);
    }
    RestoreScreen(screen, true);
    return result;
}

} // namespace

std::string AutoSyncFileName() {
    return Config.CommonPath + "AUTOSYNC." + BaseName;
}

void EncodeAutoSync(int index, uint8_t (&record)[AutoSyncRecordSize]) {
    std::fill(std::begin(record), std::end(record), 0);
    const ConfigRecord& c = Config;
    PutText(record, NameAt, WadTable[index].FileName.Get());
    record[9] = WarpEpisode;
    record[10] = WarpMission;
    record[11] = c.SkillLevel;
    record[12] = c.NumPlayers;
    record[13] = c.Monsters;
    record[14] = c.FastMonsters;
    record[15] = c.GameType;
    record[16] = c.PlayType;
    record[17] = LoadGameSlot;
    record[18] = DemoMode;
    PutLE16(record + 19, c.Timer);
    PutLE16(record + 21, c.IPXSocket);
    PutLE16(record + 23, c.MaxDemo);
    PutText(record, DemoNameAt, DemoFileName);
}

bool AutoSyncValuesInRange(const uint8_t (&record)[AutoSyncRecordSize]) {
    return IsWarpInRange(record[9], record[10]) && record[11] >= 1 && record[11] <= 5 &&
           record[12] >= 2 && record[12] <= 4 && record[13] <= 2 && record[14] <= 1 &&
           record[15] <= 4 && record[16] <= 2 && record[17] <= 6 && record[18] <= 2;
}

bool ApplyAutoSync(const uint8_t (&record)[AutoSyncRecordSize], ListCursor& cursor,
                   std::string& wadName) {
    wadName = TextAt(record, NameAt);
    if (!AutoSyncValuesInRange(record)) return false;
    uint16_t index;
    uint8_t page, row;
    if (!IsDosBaseName(wadName) || !LocateWad(2, ' ', wadName, index, page, row)) return false;
    cursor.CursorIndex = index;
    cursor.CurrentPage = page;
    cursor.CursorRow = row;
    ConfigRecord& c = Config;
    WarpEpisode = record[9];
    WarpMission = record[10];
    c.SkillLevel = record[11];
    c.NumPlayers = record[12];
    c.Monsters = record[13];
    c.FastMonsters = record[14];
    c.GameType = record[15];
    c.PlayType = record[16];
    LoadGameSlot = record[17];
    DemoMode = record[18];
    // The numbers the screens fall back to 0 for, as they do: the time limit above 999
    // minutes, the IPX socket above 60,000, a demo buffer outside 129-9999 k.
    uint16_t timer = GetLE16(record + 19);
    uint16_t socket = GetLE16(record + 21);
    uint16_t buffer = GetLE16(record + 23);
    c.Timer = WithinOrDefault(timer, timer <= 999);
    c.IPXSocket = WithinOrDefault(socket, socket <= 60000);
    c.MaxDemo = WithinOrDefault(buffer, buffer >= 129 && buffer <= 9999);
    // A demo name is a DOS base name or none.
    std::string demo = TextAt(record, DemoNameAt);
    DemoFileName = IsDosBaseName(demo) ? demo : "";
    return true;
}

bool AutoSync(int mode, ListCursor& cursor) {
    if (mode == 0) {
        Publish(cursor.CursorIndex);
        return true;
    }
    return Follow(cursor);
}
