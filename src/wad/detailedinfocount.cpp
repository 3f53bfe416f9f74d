// Counting the things of a WAD's levels by skill and multiplayer rule.
#include "wad/detailedinfocount.h"

#include "core/programstate.h"
#include "core/waddirectory.h"
#include "core/wadlevels.h"
#include "platform/byteorder.h"
#include "util/textnum.h"

// Walks a WAD's directory in file order, remembering the last level marker, and tallies the
// records of the THINGS lumps that follow a chosen one. A record passes the skill and multiplayer
// rule first and is then matched by type to a row here, whose position is also the index of its
// counter. The order of the rows is fixed by DrawDetailedTable, which draws runs from one type to
// another: a row moved out of its run would appear in the wrong block.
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

bool ThingIncluded(uint16_t flags, uint8_t skill, uint8_t multiplayer) {
    bool included;
    // A skill outside 1-5 rejects the thing before the multiplayer rule is looked at, so even
    // "Only" then counts nothing.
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
    // The skill bits play no part here: flags 20 (bits 2 and 4) at skill 1 are counted with "Only"
    // but not with "YES".
    if (multiplayer == 2) return multiOnly;
    return included;
}

std::string LevelMarkerName(std::string_view lumpName) {
    if (!IsLevelName(lumpName)) return "";
    if (GameMode == 2) {
        std::string name(lumpName);
        // Cuts at the first zero byte, so a zero-filled "MAP07" comes out as five characters.
        size_t end = name.find('\0');
        return end == std::string::npos ? name : name.substr(0, end);
    }
    // Four characters are exactly the "E1M3" form that IsChosenLevel builds for its comparison.
    return std::string(lumpName.substr(0, 4));
}

bool IsChosenLevel(const std::string& currentLevel, uint8_t first, uint8_t second) {
    // A THINGS lump ahead of the first level marker belongs to no level.
    if (currentLevel.empty()) return false;
    if (GameMode == 2) {
        // "MAP07" gives "07", which matches first = 7; second is ignored in this mode. The length
        // test keeps substr from starting beyond the end of a short name.
        std::string digits = currentLevel.size() > 3 ? currentLevel.substr(3, 2) : "";
        return LeadingNumber(digits) == first;
    }
    return currentLevel == "E" + IntToText(first) + "M" + IntToText(second);
}

void ReadLumpRecords(DosFile& file, uint32_t fileLength, int32_t offset, int32_t size,
                     int recordSize, std::vector<uint8_t>& bytes) {
    // The caller reuses one buffer for all lumps, so it is emptied before the early returns;
    // otherwise the last lump's things would be counted again.
    bytes.clear();
    if (offset < 0 || size <= 0 || recordSize <= 0 || static_cast<uint32_t>(offset) >= fileLength)
        return;
    // Rounds up to whole records: size 25 with records of 10 gives 3 records, 30 bytes. If the
    // file holds just 27 bytes from offset on, the next step cuts that to 20.
    uint64_t records = (static_cast<uint64_t>(size) + recordSize - 1) / recordSize;
    uint64_t wanted = records * recordSize;
    uint64_t available = fileLength - static_cast<uint32_t>(offset);
    if (wanted > available) wanted = available - available % recordSize;
    if (wanted == 0) return;
    bytes.resize(wanted);
    CheckDos(DosSeek(file, static_cast<uint32_t>(offset)), file.Name);
    uint32_t got = 0;
    CheckDos(DosRead(file, bytes.data(), static_cast<uint32_t>(wanted), got), file.Name);
    // A short read is trimmed to whole records as well.
    bytes.resize(got - got % recordSize);
}

void GatherThingCounts(const std::string& path, uint8_t first, uint8_t second, uint8_t skill,
                       uint8_t multiplayer, ThingCounts& counts) {
    std::vector<LumpEntry> entries;
    ReadWadDirectory(path, entries);
    DosFile file;
    CheckDos(DosOpen(path, OpenRead, file), path);
    uint32_t length = 0;
    CheckDos(DosFileLength(file, length), path);
    bool all = first == 0 && second == 0;
    std::string current;
    std::vector<uint8_t> bytes;
    for (const LumpEntry& e : entries) {
        std::string marker = LevelMarkerName(LumpName(e));
        // The marker stays current until the next one, so it is taken over before lumps other than
        // THINGS are skipped.
        if (!marker.empty()) current = marker;
        if (!NameBegins(LumpName(e), "THINGS")) continue;
        if (!all && !IsChosenLevel(current, first, second)) continue;
        ReadLumpRecords(file, length, e.Offset, e.Size, ThingRecordSize, bytes);
        for (size_t at = 0; at + ThingRecordSize <= bytes.size(); at += ThingRecordSize) {
            // Type and flags are little-endian words at bytes 6 and 8 of a thing record.
            uint16_t type = GetLE16(&bytes[at + 6]);
            uint16_t flags = GetLE16(&bytes[at + 8]);
            if (!ThingIncluded(flags, skill, multiplayer)) continue;
            // The first matching row takes the thing, so a type can feed one row only; types
            // without a row are passed over.
            for (int row = 0; row < ThingCountRowCount; row++)
                if (ThingCountRows[row].Type == type) {
                    counts.Count[row]++;
                    break;
                }
        }
    }
    DosClose(file);
}
