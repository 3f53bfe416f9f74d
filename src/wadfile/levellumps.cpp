// Level markers, a level's lumps, lump records and the thing inclusion rule.
#include "wadfile/levellumps.h"

#include "platform/doserror.h"
#include "wadfile/wadlevels.h"

// Finds the lumps of a chosen level, reads their records and decides which things count. A WAD
// directory names a level once, by its marker, so FindLevelLump carries the latest LevelMarkerName
// result forward and asks IsChosenLevel whether the lumps after it belong to the wanted level.
// ReadLumpRecords then delivers whole records only, and ThingIncluded judges the flags of a single
// thing.
std::string LevelMarkerName(uint8_t gameMode, std::string_view lumpName) {
    if (!IsLevelName(gameMode, lumpName)) return "";
    if (IsDoomII(gameMode)) {
        std::string name(lumpName);
        size_t end = name.find('\0');
        return end == std::string::npos ? name : name.substr(0, end);
    }
    return std::string(lumpName.substr(0, 4));
}

bool IsChosenLevel(uint8_t gameMode, const std::string& currentLevel, uint8_t first,
                   uint8_t second) {
    if (currentLevel.empty()) return false;
    if (IsDoomII(gameMode)) {
        // The length test keeps substr from throwing on a name under three characters. "MAP07"
        // gives "07", which equals 7.
        std::string digits = currentLevel.size() > 3 ? currentLevel.substr(3, 2) : "";
        return LeadingNumber(digits) == first;
    }
    return currentLevel == "E" + std::to_string(first) + "M" + std::to_string(second);
}

int FindLevelLump(uint8_t gameMode, const std::vector<LumpEntry>& entries, uint8_t first,
                  uint8_t second, const std::string& kind) {
    std::string current;
    for (size_t i = 0; i < entries.size(); i++) {
        std::string marker = LevelMarkerName(gameMode, LumpName(entries[i]));
        // Lumps that are no marker leave current alone, so it holds until the next level begins.
        if (!marker.empty()) current = marker;
        if (NameBegins(LumpName(entries[i]), kind) &&
            IsChosenLevel(gameMode, current, first, second))
            return static_cast<int>(i);
    }
    return -1;
}

void ReadLumpRecords(DosFile& file, uint32_t fileLength, int32_t offset, int32_t size,
                     int recordSize, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (offset < 0 || size <= 0 || recordSize <= 0 || static_cast<uint32_t>(offset) >= fileLength)
        return;
    // Rounded up, in 64 bits so the sum cannot overflow: size 25 with 10-byte records gives 3
    // records, 30 bytes. If only 27 bytes remain in the file, this drops to 20.
    uint64_t records = (static_cast<uint64_t>(size) + recordSize - 1) / recordSize;
    uint64_t wanted = records * recordSize;
    uint64_t available = fileLength - static_cast<uint32_t>(offset);
    if (wanted > available) wanted = available - available % recordSize;
    if (wanted == 0) return;
    bytes.resize(wanted);
    CheckDos(DosSeek(file, static_cast<uint32_t>(offset)), file.Name);
    uint32_t got = 0;
    CheckDos(DosRead(file, bytes.data(), static_cast<uint32_t>(wanted), got), file.Name);
    // A short read may end inside a record, and that part is cut off.
    bytes.resize(got - got % recordSize);
}

bool ThingIncluded(uint16_t flags, uint8_t skill, uint8_t multiplayer) {
    bool included;
    if (skill == 1 || skill == 2)
        included = (flags & 1) != 0;
    else if (skill == 3)
        included = (flags & 2) != 0;
    else if (skill == 4 || skill == 5)
        included = (flags & 4) != 0;
    else
        return false;
    bool multiOnly = (flags & 16) != 0;
    if (multiplayer == 0) return included && !multiOnly;
    // The skill bits play no part here, but a skill outside 1-5 has already returned false.
    if (multiplayer == 2) return multiOnly;
    return included;
}
