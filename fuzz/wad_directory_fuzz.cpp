// Fuzz target: the directory walk and every reader built on it, over arbitrary files.
#include <cstdlib>

#include "core/lumpclass.h"
#include "core/programstate.h"
#include "core/waddirectory.h"
#include "core/wadlevels.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameDirectory();
    std::string wad = WriteFuzzWad(data, size);
    std::vector<LumpEntry> entries;
    ReadWadDirectory(wad, entries);
    // Never more entries than the file has bytes for.
    if (entries.size() * LumpEntrySize > size + LumpEntrySize - 1) abort();
    for (uint8_t mode : {1, 2}) {
        GameMode = mode;
        uint8_t first = 0, second = 0;
        FindFirstLevel(wad, first, second);
        std::string code = WadLevelCode(wad);
        if (code.empty() || code.size() > 4) abort();
        WadContents contents;
        ClassifyWad(wad, contents);
        if (contents.DemoList.size() > MaxDemoListLength) abort();
    }
    // The decoder on the raw bytes too.
    DecodeDirectory(data, static_cast<uint32_t>(size), entries);
    return 0;
}
