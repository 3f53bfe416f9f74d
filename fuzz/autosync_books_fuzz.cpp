// Fuzz target: an auto-sync record taken over (and the Game Options screen over its values),
// and the phone and address books read, shown and edited.
#include <cstdlib>
#include <cstring>

#include "core/configrecord.h"
#include "core/listcursor.h"
#include "core/wadtable.h"
#include "fuzzfile.h"
#include "launch/autosync.h"
#include "launch/gameoptions.h"
#include "launch/phonebook.h"
#include "platform/dosentries.h"
#include "platform/pckeys.h"

namespace {

const int BookKeys[] = {
    256 + ScanUp,
    256 + ScanDown,
    256 + ScanLeft,
    256 + ScanRight,
    256 + ScanHome,
    256 + ScanEnd,
    KeyEnter,
    KeyEsc,
    KeyBackspace,
    'A',
    '1',
    '.',
};
constexpr size_t BookKeyCount = sizeof BookKeys / sizeof BookKeys[0];

} // namespace

// Input: a mode byte, a key count, the key bytes, the auto-sync record (34 bytes), then the
// book file (both books).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    FuzzFreshProgram((TakeByte(in) & 1) + 1);
    size_t keyCount = TakeByte(in) % 32;
    size_t keysAt = in.Pos;
    in.Pos = keysAt + keyCount <= size ? keysAt + keyCount : size;
    for (int i = 2; i <= 4; i++) ClearSlot(i);
    WadTable[2].FileName.Set("FUZZ");
    WadTable[3].FileName.Set("OTHER");
    DosMakeDir("COMMON");
    Config.CommonPath = "C:\\COMMON\\";
    std::string record;
    for (int i = 0; i < AutoSyncRecordSize; i++) record += static_cast<char>(TakeByte(in));
    WriteFuzzFile(AutoSyncFileName(), record);
    std::string book = TakeRest(in);
    WriteFuzzFile(PhoneBookFileName(), book);
    WriteFuzzFile(AddressBookFileName(), book);

    auto script = [&] {
        FuzzInput keys{data, keysAt + keyCount <= size ? keysAt + keyCount : size, keysAt};
        SetKeyScript({});
        ScriptKeysFrom(keys, keyCount, BookKeys, BookKeyCount);
        ScriptKey(KeyEsc);
    };
    ListCursor cursor;
    bool taken = false;
    script();
    RunHeadless([&] { taken = AutoSync(1, cursor); });
    if (taken) {
        if (cursor.CursorIndex < 1 || cursor.CursorIndex > 3) abort(); // DOOM, FUZZ or OTHER
        script();
        RunHeadless([&] { GameOptions(cursor.CursorIndex, false); });
    }

    BookEntry entries[BookEntries];
    ReadBook(PhoneBookFileName(), entries);
    for (const BookEntry& e : entries)
        if (EntryDescription(e).size() > BookDescriptionWidth ||
            EntryNumber(e).size() > BookNumberWidth)
            abort();
    script();
    RunHeadless([] { PhoneBook(""); });
    script();
    RunHeadless([] { AddressBook(""); });
    return 0;
}
