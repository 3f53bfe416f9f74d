// What a WAD needs: WADs built from bytes for each class, the reserved bits, COMPLVL, DEHACKED
// patches, vanilla limits, and Freedoom's levels as the vanilla engine plays them.
#include "wadfile/wadneeds.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/testenv.h"
#include "support/wadfixture.h"

namespace fs = std::filesystem;

namespace {

// Puts the low byte first, as WAD integers are stored: 0x0200 becomes the bytes 00 02. The braces
// build a string of exactly two characters, so a zero byte is kept as data and does not end the
// string.
std::string LE16(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// One 14-byte LINEDEFS record with these flags and type.
std::string Line(uint16_t flags, uint16_t type) {
    // Seven 16-bit fields: start vertex 0, end vertex 1, flags, type, tag 0, front sidedef 0, and
    // 0xFFFF in the back sidedef field for a one-sided line.
    return LE16(0) + LE16(1) + LE16(flags) + LE16(type) + LE16(0) + LE16(0) + LE16(0xFFFF);
}

// One 26-byte SECTORS record of this type.
std::string Sector(uint16_t type) {
    // The fields are floor height, ceiling height, two 8-byte flat names, light, type and tag:
    // 2+2+8+8+2+2+2 = 26 bytes. FLOOR4_8 fills its name field exactly. CEIL3_5 has seven letters,
    // so its length is given explicitly to keep the NUL that pads it; without that the fields
    // after it would shift by one byte.
    return LE16(0) + LE16(128) + "FLOOR4_8" + std::string("CEIL3_5\0", 8) + LE16(160) + LE16(type) +
           LE16(0);
}

// A map MAP01 with the given lines, sectors and things (the other lumps empty).
std::vector<FixtureLump> Map(const std::string& lines, const std::string& sectors = Sector(0),
                             const std::string& things = ThingBytes(0, 0, 0, 1, 7)) {
    // The marker comes first and the map lumps follow it in the usual order, which is what ties
    // them to MAP01. The default sector type 0 and the lone player 1 start need nothing, so a case
    // can vary one lump and know that the result comes from that lump.
    return {{"MAP01", ""},        {"THINGS", things}, {"LINEDEFS", lines}, {"SIDEDEFS", ""},
            {"VERTEXES", ""},     {"SEGS", ""},       {"SSECTORS", ""},    {"NODES", ""},
            {"SECTORS", sectors}, {"REJECT", ""},     {"BLOCKMAP", ""}};
}

// Takes the lumps by value, so the caller's map stays as it was. The extra lumps land right behind
// BLOCKMAP: a BEHAVIOR added this way is reported as part of MAP01, while DECORATE or MAPINFO is
// reported as a lump of the WAD.
std::vector<FixtureLump> With(std::vector<FixtureLump> lumps,
                              const std::vector<FixtureLump>& more) {
    lumps.insert(lumps.end(), more.begin(), more.end());
    return lumps;
}

class WadNeedsTest : public GameDirTest {
  protected:
    WadNeeds Classify(const std::vector<FixtureLump>& lumps) {
        // The same file name serves all calls, so the new bytes must be written before the
        // classifier runs; otherwise it would judge the lumps of the preceding case.
        WriteHostFile(Host("TEST.WAD"), BuildWad(lumps));
        return ClassifyWadNeeds("TEST.WAD");
    }
};

TEST_F(WadNeedsTest, EachClassFromItsMarkers) {
    // Flag 1 and type 0: a wall without a special, the neutral line for cases whose marker sits in
    // another lump.
    const std::string plain = Line(1, 0);
    const std::string text = "Patch File for DeHackEd v3.0\nDoom version = 21\n";
    // Reason is the exact text expected for the marker that decided the class, and is empty when
    // the WAD is vanilla.
    struct Case {
        const char* What;
        std::vector<FixtureLump> Lumps;
        uint8_t Format;
        const char* Reason;
    };
    // Reasons print numbers in decimal: type 0x3000 is 12288, flag 0x200 is 512, and sector type
    // 128 + 9 is 137. Several rows pair a harmless marker with a deciding one, such as line type
    // 85 beside 252, where the reason must name 252. The DEHACKED rows show that spacing around
    // the equals sign does not matter and that the pointer name is reported in capitals.
    const Case cases[] = {
        {"vanilla specials",
         Map(plain + Line(0, 1) + Line(0, 141) + Line(0, 48), Sector(9) + Sector(17)),
         FormatVanilla, ""},
        {"a type no family defines",
         Map(Line(0, 340) + Line(0, 270) + Line(0, 5000), Sector(6) + Sector(15)), FormatVanilla,
         ""},
        {"Boom type in vanilla's gap", Map(Line(0, 78)), FormatBoom, "linedef type 78 (MAP01)"},
        {"Boom's decorative types",
         Map(Line(0, 85) + Line(0, 213) + Line(0, 242) + Line(0, 255) + Line(0, 260) +
             Line(0, 261)),
         FormatVanilla, ""},
        {"a Boom conveyor", Map(Line(0, 85) + Line(0, 252)), FormatBoom,
         "linedef type 252 (MAP01)"},
        {"Boom extended type", Map(plain + Line(0, 244)), FormatBoom, "linedef type 244 (MAP01)"},
        {"Boom generalised type", Map(Line(0, 0x3000)), FormatBoom, "linedef type 12288 (MAP01)"},
        {"Boom generalised sector", Map(plain, Sector(128 + 9)), FormatBoom,
         "sector type 137 (MAP01)"},
        {"Boom pass-use flag", Map(Line(0x200, 0)), FormatBoom, "linedef flag 512 (MAP01)"},
        {"Boom point pusher", Map(plain, Sector(0), ThingBytes(0, 0, 0, 5001, 7)), FormatBoom,
         "thing type 5001 (MAP01)"},
        {"Boom thing flags are no need", Map(plain, Sector(0), ThingBytes(0, 0, 0, 1, 0x67)),
         FormatVanilla, ""},
        {"MBF sky transfer", Map(Line(0, 272)), FormatMbf, "linedef type 272 (MAP01)"},
        {"MBF dog", Map(plain, Sector(0), ThingBytes(0, 0, 0, 888, 7)), FormatMbf,
         "thing type 888 (MAP01)"},
        {"MBF friendly flag", Map(plain, Sector(0), ThingBytes(0, 0, 0, 3001, 0x87)), FormatMbf,
         "thing flag 128 (MAP01)"},
        {"MBF21 scroller", Map(Line(0, 1025)), FormatMbf21, "linedef type 1025 (MAP01)"},
        {"MBF21 line flag", Map(Line(0x2000, 0)), FormatMbf21, "linedef flag 8192 (MAP01)"},
        {"MBF21 sector bit", Map(plain, Sector(4096)), FormatMbf21, "sector type 4096 (MAP01)"},
        {"MBF21 patch", With(Map(plain), {{"DEHACKED", "Doom version   =2021\n"}}), FormatMbf21,
         "DEHACKED: Doom version = 2021"},
        {"MBF code pointer", With(Map(plain), {{"DEHACKED", "[CODEPTR]\nFrame 12 = A_Mushroom\n"}}),
         FormatMbf, "DEHACKED: A_MUSHROOM"},
        {"MBF21 pointer is no MBF one",
         With(Map(plain), {{"DEHACKED", "Pointer 1 (x) = A_SpawnObject\n"}}), FormatVanilla, ""},
        {"BEX code pointers", With(Map(plain), {{"DEHACKED", "[CODEPTR]\nFrame 12 = Fall\n"}}),
         FormatLimitRemoving, "DEHACKED: [CODEPTR]"},
        {"a vanilla patch", With(Map(plain), {{"DEHACKED", text}}), FormatVanilla, ""},
        {"Hexen format", With(Map(plain), {{"BEHAVIOR", "ACS\0"}}), FormatHexen,
         "BEHAVIOR (MAP01)"},
        {"UDMF",
         {{"MAP01", ""}, {"TEXTMAP", "namespace=\"zdoom\";"}, {"ENDMAP", ""}},
         FormatUnplayable,
         "TEXTMAP (MAP01)"},
        {"ZDoom lump", With(Map(Line(0, 242)), {{"DECORATE", "actor X {}"}}), FormatUnplayable,
         "DECORATE lump"},
        {"MAPINFO", With(Map(plain), {{"MAPINFO", "map MAP01 \"x\""}}), FormatUnplayable,
         "MAPINFO lump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WadNeeds needs = Classify(c.Lumps);
        // Comparing names makes a failure show readable class names in place of small numeric
        // codes.
        EXPECT_EQ(FormatName(needs.Format), FormatName(c.Format));
        EXPECT_EQ(needs.Reason, c.Reason);
    }
}

// Reserved bits: linedef flag 0x800 and thing flag 0x100 cancel the extended flags, so they
// need nothing; the specials themselves still count.
TEST_F(WadNeedsTest, ReservedBitsCancelTheExtendedFlags) {
    // Without 0x800, the flag 0x200 alone would make this Boom and 0x2000 would make it MBF21, as
    // the table in the test above shows.
    EXPECT_EQ(Classify(Map(Line(0x800 | 0x200 | 0x3000, 0))).Format, FormatVanilla);
    // The flag 0x200 is cancelled here too, so Boom can come only from line type 244.
    EXPECT_EQ(Classify(Map(Line(0x800 | 0x200, 244))).Format, FormatBoom);
    EXPECT_EQ(Classify(Map(Line(1, 0), Sector(0), ThingBytes(0, 0, 0, 1, 0x100 | 0x80))).Format,
              FormatVanilla);
    // Thing type 888 stays an MBF need although 0x100 is set, since the reserved bit affects the
    // flags and not the type.
    EXPECT_EQ(Classify(Map(Line(1, 0), Sector(0), ThingBytes(0, 0, 0, 888, 0x100))).Format,
              FormatMbf);
}

// A COMPLVL lump states the level, whatever the specials say; the lumps only some engines
// read still count.
TEST_F(WadNeedsTest, ComplvlStatesTheLevel) {
    struct Case {
        std::string Text;
        uint8_t Level;
        uint8_t Format;
    };
    // The texts vary in case, leading blanks and line endings, and must still be recognised.
    const Case cases[] = {
        {"vanilla\n", ComplvlVanilla, FormatVanilla},
        {"  Boom", ComplvlBoom, FormatBoom},
        {"mbf", ComplvlMbf, FormatMbf},
        {"MBF21\r\n", ComplvlMbf21, FormatMbf21},
        {"heretic", ComplvlNone, FormatMbf21}, // no level named: the specials decide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // Line type 1024 asks for MBF21 by itself. The vanilla, boom and mbf rows therefore prove
        // that the lump overrides the specials, and the heretic row proves the fallback to them.
        WadNeeds needs = Classify(With(Map(Line(0, 1024)), {{"COMPLVL", c.Text}}));
        EXPECT_EQ(needs.ComplvlLump, c.Level);
        EXPECT_EQ(needs.Format, c.Format);
    }
    WadNeeds needs = Classify(With(
        Map(Line(0, 1)), {{"COMPLVL", "boom"}, {"UMAPINFO", "map MAP01 {}"}, {"DEHACKED", "x"}}));
    EXPECT_TRUE(needs.Umapinfo);
    EXPECT_TRUE(needs.Dehacked);
    EXPECT_EQ(ComplevelName(needs.ComplvlLump), "boom");
}

// Limits of the vanilla executable that the lumps show.
TEST_F(WadNeedsTest, VanillaLimitsNeedALimitRemovingEngine) {
    std::vector<FixtureLump> lumps = Map(std::string(49 * 14, '\0'));
    std::string scrollers;
    // Builds 65 records of 14 bytes, 910 in all. Cutting off the first 14 bytes leaves 64 records,
    // so the first two cases sit on either side of the limit.
    for (int i = 0; i < 65; i++) scrollers += Line(0, 48);
    struct Case {
        const char* What;
        std::string Lump;
        std::string Data;
        const char* Reason;
    };
    // Sizes are record count times record size: 4 bytes for a vertex, 30 for a sidedef. An empty
    // Reason marks a case that stays within the limits.
    const Case cases[] = {
        {"64 scrolling walls", "LINEDEFS", scrollers.substr(14), ""},
        {"65 scrolling walls", "LINEDEFS", scrollers, "65 scrolling walls (MAP01)"},
        {"32768 vertexes", "VERTEXES", std::string(32768 * 4, '\0'), "32768 vertexes (MAP01)"},
        {"32767 sidedefs", "SIDEDEFS", std::string(32767 * 30, '\0'), ""},
        {"ZDoom nodes", "NODES", "ZNOD" + std::string(40, '\0'), "extended nodes (MAP01)"},
        {"a large BLOCKMAP", "BLOCKMAP", std::string(65538, '\0'),
         "BLOCKMAP of 65538 bytes (MAP01)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Starts from a fresh map in each pass, so a lump replaced for one case cannot influence
        // the next.
        std::vector<FixtureLump> map = Map(Line(1, 0));
        for (FixtureLump& l : map)
            if (l.Name == c.Lump) l.Data = c.Data;
        WadNeeds needs = Classify(map);
        // An empty Reason begins with its terminating NUL, which reads as false and selects the
        // vanilla class.
        EXPECT_EQ(needs.Format, *c.Reason ? FormatLimitRemoving : FormatVanilla);
        EXPECT_EQ(needs.Reason, c.Reason);
    }
}

TEST_F(WadNeedsTest, DamagedOrMissingWads) {
    // Five bytes, fewer than the 12 of a WAD header, so there is no directory to follow.
    WriteHostFile(Host("SHORT.WAD"), "PWAD\x05");
    EXPECT_EQ(ClassifyWadNeeds("SHORT.WAD").Format, FormatVanilla);
    // A directory that points past the end: nothing to read, nothing needed.
    WriteHostFile(Host("LIES.WAD"),
                  WadHeaderBytes(1000, 12) + LumpEntryBytes(1 << 30, 1 << 30, "LINEDEFS"));
    EXPECT_EQ(ClassifyWadNeeds("LIES.WAD").Format, FormatVanilla);
    // A file that does not exist is told apart by its reason text, so a caller can distinguish it
    // from a WAD that needs nothing.
    EXPECT_EQ(ClassifyWadNeeds("NONE.WAD").Reason, "not readable");
}

// Freedoom's levels that the demo and the end-to-end tests play are vanilla: the types no
// family defines (E2M1's 340) and Boom's decorative ones (E2M4's scrollers) need nothing.
TEST_F(WadNeedsTest, FreedoomLevelsAreVanilla) {
    const struct {
        const char* Iwad;
        const char* Level;
    } levels[] = {{Freedoom1Wad, "E1M1"},  {Freedoom1Wad, "E2M1"},  {Freedoom1Wad, "E2M4"},
                  {Freedoom1Wad, "E3M1"},  {Freedoom1Wad, "E3M2"},  {Freedoom1Wad, "E4M4"},
                  {Freedoom2Wad, "MAP07"}, {Freedoom2Wad, "MAP12"}, {Freedoom2Wad, "MAP02"}};
    for (const auto& l : levels) {
        // The skip returns from the whole test, not just from this pass: the first IWAD that is
        // absent also ends the check of the levels after it.
        if (!fs::exists(l.Iwad)) GTEST_SKIP() << l.Iwad << " is not installed";
        SCOPED_TRACE(l.Level);
        // Copies one level into its own WAD, so other levels and loose lumps of the IWAD have no
        // say in the result.
        WadNeeds needs = Classify(LevelLumps(l.Iwad, l.Level));
        EXPECT_EQ(FormatName(needs.Format), "Vanilla") << needs.Reason;
    }
}

} // namespace
