// Fuzz target: the directory walk and every reader built on it (what a WAD needs of an
// engine among them), over arbitrary files.
#include <cstdlib>
#include <filesystem>

#include "fuzzfile.h"
#include "platform/dospath.h"
#include "wadfile/lumpclass.h"
#include "wadfile/waddirectory.h"
#include "wadfile/wadlevels.h"
#include "wadfile/wadneeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameDirectory();
    std::string wad = WriteFuzzWad(data, size);
    // A last byte 0xFC-0xFF extends the file sparsely by 0.5-2 MB, so that a header may claim
    // a directory far larger than the memory the run is given (-malloc_limit_mb). Only one
    // input in 64 is extended: walking such a file takes a hundred times a plain run.
    uint8_t last = size > 0 ? data[size - 1] : 0;
    uint64_t length = size + (last >= 0xFC ? (last - 0xFBu) * (1u << 19) : 0);
    std::filesystem::resize_file(GameDirectory() + "/fuzz.wad", length);
    std::vector<LumpEntry> entries;
    if (length == size) ReadWadDirectory(wad, entries);
    uint64_t walked = 0;
    WalkWadDirectory(wad, [&](const LumpEntry&) { return ++walked, true; });
    // Never more entries than the file has bytes for, and the walk sees what the read sees.
    if (walked * LumpEntrySize > length + LumpEntrySize - 1) abort();
    if (length == size && walked != entries.size()) abort();
    for (uint8_t gameMode : {DoomGame, DoomIIGame}) {
        uint8_t first = 0, second = 0;
        FindFirstLevel(gameMode, wad, first, second);
        std::string code = WadLevelCode(gameMode, wad);
        if (code.empty() || code.size() > 4) abort();
        WadContents contents;
        ClassifyWad(gameMode, wad, contents);
        if (contents.DemoList.size() > MaxDemoListLength) abort();
    }
    // What the WAD needs of an engine (its lumps are read whole, so not on the sparse files).
    if (length == size && ClassifyWadNeeds(wad).Format > FormatUnplayable) abort();
    // The decoder on the raw bytes too.
    DecodeDirectory(data, static_cast<uint32_t>(size), entries);
    return 0;
}
