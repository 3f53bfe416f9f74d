// Fuzz target: the THINGS reader, with lump offsets and sizes taken from the input.
#include <cstdlib>
#include <cstring>

#include "fuzzfile.h"
#include "platform/doserror.h"
#include "wadfile/waddirectory.h"
#include "wadfile/wadlevels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameDirectory();
    std::string wad = WriteFuzzWad(data, size);
    if (WadPlayModes(wad).size() != 3) abort();

    // The first eight bytes give a lump's offset and size inside the same file.
    if (size >= 8) {
        LumpEntry e;
        std::memcpy(&e.Offset, data, 4);
        std::memcpy(&e.Size, data + 4, 4);
        std::memcpy(e.Name, "THINGS\0\0", 8);
        DosFile file;
        if (DosOpen(wad, OpenRead, file) != DosOk) abort();
        uint32_t length = 0;
        DosFileLength(file, length);
        std::vector<ThingRecord> things;
        ReadThings(file, length, e, things);
        if (things.size() * ThingRecordSize > length) abort();
        DosClose(file);
    }
    std::vector<ThingRecord> things;
    DecodeThings(data, static_cast<uint32_t>(size), things);
    return 0;
}
