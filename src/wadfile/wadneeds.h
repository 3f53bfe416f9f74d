// What a WAD needs of an engine: the map format family its levels require, UMAPINFO, a
// DEHACKED lump and the compatibility level a COMPLVL lump states, from one pass over the
// directory and the map lumps.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dosfiles.h"

// The families of what a WAD requires, each one playing everything before it.
enum WadFormat : uint8_t {
    FormatVanilla = 0,       // the DOOM executable's own specials and limits
    FormatLimitRemoving = 1, // vanilla specials beyond vanilla limits, or a BEX patch
    FormatBoom = 2,          // Boom specials, generalised types or flags
    FormatMbf = 3,           // MBF markers
    FormatMbf21 = 4,         // MBF21 markers
    FormatHexen = 5,         // Hexen-format maps (BEHAVIOR)
    FormatUnplayable = 6,    // UDMF or ZDoom-only lumps: none of our engines plays it
};

// The compatibility levels a COMPLVL lump can state (ComplvlNone: no lump, or one naming
// none of these).
enum Complevel : uint8_t {
    ComplvlNone = 0,
    ComplvlVanilla,
    ComplvlBoom,
    ComplvlMbf,
    ComplvlMbf21,
};

// Plain record of what ClassifyWadNeeds found.
struct WadNeeds {
    uint8_t Format = FormatVanilla;
    bool Umapinfo = false;             // a UMAPINFO lump
    bool Dehacked = false;             // a DEHACKED lump
    uint8_t ComplvlLump = ComplvlNone; // the level a COMPLVL lump states
    std::string Reason;                // what decided Format, e.g. "linedef type 242 (MAP01)"
};

// The display name of a format ("Vanilla", "Limit-Removing", "Boom", "MBF", "MBF21", "Hexen
// Format", "Not Playable").
std::string FormatName(uint8_t format);
// The name of a compatibility level as engines take it ("vanilla", "boom", "mbf", "mbf21";
// "" for none).
std::string ComplevelName(uint8_t level);

// Classifies the WAD of an open file.
WadNeeds ClassifyWadNeedsFile(DosFile& file);
// Classifies the WAD at path (opened read-only and closed again; a file that cannot be opened
// gives the vanilla default with the reason "not readable").
WadNeeds ClassifyWadNeeds(const std::string& path);
