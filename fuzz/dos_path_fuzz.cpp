// Fuzz target: the DOS path resolver over a small tree; what lies on drive C: never resolves
// outside the game directory.
#include <cstdlib>

#include "fuzzfile.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dospath.h"

namespace {

// True when hostPath is the game directory or lies below it.
bool InGameDirectory(const std::string& hostPath) {
    std::string root = GameDirectory();
    return hostPath == root || hostPath.compare(0, root.size() + 1, root + "/") == 0;
}

} // namespace

// Input: a byte choosing the current directory, then the name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool made = false;
    if (!made) {
        FuzzFreshProgram(1);
        DosMakeDir("SUB");
        DosMakeDir("SUB\\DEEP");
        WriteFuzzFile("SUB\\FILE.TXT", "x");
        WriteFuzzFile("Mixed.Wad", "x");
        WriteFuzzFile("mixed.wad", "x");
        made = true;
    }
    FuzzInput in{data, size};
    const char* places[] = {"C:\\", "C:\\SUB", "C:\\SUB\\DEEP"};
    if (DosChangeDir(places[TakeByte(in) % 3]) != DosOk) abort();
    std::string name = TakeRest(in);
    bool onC = DosDriveOf(name) == 'C';
    for (bool forCreate : {false, true}) {
        std::string host;
        int err = DosToHostPath(name, host, forCreate);
        if (err == DosOk && onC && !IsDosDevice(name) && host != "/dev/null" &&
            !InGameDirectory(host))
            abort();
    }
    std::string canonical = CanonicalDosPath(name);
    if (CanonicalDosPath(canonical) != canonical) abort();
    if (DosChangeDir(name) == DosOk && onC && DosCurrentDir().compare(0, 2, "C:") != 0) abort();
    return 0;
}
