// Test WADs: built from lump lists and raw bytes, or from one level of a Freedoom IWAD.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Host paths of Debian's Freedoom IWADs.
extern const char* const Freedoom1Wad;
extern const char* const Freedoom2Wad;

// One lump of a fixture WAD: its name (up to 8 characters, NUL-filled) and its data.
struct FixtureLump {
    std::string Name;
    std::string Data;
};

// The 4-byte little-endian form of v.
std::string LE32Bytes(int32_t v);
// The 12-byte header: identification, lump count, directory offset.
std::string WadHeaderBytes(int32_t lumpCount, int32_t dirOffset, const std::string& ident = "PWAD");
// One 16-byte directory entry.
std::string LumpEntryBytes(int32_t offset, int32_t size, const std::string& name);
// One 10-byte THINGS record.
std::string ThingBytes(int16_t x, int16_t y, int16_t angle, uint16_t type, uint16_t flags);
// A complete WAD: header, the lumps' data in order, then the directory.
std::string BuildWad(const std::vector<FixtureLump>& lumps, const std::string& ident = "PWAD");
// Lumps named only (no data), for directory tests.
std::vector<FixtureLump> NamedLumps(const std::vector<std::string>& names);
// The marker lump and the level lumps after it (THINGS ... BLOCKMAP) of a level of an IWAD,
// read with plain host file access; the marker is renamed to newMarker when given.
std::vector<FixtureLump> LevelLumps(const std::string& iwadHostPath, const std::string& marker,
                                    const std::string& newMarker = "");
