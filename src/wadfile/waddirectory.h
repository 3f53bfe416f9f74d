// WAD files: the header, the lump directory, lump names and THINGS records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfiles.h"

constexpr int WadHeaderSize = 12;
constexpr int LumpEntrySize = 16;
constexpr int ThingRecordSize = 10;

// One directory entry. Name holds exactly eight characters, the filling NULs included.
struct LumpEntry {
    int32_t Offset = 0; // file offset of the lump's data
    int32_t Size = 0;   // lump size in bytes
    char Name[8] = {};
};

// One 10-byte record of a THINGS lump.
struct ThingRecord {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Angle = 0;
    uint16_t Type = 0;
    uint16_t Flags = 0;
};

// The eight characters of an entry's name, NULs included.
inline std::string_view LumpName(const LumpEntry& e) {
    return std::string_view(e.Name, 8);
}

// True when the first characters of name are text.
inline bool NameBegins(std::string_view name, std::string_view text) {
    return name.size() >= text.size() && name.compare(0, text.size(), text) == 0;
}

// True when text occurs anywhere in name.
inline bool NameContains(std::string_view name, std::string_view text) {
    return name.find(text) != std::string_view::npos;
}

// Numeric value of a text: its leading decimal number, 0 when it does not begin with a digit.
int LeadingNumber(std::string_view text);

// Reads the 12-byte header of a WAD: lump count and directory offset. A file shorter than the
// header gives 0 and 0. Opening a file that cannot be opened is a run-time error.
void ReadWadHeader(const std::string& path, int32_t& lumpCount, int32_t& dirOffset);

// Reads the header of an open file (from position 0); 0 and 0 when it is too short.
void ReadHeaderFrom(DosFile& file, int32_t& lumpCount, int32_t& dirOffset);

// Number of directory bytes to read: at most lumpCount entries from dirOffset, bounded by the
// end of the file; 0 for a negative count or offset or an offset at or past the end.
uint32_t DirectoryBytes(int32_t lumpCount, int32_t dirOffset, uint32_t fileLength);

// Turns directory bytes into entries; a short last entry is filled up with zero bytes.
void DecodeDirectory(const uint8_t* bytes, uint32_t count, std::vector<LumpEntry>& entries);

// Reads the directory of an open file in one read, bounded by the end of the file.
void ReadDirectoryFrom(DosFile& file, int32_t lumpCount, int32_t dirOffset,
                       std::vector<LumpEntry>& entries);

// Called for each directory entry in order; returning false ends the walk.
using LumpVisitor = std::function<bool(const LumpEntry&)>;

// Walks the directory of an open file an entry at a time, bounded by the end of the file, in
// constant memory whatever the header claims; visit may read elsewhere in the file.
void WalkDirectoryFrom(DosFile& file, int32_t lumpCount, int32_t dirOffset,
                       const LumpVisitor& visit);

// Walks the directory of the WAD at path (opened read-only and closed again).
void WalkWadDirectory(const std::string& path, const LumpVisitor& visit);

// Reads the whole directory of the WAD at path (opened read-only and closed again).
void ReadWadDirectory(const std::string& path, std::vector<LumpEntry>& entries);

// Reads a lump's data in one read; what lies outside the file is left out (a negative offset
// or size, or an offset past the end, gives nothing).
void ReadLumpBytes(DosFile& file, uint32_t fileLength, const LumpEntry& e,
                   std::vector<uint8_t>& bytes);

// Turns THINGS lump bytes into records (whole records only: count = bytes div 10).
void DecodeThings(const uint8_t* bytes, uint32_t count, std::vector<ThingRecord>& things);

// Calls visit for each thing record of a THINGS lump of an open file, a bounded window at a
// time (constant memory whatever the entry claims); returning false ends the walk.
void WalkThings(DosFile& file, uint32_t fileLength, const LumpEntry& e,
                const std::function<bool(const ThingRecord&)>& visit);

// Reads the thing records of a THINGS lump of an open file in one read, bounded by the file.
void ReadThings(DosFile& file, uint32_t fileLength, const LumpEntry& e,
                std::vector<ThingRecord>& things);
