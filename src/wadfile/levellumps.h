// The lumps of one level: level markers in directory order, a level's lumps by kind, their
// records read within the file, and the skill and multiplayer rule of THINGS flags.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosfiles.h"
#include "wadfile/waddirectory.h"

// The level a directory entry's name makes current, or "" when it is no level marker: DOOM
// mode the first four characters, DOOM II mode the whole name.
std::string LevelMarkerName(uint8_t gameMode, std::string_view lumpName);

// True when the current level is the chosen pair: DOOM mode "E" + first + "M" + second, DOOM
// II mode the number of characters 4-5 equal to first.
bool IsChosenLevel(uint8_t gameMode, const std::string& currentLevel, uint8_t first,
                   uint8_t second);

// Index in entries of the chosen level's first lump whose name begins with kind ("VERTEXES",
// "LINEDEFS", "THINGS"); -1 when the level has none.
int FindLevelLump(uint8_t gameMode, const std::vector<LumpEntry>& entries, uint8_t first,
                  uint8_t second, const std::string& kind);

// Reads the records of a lump: record after record from offset while the position is before
// offset + size, each whole record within the file (a last partial record is completed with
// the bytes that follow the lump). Negative offsets or sizes give nothing.
void ReadLumpRecords(DosFile& file, uint32_t fileLength, int32_t offset, int32_t size,
                     int recordSize, std::vector<uint8_t>& bytes);

// True when a thing with these flags is included for skill (1-5) and multiplayer (0 "NO",
// 1 "YES", 2 "Only"): skills 1-2 need bit 0, 3 bit 1, 4-5 bit 2; "NO" drops things with bit 4,
// "Only" takes exactly the things with bit 4.
bool ThingIncluded(uint16_t flags, uint8_t skill, uint8_t multiplayer);
