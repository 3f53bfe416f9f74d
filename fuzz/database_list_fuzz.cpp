// Fuzz target: the database file loaded into the main list, drawn, sorted, moved over and tagged.
#include <cstdlib>

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/datafiles.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "database/sorting.h"
#include "fuzzfile.h"
#include "mainscreen/mainloop.h"
#include "platform/pckeys.h"
#include "platform/screen.h"

namespace {

// Keys that stay inside the program: movement, tags, jumps, display modes, the record's own
// screens and the questions they ask. Enter (play) would leave it.
const int ListKeys[] = {
    256 + ScanUp,
    256 + ScanDown,
    256 + ScanPgUp,
    256 + ScanPgDn,
    256 + ScanHome,
    256 + ScanEnd,
    KeySpace,
    256 + ScanAltY,
    256 + ScanAltJ,
    KeyCtrlC,
    256 + ScanDel,
    256 + ScanAltP,
    256 + ScanAltR,
    256 + ScanAltE,
    256 + ScanAltF,
    256 + ScanF1,
    KeyEsc,
    'Y',
    'N',
    'D',
    'W',
    '0',
    KeyTab,
    256 + ScanLeft,
    256 + ScanRight,
};
constexpr size_t ListKeyCount = sizeof ListKeys / sizeof ListKeys[0];

} // namespace

// Input: a mode byte, a key count, the key bytes, the sort fields (0-ended), then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    uint8_t mode = TakeByte(in);
    FuzzFreshProgram((mode & 1) + 1);
    size_t keyCount = TakeByte(in) % 64;
    size_t keysAt = in.Pos;
    in.Pos += keyCount;
    if (in.Pos > size) in.Pos = size;
    std::string sortFields = TakeText(in, 3);
    WriteFuzzFile(DatabaseFileName(), TakeRest(in));
    RunHeadless(LoadDatabase);
    if (CountWads() < 1 || CountWads() > MaxWads) abort();
    if (!HasValidFileName(WadTable[1])) abort();
    Config.SortFields = sortFields;
    RunHeadless([] { SortWads(false); });
    for (uint8_t display = 0; display < 3; display++) {
        DisplayMode = display;
        SetTextMode((mode & 2) != 0);
        BottomRow = static_cast<uint8_t>(Screen.Rows - 1);
        FuzzInput keys{data, keysAt + keyCount <= size ? keysAt + keyCount : size, keysAt};
        SetKeyScript({});
        ScriptKeysFrom(keys, keyCount, ListKeys, ListKeyCount);
        RunHeadless(MainLoop);
    }
    return 0;
}
