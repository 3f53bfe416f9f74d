// Classification of what a WAD needs of an engine: the specials, flags and thing types each
// engine family defines, the vanilla limits, and the lumps only some engines read.
#include "wadfile/wadneeds.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/asciicase.h"
#include "platform/byteorder.h"
#include "platform/doserror.h"
#include "wadfile/waddirectory.h"

namespace {

// Linedef types, by the family that first defines them. Types no family defines (340, used by
// Freedoom's E2M1, among them) are ignored, as every engine ignores them.
struct SpecialRange {
    uint16_t First, Last;
    uint8_t Format;
};
// Boom's decorative types change only how a level looks (a vanilla engine plays it the same,
// without the effect), so they need nothing (boomref.txt): texture scrollers without carrying
// 85, 245, 246, 249, 250, 251, 254, 255; light transfers 213, 261; fake floors 242 (drawn
// heights only); translucency 260. They come first: the first matching row decides.
const SpecialRange LinedefTypes[] = {
    {85, 85, FormatVanilla},
    {213, 213, FormatVanilla},
    {242, 242, FormatVanilla},
    {245, 246, FormatVanilla},
    {249, 251, FormatVanilla},
    {254, 255, FormatVanilla},
    {260, 261, FormatVanilla},
    // DOOM 1.9 (linuxdoom p_spec.c, p_switch.c: P_CrossSpecialLine, P_UseSpecialLine,
    // P_ShootSpecialLine, P_SpawnSpecials): 1-141, where 78 and 85 are unused.
    {1, 77, FormatVanilla},
    {78, 78, FormatBoom}, // boomref.txt: SR change texture and effect (numeric model)
    {79, 84, FormatVanilla},
    {86, 141, FormatVanilla},
    // Boom 2.02 (boomref.txt, "Extended linedef types"): 142-269.
    {142, 269, FormatBoom},
    // MBF (mbfedit.txt): 271 and 272, sky transfer.
    {271, 272, FormatMbf},
    // MBF21 format document v1.4, "Linedef types": 1024-1026, tagged scrollers.
    {1024, 1026, FormatMbf21},
    // Boom generalised linedef types (boomref.txt, "Generalized linedef types"): 0x2F80 on.
    {0x2F80, 0xFFFF, FormatBoom},
};

// DOOM 1.9 sector types (p_spec.c: P_SpawnSpecials, P_PlayerInSpecialSector): 1-17 except 6
// and 15. Boom keeps them in bits 0-4 and adds generalised bits 5-9 (damage 5-6, secret 7,
// friction 8, push/pull 9; boomref.txt "Generalized sector types"); MBF21 adds bits 12-13
// (alternate damage, kill grounded monsters; MBF21 format document v1.4).
constexpr uint16_t BoomSectorBits = 0x03E0;
constexpr uint16_t Mbf21SectorBits = 0x3000;

// Linedef flags: Boom 0x200 (pass use through, boomref.txt); MBF21 0x1000 and 0x2000 (block
// land monsters, block players). 0x800 is reserved: Boom and MBF21 engines then ignore every
// flag from 0x200 up (the repair of maps whose editors set stray bits).
constexpr uint16_t BoomLineFlags = 0x0200;
constexpr uint16_t Mbf21LineFlags = 0x3000;
constexpr uint16_t ReservedLineFlag = 0x0800;

// Thing flags: MBF 0x80 (friendly, mbfedit.txt). 0x100 is reserved: MBF engines then ignore
// 0x20-0x80. Boom's 0x20 and 0x40 (not in deathmatch / co-op) change nothing in a single-
// player game, so they need nothing.
constexpr uint16_t MbfThingFlag = 0x0080;
constexpr uint16_t ReservedThingFlag = 0x0100;

// Thing types: Boom 5001 and 5002 (point pusher and puller, boomref.txt); MBF 888 (helper
// dog, mbfedit.txt).
struct ThingTypeNeed {
    uint16_t Type;
    uint8_t Format;
};
const ThingTypeNeed ThingTypes[] = {{5001, FormatBoom}, {5002, FormatBoom}, {888, FormatMbf}};

// Vanilla limits that a map's lumps show: 16-bit signed indexes of vertexes, sidedefs, lines,
// sectors, segs, subsectors and nodes (p_setup.c), 16-bit signed BLOCKMAP offsets, and 64
// scrolling walls (MAXLINEANIMS, p_spec.c; chocolate-doom stops with an error beyond it).
constexpr int32_t MaxIndex = 32767;
constexpr int32_t MaxBlockmapBytes = 65536;
constexpr int MaxScrollingWalls = 64;

// Lumps of ZDoom-family engines, which none of ours reads (a WAD that has them relies on them).
const std::string_view ZdoomLumps[] = {"DECORATE", "ZSCRIPT", "ZMAPINFO", "MAPINFO"};

// MBF code pointers (mbfedit.txt) in a DEHACKED patch need MBF.
const std::string_view MbfPointers[] = {
    "A_DETONATE",   "A_MUSHROOM",        "A_SPAWN",      "A_TURN",       "A_FACE",
    "A_SCRATCH",    "A_PLAYSOUND",       "A_RANDOMJUMP", "A_LINEEFFECT", "A_DIE",
    "A_FIREOLDBFG", "A_BETASKULLATTACK", "A_STOP",
};

// The lump name without its filling NULs.
std::string Trimmed(const LumpEntry& e) {
    std::string_view name = LumpName(e);
    return std::string(name.substr(0, std::min(name.find('\0'), name.size())));
}

// Raises the need to format with its reason (the first reason of the highest format stays).
void Raise(WadNeeds& needs, uint8_t format, const std::string& reason) {
    if (format > needs.Format) {
        needs.Format = format;
        needs.Reason = reason;
    }
}

std::string In(const std::string& map) {
    return map.empty() ? "" : " (" + map + ")";
}

uint8_t LinedefTypeFormat(uint16_t type, bool& defined) {
    for (const SpecialRange& r : LinedefTypes)
        if (type >= r.First && type <= r.Last) {
            defined = true;
            return r.Format;
        }
    defined = false;
    return FormatVanilla;
}

void ScanLinedefs(const std::vector<uint8_t>& bytes, const std::string& map, bool countSpecials,
                  WadNeeds& needs) {
    constexpr size_t Size = 14;
    int scrollers = 0;
    for (size_t at = 0; at + Size <= bytes.size(); at += Size) {
        uint16_t flags = GetLE16(bytes.data() + at + 4);
        uint16_t type = GetLE16(bytes.data() + at + 6);
        if (type == 48) scrollers++;
        if (!countSpecials) continue;
        bool defined = false;
        uint8_t format = LinedefTypeFormat(type, defined);
        if (defined) Raise(needs, format, "linedef type " + std::to_string(type) + In(map));
        if ((flags & ReservedLineFlag) != 0) continue;
        if ((flags & Mbf21LineFlags) != 0)
            Raise(needs, FormatMbf21,
                  "linedef flag " + std::to_string(flags & Mbf21LineFlags) + In(map));
        if ((flags & BoomLineFlags) != 0)
            Raise(needs, FormatBoom, "linedef flag " + std::to_string(BoomLineFlags) + In(map));
    }
    if (scrollers > MaxScrollingWalls)
        Raise(needs, FormatLimitRemoving, std::to_string(scrollers) + " scrolling walls" + In(map));
}

void ScanSectors(const std::vector<uint8_t>& bytes, const std::string& map, WadNeeds& needs) {
    constexpr size_t Size = 26;
    for (size_t at = 0; at + Size <= bytes.size(); at += Size) {
        uint16_t type = GetLE16(bytes.data() + at + 22);
        if ((type & Mbf21SectorBits) != 0)
            Raise(needs, FormatMbf21, "sector type " + std::to_string(type) + In(map));
        else if ((type & BoomSectorBits) != 0)
            Raise(needs, FormatBoom, "sector type " + std::to_string(type) + In(map));
    }
}

void ScanThings(const std::vector<uint8_t>& bytes, const std::string& map, WadNeeds& needs) {
    std::vector<ThingRecord> things;
    DecodeThings(bytes.data(), static_cast<uint32_t>(bytes.size()), things);
    for (const ThingRecord& t : things) {
        for (const ThingTypeNeed& n : ThingTypes)
            if (t.Type == n.Type)
                Raise(needs, n.Format, "thing type " + std::to_string(t.Type) + In(map));
        if ((t.Flags & ReservedThingFlag) == 0 && (t.Flags & MbfThingFlag) != 0)
            Raise(needs, FormatMbf, "thing flag " + std::to_string(MbfThingFlag) + In(map));
    }
}

// A count of records beyond a vanilla index limit, of the records the file really holds.
void CheckCount(const LumpEntry& e, uint32_t fileLength, int recordSize, const std::string& what,
                const std::string& map, WadNeeds& needs) {
    if (e.Offset < 0 || e.Size <= 0 || static_cast<uint32_t>(e.Offset) >= fileLength) return;
    uint32_t held =
        std::min(static_cast<uint32_t>(e.Size), fileLength - static_cast<uint32_t>(e.Offset));
    int32_t count = static_cast<int32_t>(held / static_cast<uint32_t>(recordSize));
    if (count > MaxIndex)
        Raise(needs, FormatLimitRemoving, std::to_string(count) + " " + what + In(map));
}

// The text of a lump, upper-cased, up to a bound that any real patch stays within.
std::string UpperText(DosFile& file, uint32_t fileLength, const LumpEntry& e) {
    constexpr int32_t MaxText = 4 * 1024 * 1024;
    LumpEntry bounded = e;
    bounded.Size = std::min(e.Size, MaxText);
    std::vector<uint8_t> bytes;
    ReadLumpBytes(file, fileLength, bounded, bytes);
    std::string text(bytes.begin(), bytes.end());
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

// "Doom version = 2021" on a line of its own (any spacing, any case).
bool StatesMbf21(const std::string& upper) {
    size_t at = 0;
    while ((at = upper.find("DOOM VERSION", at)) != std::string::npos) {
        size_t p = at + 12;
        while (p < upper.size() && (upper[p] == ' ' || upper[p] == '\t')) p++;
        if (p < upper.size() && upper[p] == '=') {
            p++;
            while (p < upper.size() && (upper[p] == ' ' || upper[p] == '\t')) p++;
            if (upper.compare(p, 4, "2021") == 0) return true;
        }
        at = p;
    }
    return false;
}

// What a DEHACKED patch needs: MBF21 by its version line, MBF by MBF code pointers, and a
// BEX code pointer section what chocolate-doom lacks.
void ScanDehacked(const std::string& upper, WadNeeds& needs) {
    if (StatesMbf21(upper)) Raise(needs, FormatMbf21, "DEHACKED: Doom version = 2021");
    for (std::string_view pointer : MbfPointers) {
        size_t at = upper.find(pointer);
        // A whole name: A_SPAWN is no part of A_SPAWNOBJECT, A_DIE none of A_DIEX.
        while (at != std::string::npos) {
            size_t end = at + pointer.size();
            bool whole =
                end >= upper.size() ||
                !(std::isalnum(static_cast<unsigned char>(upper[end])) || upper[end] == '_');
            if (whole) {
                Raise(needs, FormatMbf, "DEHACKED: " + std::string(pointer));
                break;
            }
            at = upper.find(pointer, end);
        }
    }
    if (upper.find("[CODEPTR]") != std::string::npos)
        Raise(needs, FormatLimitRemoving, "DEHACKED: [CODEPTR]");
}

uint8_t StatedComplevel(const std::string& upper) {
    std::string word;
    for (char c : upper) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            break;
        }
    }
    if (word == "VANILLA") return ComplvlVanilla;
    if (word == "BOOM") return ComplvlBoom;
    if (word == "MBF") return ComplvlMbf;
    if (word == "MBF21") return ComplvlMbf21;
    return ComplvlNone;
}

