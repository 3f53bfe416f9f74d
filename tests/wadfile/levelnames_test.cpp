// Level names of the game's own DOOM II maps, plain and padded.
#include <gtest/gtest.h>

#include "wadfile/levelnames.h"

// Compares LevelName with a table of expected texts, then walks maps 1 to 32 to check the brackets
// and the padding. Mode 2 gives a bracketed name for those maps; mode 1 and the map numbers 0 and
// 33 give an empty text, or 23 spaces when padding is asked for.
struct NameCase {
    int Mode, First, Second;
    bool Padded;
    const char* Expected;
};

TEST(LevelName, Table) {
    const NameCase cases[] = {
        {2, 1, 0, false, "(Entryway)"},
        {2, 1, 0, true, "(Entryway)             "},
        {2, 11, 0, false, "(Circle Of Destruction)"}, // 23 characters: padding adds nothing
        {2, 11, 0, true, "(Circle Of Destruction)"},
        {2, 23, 0, false, "(Barrels O' Fun)"},
        {2, 30, 0, false, "(Ieon Of Sin)"},
        {2, 32, 0, false, "(Grosse)"},
        {2, 0, 0, false, ""},
        {2, 33, 0, false, ""},
        {2, 0, 0, true, "                       "},
        {2, 33, 0, true, "                       "},
        {1, 1, 1, false, ""},
        {1, 3, 9, true, "                       "},
        {1, 1, 0, false, ""}, // DOOM mode has no names even for a map-like pair
    };
    for (const NameCase& c : cases) {
        uint8_t gameMode = static_cast<uint8_t>(c.Mode);
        EXPECT_EQ(LevelName(gameMode, static_cast<uint8_t>(c.First), static_cast<uint8_t>(c.Second),
                            c.Padded),
                  c.Expected)
            << "mode " << c.Mode << " first " << c.First << " padded " << c.Padded;
    }
}

TEST(LevelName, LongestNameNotCut) {
    uint8_t gameMode = 2;
    for (int map = 1; map <= 32; map++) {
        std::string plain = LevelName(gameMode, static_cast<uint8_t>(map), 0, false);
        std::string padded = LevelName(gameMode, static_cast<uint8_t>(map), 0, true);
        // An empty name has to end the test here, because front() and back() on an empty string
        // are undefined.
        ASSERT_GE(plain.size(), 3u);
        EXPECT_EQ(plain.front(), '(');
        EXPECT_EQ(plain.back(), ')');
        EXPECT_EQ(padded.substr(0, plain.size()), plain);
        // Padding fills up to 23 characters and never cuts: "(Entryway)" has 10 and gets 13
        // spaces.
        EXPECT_EQ(padded.size(), std::max<size_t>(23, plain.size()));
    }
}
