// Level tests, the level table and the queries FindFirstLevel, WadPlayModes and WadLevelCode.
#include "wadfile/wadlevels.h"

#include <vector>

#include "platform/doserror.h"
#include "wadfile/waddirectory.h"

// Recognises level marker lumps by name and answers which levels a WAD holds. MarkLevel tests a
// name with IsLevelName, turns it into numbers with LevelPair and sets a flag only when they are
// in range. FindFirstLevel and WadLevelCode walk a directory with the name test alone, so MAP99
// counts as a level for them. A LevelTable has separate halves for the two modes, so it must be
// queried with the gameMode it was filled in.
bool IsLevelName(uint8_t gameMode, std::string_view name) {
    if (IsDoomII(gameMode)) return NameBegins(name, "MAP");
    // The size test guards the indexes here and in LevelPair. The characters at the digit places
    // are not checked; a non-digit becomes 0 in LevelPair.
    return name.size() >= 4 && name[0] == 'E' && name[2] == 'M';
}

// Call only with a name that passed IsLevelName in the same mode, since substr throws when its
// start lies past the end. MAP07 gives (7, 0) and E2M4 gives (2, 4).
void LevelPair(uint8_t gameMode, std::string_view name, uint8_t& first, uint8_t& second) {
    if (IsDoomII(gameMode)) {
        first = static_cast<uint8_t>(LeadingNumber(name.substr(3, 2)));
        second = 0;
    } else {
        first = static_cast<uint8_t>(LeadingNumber(name.substr(1, 1)));
        second = static_cast<uint8_t>(LeadingNumber(name.substr(3, 1)));
    }
}

void ClearLevelTable(LevelTable& table) {
    table = LevelTable{};
}

void MarkAllLevels(uint8_t gameMode, LevelTable& table) {
    ClearLevelTable(table);
    if (IsDoomII(gameMode)) {
        for (int m = 1; m <= 32; m++) table.Map[m] = true;
    } else {
        for (int e = 1; e <= 3; e++)
            for (int m = 1; m <= 9; m++) table.Mission[e][m] = true;
    }
}

bool LevelMarked(uint8_t gameMode, const LevelTable& table, uint8_t first, uint8_t second) {
    // The range is tested before the lookup, as a pair may hold any byte values.
    if (IsDoomII(gameMode)) return first >= 1 && first <= 32 && table.Map[first];
    return first >= 1 && first <= 3 && second >= 1 && second <= 9 && table.Mission[first][second];
}

bool MarkLevel(uint8_t gameMode, LevelTable& table, std::string_view name) {
    if (!IsLevelName(gameMode, name)) return false;
    uint8_t first = 0, second = 0;
    LevelPair(gameMode, name, first, second);
    if (IsDoomII(gameMode)) {
        // Also rejects names without a number: MAPINFO yields the text "IN", which reads as 0.
        if (first < 1 || first > 32) return false;
        table.Map[first] = true;
    } else {
        if (first < 1 || first > 3 || second < 1 || second > 9) return false;
        table.Mission[first][second] = true;
    }
    return true;
}

bool AnyLevelMarked(uint8_t gameMode, const LevelTable& table) {
    if (IsDoomII(gameMode)) {
        for (int m = 1; m <= 32; m++)
            if (table.Map[m]) return true;
    } else {
        for (int e = 1; e <= 3; e++)
            for (int m = 1; m <= 9; m++)
                if (table.Mission[e][m]) return true;
    }
    return false;
}

void FindFirstLevel(uint8_t gameMode, const std::string& path, uint8_t& first, uint8_t& second) {
    first = 0;
    second = 0;
    WalkWadDirectory(path, [&](const LumpEntry& e) {
        if (!IsLevelName(gameMode, LumpName(e))) return true;
        LevelPair(gameMode, LumpName(e), first, second);
        // Returning false ends the walk, so later markers cannot overwrite the pair.
        return false;
    });
}

std::string WadPlayModes(const std::string& path) {
    // One place per mode, filled in over all THINGS lumps together: a player 1 start in one map
    // and a deathmatch start in another give "S-D".
    std::string modes = "---";
    DosFile file;
    CheckDos(DosOpen(path, OpenRead, file), path);
    int32_t lumpCount = 0, dirOffset = 0;
    ReadHeaderFrom(file, lumpCount, dirOffset);
    uint32_t length = 0;
    DosFileLength(file, length);
    WalkDirectoryFrom(file, lumpCount, dirOffset, [&](const LumpEntry& e) {
        if (!NameBegins(LumpName(e), "THINGS")) return true;
        WalkThings(file, length, e, [&](const ThingRecord& t) {
            if (t.Type == 1)
                modes[0] = 'S';
            else if (t.Type >= 2 && t.Type <= 4)
                modes[1] = 'C';
            else if (t.Type == 11)
                modes[2] = 'D';
            return modes != "SCD";
        });
        // The inner test ends only the current lump's walk; this one ends the directory walk once
        // all three letters are found.
        return modes != "SCD";
    });
    DosClose(file);
    return modes;
}

// A name's character shown as text: the NUL filling of a lump name reads as a blank.
static char ShownChar(char c) {
    return c == '\0' ? ' ' : c;
}

std::string WadLevelCode(uint8_t gameMode, const std::string& path) {
    int count = 0;
    LumpEntry level;
    WalkWadDirectory(path, [&](const LumpEntry& e) {
        if (!IsLevelName(gameMode, LumpName(e))) return true;
        // Copied because the entry belongs to the walk's buffer, which is gone when the code is
        // built below.
        level = e;
        // Stops at the second marker, which is enough to tell one from several. A marker that
        // occurs twice also counts as two.
        return ++count < 2;
    });
    if (count > 1) return "MULT";
    if (count == 0) return "NONE";
    std::string code;
    if (IsDoomII(gameMode)) {
        // A one-digit name keeps the width of four: MAP7 gives "L7" and two blanks.
        code = std::string("L") + ShownChar(level.Name[3]) + ShownChar(level.Name[4]) + " ";
    } else {
        for (int i = 0; i < 4; i++) code += ShownChar(level.Name[i]);
    }
    return code;
}
