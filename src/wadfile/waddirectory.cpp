// WAD header and directory reading, bounded by the end of the file.
#include "wadfile/waddirectory.h"

#include <algorithm>
#include <cstring>

#include "platform/byteorder.h"
#include "platform/doserror.h"

// Reads the header, lump directory, lump data and thing records of a WAD. The functions that take
// a path open the file, get the lump count and directory offset from the header, pass both to a
// function that works on the open file, and close it. Counts and offsets found in the file are
// clipped to its real length before they size a read, so a damaged WAD gives fewer entries or
// none. The Read functions collect a vector, while the Walk functions pass records to a callback
// from a fixed window and stop when it returns false.
int LeadingNumber(std::string_view text) {
    int n = 0;
    for (char c : text) {
        // A NUL ends the number too, so the text "1" followed by a NUL gives 1.
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

void ReadHeaderFrom(DosFile& file, int32_t& lumpCount, int32_t& dirOffset) {
    // Zeroed first, so that each early return below describes an empty directory.
    lumpCount = 0;
    dirOffset = 0;
    uint8_t header[WadHeaderSize];
    uint32_t got = 0;
    if (DosSeek(file, 0) != DosOk) return;
    if (DosRead(file, header, WadHeaderSize, got) != DosOk || got < WadHeaderSize) return;
    // The four signature bytes before this field are not examined, so IWAD and PWAD files read
    // alike.
    lumpCount = GetLE32(header + 4);
    dirOffset = GetLE32(header + 8);
}

void ReadWadHeader(const std::string& path, int32_t& lumpCount, int32_t& dirOffset) {
    DosFile file;
    CheckDos(DosOpen(path, OpenRead, file), path);
    ReadHeaderFrom(file, lumpCount, dirOffset);
    DosClose(file);
}

uint32_t DirectoryBytes(int32_t lumpCount, int32_t dirOffset, uint32_t fileLength) {
    // Negative values must be gone before the casts below, which would turn them into huge
    // unsigned numbers.
    if (lumpCount <= 0 || dirOffset < 0) return 0;
    uint32_t start = static_cast<uint32_t>(dirOffset);
    if (start >= fileLength) return 0;
    // Needs 64 bits: the largest lumpCount times 16 is about 2^35. With 10 entries wanted at
    // offset 900 of a 1000-byte file, wanted is 160 and there is 100, so 100 is returned.
    uint64_t wanted = static_cast<uint64_t>(lumpCount) * LumpEntrySize;
    uint64_t there = fileLength - start;
    return static_cast<uint32_t>(std::min(wanted, there));
}

void DecodeDirectory(const uint8_t* bytes, uint32_t count, std::vector<LumpEntry>& entries) {
    entries.clear();
    // Rounds up to count a cut last entry: 100 bytes make 7 entries, the last with only 4 real
    // bytes, its Offset, while its Size and Name stay zero.
    entries.reserve((count + LumpEntrySize - 1) / LumpEntrySize);
    for (uint32_t pos = 0; pos < count; pos += LumpEntrySize) {
        uint8_t raw[LumpEntrySize] = {};
        std::memcpy(raw, bytes + pos, std::min<uint32_t>(LumpEntrySize, count - pos));
        LumpEntry e;
        e.Offset = GetLE32(raw);
        e.Size = GetLE32(raw + 4);
        std::memcpy(e.Name, raw + 8, 8);
        entries.push_back(e);
    }
}

void ReadDirectoryFrom(DosFile& file, int32_t lumpCount, int32_t dirOffset,
                       std::vector<LumpEntry>& entries) {
    entries.clear();
    uint32_t length = 0;
    if (DosFileLength(file, length) != DosOk) return;
    uint32_t count = DirectoryBytes(lumpCount, dirOffset, length);
    if (count == 0 || DosSeek(file, static_cast<uint32_t>(dirOffset)) != DosOk) return;
    std::vector<uint8_t> bytes(count);
    uint32_t got = 0;
    // A short read or a read error ends the directory where the bytes end.
    DosRead(file, bytes.data(), count, got);
    DecodeDirectory(bytes.data(), std::min(got, count), entries);
}

void WalkDirectoryFrom(DosFile& file, int32_t lumpCount, int32_t dirOffset,
                       const LumpVisitor& visit) {
    // Entries read at once: the directory is walked through this window, never held whole.
    constexpr uint32_t WindowEntries = 1024;
    uint32_t length = 0;
    if (DosFileLength(file, length) != DosOk) return;
    uint32_t count = DirectoryBytes(lumpCount, dirOffset, length);
    // A negative offset makes count 0, so the wrapped value is never used.
    uint32_t position = static_cast<uint32_t>(dirOffset);
    std::vector<uint8_t> window(WindowEntries * LumpEntrySize);
    std::vector<LumpEntry> entries;
    while (count > 0) {
        uint32_t want = std::min<uint32_t>(count, WindowEntries * LumpEntrySize);
        // Seeks before every window because visit may have moved the file position, as
        // WadPlayModes does when it reads THINGS lumps during the walk.
        if (DosSeek(file, position) != DosOk) return;
        uint32_t got = 0;
        // A short read or a read error ends the directory where the bytes end.
        DosRead(file, window.data(), want, got);
        // The window is a multiple of the entry size, so no entry is split between two windows;
        // only the last piece can end in a partial one.
        DecodeDirectory(window.data(), std::min(got, want), entries);
        for (const LumpEntry& e : entries)
            if (!visit(e)) return;
        if (got < want) return;
        position += want;
        count -= want;
    }
}

void WalkWadDirectory(const std::string& path, const LumpVisitor& visit) {
    DosFile file;
    CheckDos(DosOpen(path, OpenRead, file), path);
    int32_t lumpCount = 0, dirOffset = 0;
    ReadHeaderFrom(file, lumpCount, dirOffset);
    // When visit stops the walk early, control still returns here and the file is closed.
    WalkDirectoryFrom(file, lumpCount, dirOffset, visit);
    DosClose(file);
}

void ReadWadDirectory(const std::string& path, std::vector<LumpEntry>& entries) {
    DosFile file;
    CheckDos(DosOpen(path, OpenRead, file), path);
    int32_t lumpCount = 0, dirOffset = 0;
    ReadHeaderFrom(file, lumpCount, dirOffset);
    ReadDirectoryFrom(file, lumpCount, dirOffset, entries);
    DosClose(file);
}

void ReadLumpBytes(DosFile& file, uint32_t fileLength, const LumpEntry& e,
                   std::vector<uint8_t>& bytes) {
    // Cleared first, so each early return leaves an empty result and not the bytes of a previous
    // lump.
    bytes.clear();
    if (e.Offset < 0 || e.Size <= 0) return;
    uint32_t start = static_cast<uint32_t>(e.Offset);
    if (start >= fileLength) return;
    // Clips to the end of the file: Size 50 at offset 990 of 1000 bytes reads 10.
    uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(e.Size), fileLength - start);
    if (DosSeek(file, start) != DosOk) return;
    bytes.resize(count);
    uint32_t got = 0;
    DosRead(file, bytes.data(), count, got);
    // Drops the zero bytes that a short read left at the end of the buffer.
    bytes.resize(std::min(got, count));
}

void DecodeThings(const uint8_t* bytes, uint32_t count, std::vector<ThingRecord>& things) {
    things.clear();
    things.reserve(count / ThingRecordSize);
    // A partial record at the end is dropped, unlike a partial directory entry: 25 bytes give 2
    // things.
    for (uint32_t pos = 0; pos + ThingRecordSize <= count; pos += ThingRecordSize) {
        ThingRecord t;
        // Coordinates and angle are signed 16-bit values; Type and Flags stay unsigned, so values
        // above 32767 remain positive.
        t.X = static_cast<int16_t>(GetLE16(bytes + pos));
        t.Y = static_cast<int16_t>(GetLE16(bytes + pos + 2));
        t.Angle = static_cast<int16_t>(GetLE16(bytes + pos + 4));
        t.Type = GetLE16(bytes + pos + 6);
        t.Flags = GetLE16(bytes + pos + 8);
        things.push_back(t);
    }
}

void ReadThings(DosFile& file, uint32_t fileLength, const LumpEntry& e,
                std::vector<ThingRecord>& things) {
    std::vector<uint8_t> bytes;
    ReadLumpBytes(file, fileLength, e, bytes);
    DecodeThings(bytes.data(), static_cast<uint32_t>(bytes.size()), things);
}

void WalkThings(DosFile& file, uint32_t fileLength, const LumpEntry& e,
                const std::function<bool(const ThingRecord&)>& visit) {
    constexpr uint32_t WindowThings = 1024;
    if (e.Offset < 0 || e.Size <= 0) return;
    uint32_t start = static_cast<uint32_t>(e.Offset);
    if (start >= fileLength) return;
    uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(e.Size), fileLength - start);
    std::vector<uint8_t> window(WindowThings * ThingRecordSize);
    std::vector<ThingRecord> things;
    while (count >= ThingRecordSize) {
        uint32_t want = std::min<uint32_t>(count, WindowThings * ThingRecordSize);
        // Only the last window is affected: 25 bytes left become 20, and the remaining 5 then end
        // the loop.
        want -= want % ThingRecordSize;
        // Does not rely on the file position, which visit may change between windows.
        if (DosSeek(file, start) != DosOk) return;
        uint32_t got = 0;
        DosRead(file, window.data(), want, got);
        DecodeThings(window.data(), std::min(got, want), things);
        for (const ThingRecord& t : things)
            if (!visit(t)) return;
        if (got < want) return;
        start += want;
        count -= want;
    }
}
