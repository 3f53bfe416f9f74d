// Fuzz target: the headers of damaged saved-game slot files, the Saved Games screen over them
// and the saved game editor.
#include <cstdlib>

#include "core/wadtable.h"
#include "fuzzfile.h"
#include "platform/pckeys.h"
#include "savegames/savedgames.h"

namespace {

const int SavedKeys[] = {
    256 + ScanUp,
    256 + ScanDown,
    256 + ScanDel,
    256 + ScanAltE,
    256 + ScanLeft,
    256 + ScanRight,
    KeyEnter,
    KeyEsc,
    'Y',
    'N',
    '5',
    KeyBackspace,
};
constexpr size_t SavedKeyCount = sizeof SavedKeys / sizeof SavedKeys[0];

} // namespace

// Input: a mode byte, a key count, the key bytes, six length bytes (in units of 4 bytes),
// then the slot files one after the other (the last takes the rest).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    FuzzFreshProgram((TakeByte(in) & 1) + 1);
    size_t keyCount = TakeByte(in) % 32;
    size_t keysAt = in.Pos;
    in.Pos = keysAt + keyCount <= size ? keysAt + keyCount : size;
    size_t lengths[6];
    for (size_t& length : lengths) length = TakeByte(in) * 4u;
    for (int slot = 0; slot < 6; slot++) {
        size_t left = size - in.Pos;
        size_t n = slot < 5 && lengths[slot] < left ? lengths[slot] : left;
        if (n > 0) WriteFuzzFile(SlotFileName(slot), std::string(data + in.Pos, data + in.Pos + n));
        in.Pos += n;
    }
    for (int slot = 0; slot <= 6; slot++)
        if (SavedGameLine(slot).empty()) abort();
    ClearSlot(2);
    WadTable[2].FileName.Set("FUZZ");
    RunHeadless(SelectNewestSavedGame);
    FuzzInput keys{data, keysAt + keyCount <= size ? keysAt + keyCount : size, keysAt};
    ScriptKeysFrom(keys, keyCount, SavedKeys, SavedKeyCount);
    RunHeadless([] { SavedGamesScreen(2); });
    return 0;
}
