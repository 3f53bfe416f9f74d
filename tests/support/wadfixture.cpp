// Test WADs built from bytes and from Freedoom's levels.
#include "support/wadfixture.h"

#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>

// Builds WAD images in memory as byte strings and cuts single levels out of an IWAD on disk.
// BuildWad joins header, lump data and directory from the byte helpers. LevelLumps reads that same
// layout back through ReadAt and ReadLE32, and its lump list can go straight into BuildWad. A
// failed open, a short read or a missing marker ends in std::runtime_error.
const char* const Freedoom1Wad = "/usr/share/games/doom/freedoom1.wad";
const char* const Freedoom2Wad = "/usr/share/games/doom/freedoom2.wad";

std::string LE32Bytes(int32_t v) {
    // Shifting an unsigned copy keeps negative values well defined: -2 becomes FE FF FF FF.
    uint32_t u = static_cast<uint32_t>(v);
    std::string s(4, '\0');
    for (int i = 0; i < 4; i++) s[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return s;
}

static std::string LE16Bytes(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string WadHeaderBytes(int32_t lumpCount, int32_t dirOffset, const std::string& ident) {
    std::string id = ident;
    id.resize(4, '\0');
    return id + LE32Bytes(lumpCount) + LE32Bytes(dirOffset);
}

std::string LumpEntryBytes(int32_t offset, int32_t size, const std::string& name) {
    std::string n = name;
    // Pads a short name with NULs and cuts a longer one, so the entry stays 16 bytes.
    n.resize(8, '\0');
    return LE32Bytes(offset) + LE32Bytes(size) + n;
}

std::string ThingBytes(int16_t x, int16_t y, int16_t angle, uint16_t type, uint16_t flags) {
    return LE16Bytes(static_cast<uint16_t>(x)) + LE16Bytes(static_cast<uint16_t>(y)) +
           LE16Bytes(static_cast<uint16_t>(angle)) + LE16Bytes(type) + LE16Bytes(flags);
}

std::string BuildWad(const std::vector<FixtureLump>& lumps, const std::string& ident) {
    std::string data, directory;
    // Data begins right after the 12-byte header, and pos ends up as the directory offset. Lumps
    // of 0, 5 and 3 bytes get offsets 0, 12 and 17, with the directory at 20.
    int32_t pos = 12;
    for (const FixtureLump& l : lumps) {
        directory +=
            LumpEntryBytes(l.Data.empty() ? 0 : pos, static_cast<int32_t>(l.Data.size()), l.Name);
        data += l.Data;
        pos += static_cast<int32_t>(l.Data.size());
    }
    return WadHeaderBytes(static_cast<int32_t>(lumps.size()), pos, ident) + data + directory;
}

std::vector<FixtureLump> NamedLumps(const std::vector<std::string>& names) {
    std::vector<FixtureLump> lumps;
    for (const std::string& n : names) lumps.push_back({n, ""});
    return lumps;
}

// Takes the highest byte first; the caller must ensure that at + 3 lies inside s.
static int32_t ReadLE32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return static_cast<int32_t>(v);
}

// Bytes [offset, offset + size) of an open file.
static std::string ReadAt(std::ifstream& in, int64_t offset, int64_t size) {
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(offset);
    in.read(bytes.data(), size);
    // Reading past the end sets the fail state, so a truncated file throws instead of yielding
    // NUL-filled data.
    if (!in) throw std::runtime_error("short read in fixture IWAD");
    return bytes;
}

std::vector<FixtureLump> LevelLumps(const std::string& iwadHostPath, const std::string& marker,
                                    const std::string& newMarker) {
    static const std::set<std::string> levelParts = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                                     "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                                     "REJECT", "BLOCKMAP"};
    std::ifstream in(iwadHostPath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + iwadHostPath);
    std::string header = ReadAt(in, 0, 12);
    int32_t count = ReadLE32(header, 4), dir = ReadLE32(header, 8);
    std::string directory = ReadAt(in, dir, 16 * static_cast<int64_t>(count));
    std::vector<FixtureLump> lumps;
    for (int32_t i = 0; i < count; i++) {
        size_t at = 16 * static_cast<size_t>(i);
        std::string name = directory.substr(at + 8, 8);
        // Drops the NUL padding; a full 8-character name is kept whole.
        name = name.substr(0, std::strlen(name.c_str()));
        // An empty list means the marker has not been found yet, so earlier entries are skipped.
        if (lumps.empty()) {
            if (name == marker) lumps.push_back({newMarker.empty() ? marker : newMarker, ""});
            continue;
        }
        // The first name outside the set, such as the next level's marker, ends the level.
        if (!levelParts.count(name)) break;
        lumps.push_back({name, ReadAt(in, ReadLE32(directory, at), ReadLE32(directory, at + 4))});
    }
    if (lumps.empty()) throw std::runtime_error(marker + " not in " + iwadHostPath);
    return lumps;
}