uint8_t ComplevelFormat(uint8_t level) {
    switch (level) {
    case ComplvlBoom: return FormatBoom;
    case ComplvlMbf: return FormatMbf;
    case ComplvlMbf21: return FormatMbf21;
    default: return FormatVanilla;
    }
}

} // namespace

std::string FormatName(uint8_t format) {
    switch (format) {
    case FormatVanilla: return "Vanilla";
    case FormatLimitRemoving: return "Limit-Removing";
    case FormatBoom: return "Boom";
    case FormatMbf: return "MBF";
    case FormatMbf21: return "MBF21";
    case FormatHexen: return "Hexen Format";
    default: return "Not Playable";
    }
}

std::string ComplevelName(uint8_t level) {
    switch (level) {
    case ComplvlVanilla: return "vanilla";
    case ComplvlBoom: return "boom";
    case ComplvlMbf: return "mbf";
    case ComplvlMbf21: return "mbf21";
    default: return "";
    }
}

WadNeeds ClassifyWadNeedsFile(DosFile& file) {
    WadNeeds needs;
    uint32_t fileLength = 0;
    if (DosFileLength(file, fileLength) != DosOk) return needs;
    int32_t lumpCount = 0, dirOffset = 0;
    ReadHeaderFrom(file, lumpCount, dirOffset);
    std::vector<LumpEntry> entries;
    ReadDirectoryFrom(file, lumpCount, dirOffset, entries);

    // A COMPLVL lump states the level: the specials are then not counted.
    for (const LumpEntry& e : entries)
        if (Trimmed(e) == "COMPLVL") {
            needs.ComplvlLump = StatedComplevel(UpperText(file, fileLength, e));
            if (needs.ComplvlLump != ComplvlNone)
                Raise(needs, ComplevelFormat(needs.ComplvlLump),
                      "COMPLVL: " + ComplevelName(needs.ComplvlLump));
            break;
        }
    bool countSpecials = needs.ComplvlLump == ComplvlNone;

    std::string previous, map;
    std::vector<uint8_t> bytes;
    for (const LumpEntry& e : entries) {
        std::string name = Trimmed(e);
        if (name == "THINGS" || name == "TEXTMAP") map = previous;
        previous = name;
        if (name == "TEXTMAP") {
            Raise(needs, FormatUnplayable, "TEXTMAP" + In(map));
        } else if (name == "BEHAVIOR") {
            Raise(needs, FormatHexen, "BEHAVIOR" + In(map));
        } else if (std::find(std::begin(ZdoomLumps), std::end(ZdoomLumps), name) !=
                   std::end(ZdoomLumps)) {
            Raise(needs, FormatUnplayable, name + " lump");
        } else if (name == "UMAPINFO") {
            needs.Umapinfo = true;
        } else if (name == "DEHACKED") {
            needs.Dehacked = true;
            if (countSpecials) ScanDehacked(UpperText(file, fileLength, e), needs);
        } else if (name == "LINEDEFS") {
            CheckCount(e, fileLength, 14, "linedefs", map, needs);
            ReadLumpBytes(file, fileLength, e, bytes);
            ScanLinedefs(bytes, map, countSpecials, needs);
        } else if (name == "SECTORS") {
            CheckCount(e, fileLength, 26, "sectors", map, needs);
            if (countSpecials) {
                ReadLumpBytes(file, fileLength, e, bytes);
                ScanSectors(bytes, map, needs);
            }
        } else if (name == "THINGS") {
            if (countSpecials) {
                ReadLumpBytes(file, fileLength, e, bytes);
                ScanThings(bytes, map, needs);
            }
        } else if (name == "VERTEXES") {
            CheckCount(e, fileLength, 4, "vertexes", map, needs);
        } else if (name == "SIDEDEFS") {
            CheckCount(e, fileLength, 30, "sidedefs", map, needs);
        } else if (name == "SEGS") {
            CheckCount(e, fileLength, 12, "segs", map, needs);
        } else if (name == "SSECTORS") {
            CheckCount(e, fileLength, 4, "subsectors", map, needs);
        } else if (name == "NODES") {
            CheckCount(e, fileLength, 28, "nodes", map, needs);
            LumpEntry head = e;
            head.Size = std::min(e.Size, 4);
            ReadLumpBytes(file, fileLength, head, bytes);
            std::string magic(bytes.begin(), bytes.end());
            if (magic == "XNOD" || magic == "ZNOD" || magic == "xNd4")
                Raise(needs, FormatLimitRemoving, "extended nodes" + In(map));
        } else if (name == "BLOCKMAP") {
            if (e.Size > MaxBlockmapBytes && e.Offset >= 0 &&
                static_cast<int64_t>(e.Offset) + e.Size <= fileLength)
                Raise(needs, FormatLimitRemoving,
                      "BLOCKMAP of " + std::to_string(e.Size) + " bytes" + In(map));
        }
    }
    return needs;
}

WadNeeds ClassifyWadNeeds(const std::string& path) {
    DosFile file;
    if (DosOpen(path, OpenRead, file) != DosOk) {
        WadNeeds needs;
        needs.Reason = "not readable";
        return needs;
    }
    WadNeeds needs = ClassifyWadNeedsFile(file);
    DosClose(file);
    return needs;
}
