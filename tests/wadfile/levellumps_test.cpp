// Level markers, a level's lumps by kind and the thing inclusion rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wadfile/levellumps.h"
#include "wadfile/wadlevels.h"

namespace {

std::vector<LumpEntry> Directory(const std::vector<std::string>& names) {
    std::vector<LumpEntry> entries(names.size());
    for (size_t i = 0; i < names.size(); i++)
        std::memcpy(entries[i].Name, names[i].data(), std::min<size_t>(names[i].size(), 8));
    return entries;
}

} // namespace

TEST(LevelLumps, FindsTheChosenLevelsLumpInBothModes) {
    const std::vector<LumpEntry> entries =
        Directory({"MAP01", "THINGS", "MAP10", "VERTEXES", "THINGS", "E1M1", "THINGS", "E1M2",
                   "LINEDEFS", "THINGS"});
    struct Case {
        uint8_t Mode;
        uint8_t First, Second;
        const char* Kind;
        int Index;
    };
    const Case cases[] = {
        {DoomIIGame, 1, 0, "THINGS", 1},
        {DoomIIGame, 10, 0, "THINGS", 4}, // MAP10 is not MAP01 nor MAP1
        {DoomIIGame, 10, 0, "VERTEXES", 3},
        {DoomIIGame, 1, 0, "VERTEXES", -1}, // MAP01 has none before MAP10 begins
        {DoomIIGame, 10, 0, "LINEDEFS", 8}, // E1M1 and E1M2 are no markers in DOOM II
        {DoomIIGame, 2, 0, "THINGS", -1},
        {DoomGame, 1, 1, "THINGS", 6},
        {DoomGame, 1, 2, "LINEDEFS", 8},
        {DoomGame, 1, 2, "THINGS", 9},
        {DoomGame, 1, 1, "LINEDEFS", -1},
        {DoomGame, 1, 0, "THINGS", -1}, // MAPxx lumps precede every DOOM marker
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindLevelLump(c.Mode, entries, c.First, c.Second, c.Kind), c.Index)
            << int(c.Mode) << " " << int(c.First) << "," << int(c.Second) << " " << c.Kind;
}

TEST(ThingRule, SkillBitsAndMultiplayer) {
    struct Case {
        uint16_t Flags;
        uint8_t Skill, Multi;
        bool Included;
    };
    const Case cases[] = {
        {1, 1, 0, true},
        {1, 2, 0, true},
        {1, 3, 0, false},
        {2, 3, 0, true},
        {4, 4, 0, true},
        {4, 5, 0, true},
        {3, 5, 0, false},
        {7, 0, 0, false},
        {7, 6, 1, false},
        {4 | 16, 4, 0, false}, // a cyberdemon for skills 4-5, multiplayer
                               // only
        {4 | 16, 4, 1, true},
        {4 | 16, 4, 2, true},
        {16, 4, 2, true}, // "Only" ignores skill bits
        {16, 4, 1, false},
        {4, 4, 2, false},
        {6, 3, 0, true},
        {1, 3, 0, false},
        {0xFFEF, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThingIncluded(c.Flags, c.Skill, c.Multi), c.Included)
            << c.Flags << " skill " << int(c.Skill) << " multi " << int(c.Multi);
}
