// Counting the things of a WAD's levels by skill and multiplayer rule.
#include "wad/detailedinfocount.h"

#include "core/programstate.h"
#include "platform/byteorder.h"
#include "platform/doserror.h"
#include "wadfile/levellumps.h"
#include "wadfile/waddirectory.h"
#include "wadfile/wadlevels.h"

// Tallies the things in a WAD's levels against a fixed list of types. The directory is walked in
// order, level markers telling which level a THINGS lump belongs to, and each record that passes
// the skill and multiplayer rule raises the count at its type's row. Row numbers tie this table to
// ThingCounts, and the table screen picks its blocks as ranges of rows, so moving an entry changes
// where it is shown.
const ThingCountRow ThingCountRows[ThingCountRowCount] = {
    {"Trooper", 3004, false},
    {"Sergeant", 9, false},
    {"Commando", 65, true},
    {"Imp", 3001, false},
    {"Demon", 3002, false},
    {"Spectre", 58, false},
    {"Lost Soul", 3006, false},
    {"Cacodemon", 3005, false},
    {"Hell Knight", 69, true},
    {"Baron Of Hell", 3003, false},
    {"Arachnotron", 68, true},
    {"Pain Elemental", 71, true},
    {"Revenant", 66, true},
    {"Mancubus", 67, true},
    {"Arch Vile", 64, true},
    {"Spider Demon", 7, false},
    {"Cyber Demon", 16, false},
    {"Wolf3D Soldier", 84, true},
    {"Area Map", 2026, false},
    {"Light Amp Goggles", 2045, false},
    {"Radiation Suit", 2025, false},
    {"Invisibility", 2024, false},
    {"Invulnerability", 2022, false},
    {"Supercharge", 2013, false},
    {"Berserk", 2023, false},
    {"Shotgun", 2001, false},
    {"Super Shotgun", 82, true},
    {"Chaingun", 2002, false},
    {"Rocket Launcher", 2003, false},
    {"Plasma Rifle", 2004, false},
    {"BFG", 2006, false},
    {"Chainsaw", 2005, false},
    {"Deathmatch Start", 11, false},
    {"Shell (4)", 2008, false},
    {"Shell (Box-20)", 2049, false},
    {"Bullet (Clip-10)", 2007, false},
    {"Bullet (Box-50)", 2048, false},
    {"Rocket (1)", 2010, false},
    {"Rocket (Box-5)", 2046, false},
    {"Cell (Small-20)", 2047, false},
    {"Cell (Large-100)", 17, false},
    {"Backpack", 8, false},
    {"Barrel", 2035, false},
    {"Medkit", 2012, false},
    {"Stimpack", 2011, false},
    {"Health Bonus", 2014, false},
    {"Blue Armor", 2019, false},
    {"Green Armor", 2018, false},
    {"Armor Bonus", 2015, false},
    {"Megasphere", 83, true},
};

// Adds to counts without clearing them, so the caller must hand in a fresh set.
void GatherThingCounts(const std::string& path, uint8_t first, uint8_t second, uint8_t skill,
                       uint8_t multiplayer, ThingCounts& counts) {
    std::vector<LumpEntry> entries;
    ReadWadDirectory(path, entries);
    DosFile file;
    CheckDos(DosOpen(path, OpenRead, file), path);
    uint32_t length = 0;
    CheckDos(DosFileLength(file, length), path);
    // The pair (0, 0) takes every THINGS lump, even one that comes before any level marker.
    bool all = first == 0 && second == 0;
    std::string current;
    std::vector<uint8_t> bytes;
    for (const LumpEntry& e : entries) {
        std::string marker = LevelMarkerName(GameMode, LumpName(e));
        // The marker stays in force until the next one: after E1M3, a later THINGS entry is judged
        // as E1M3 although other lumps lie between.
        if (!marker.empty()) current = marker;
        if (!NameBegins(LumpName(e), "THINGS")) continue;
        if (!all && !IsChosenLevel(GameMode, current, first, second)) continue;
        ReadLumpRecords(file, length, e.Offset, e.Size, ThingRecordSize, bytes);
        // The bound drops an incomplete record at the end; with 10-byte records, 25 bytes give two
        // things.
        for (size_t at = 0; at + ThingRecordSize <= bytes.size(); at += ThingRecordSize) {
            // A thing record holds x, y and angle in its first six bytes, then type and flags, all
            // 16-bit little-endian.
            uint16_t type = GetLE16(&bytes[at + 6]);
            uint16_t flags = GetLE16(&bytes[at + 8]);
            if (!ThingIncluded(flags, skill, multiplayer)) continue;
            for (int row = 0; row < ThingCountRowCount; row++)
                if (ThingCountRows[row].Type == type) {
                    counts.Count[row]++;
                    // No type appears twice in the table, so the search can stop here; a type
                    // without a row is simply not counted.
                    break;
                }
        }
    }
    DosClose(file);
}
