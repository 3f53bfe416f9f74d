// Fuzz target: the delete list of unpacked files, read at the clean-up: only unpacked WADs go.
#include <cstdlib>

#include "archive/wadfiles.h"
#include "core/datafiles.h"
#include "fuzzfile.h"
#include "util/files.h"

namespace {

// Files that no delete list may take away.
const char* const Kept[] = {"DOOM.WAD", "DOOM2.WAD", "DOOM.EXE", "TW.BAT", "TWRUN.BAT", "FUZZ.ZIP"};

} // namespace

// Input: the delete list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFreshProgram(1);
    for (const char* name : Kept) WriteFuzzFile(name, "x");
    WriteFuzzFile("UNPACKED.WAD", "x");
    WriteFuzzFile(DatabaseFileName(), "");
    WriteFuzzFile(DeleteListName(), std::string(reinterpret_cast<const char*>(data), size));
    RunHeadless([] { CleanUpWadFiles(1, {.DeleteUnzipped = true}); });
    for (const char* name : Kept)
        if (!FileExists(name)) abort();
    if (!FileExists(DatabaseFileName())) abort();
    return 0;
}
