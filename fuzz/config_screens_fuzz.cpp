// Fuzz target: the configuration file read, its three settings screens drawn and used, and
// written back (a second read and write must give the same file).
#include <cstdlib>

#include "config/configmenu.h"
#include "config/configpaths.h"
#include "core/configfile.h"
#include "core/datafiles.h"
#include "fuzzfile.h"
#include "platform/pckeys.h"

namespace {

const int ScreenKeys[] = {
    256 + ScanUp,
    256 + ScanDown,
    256 + ScanLeft,
    256 + ScanRight,
    256 + ScanHome,
    256 + ScanEnd,
    KeyEnter,
    KeyEsc,
    KeySpace,
    KeyBackspace,
    KeyTab,
    '1',
    'A',
    '\\',
    '.',
};
constexpr size_t ScreenKeyCount = sizeof ScreenKeys / sizeof ScreenKeys[0];

std::string ConfigBytes() {
    return ReadFuzzFile(ConfigFileName());
}

} // namespace

// Input: a mode byte, a key count, the key bytes, then the configuration file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in{data, size};
    FuzzFreshProgram((TakeByte(in) & 1) + 1);
    size_t keyCount = TakeByte(in) % 48;
    size_t keysAt = in.Pos;
    in.Pos = keysAt + keyCount <= size ? keysAt + keyCount : size;
    WriteFuzzFile(ConfigFileName(), TakeRest(in));
    RunHeadless(ReadConfig);
    for (void (*screen)() : {GeneralScreen, ProgramsScreen, ParametersScreen}) {
        FuzzInput keys{data, in.Pos, keysAt};
        SetKeyScript({});
        ScriptKeysFrom(keys, keyCount, ScreenKeys, ScreenKeyCount);
        RunHeadless(screen);
    }
    RunHeadless(WriteConfig);
    std::string first = ConfigBytes();
    RunHeadless(ReadConfig);
    RunHeadless(WriteConfig);
    if (ConfigBytes() != first) abort();
    return 0;
}
