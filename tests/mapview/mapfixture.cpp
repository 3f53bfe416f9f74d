// Shared set-up of the map viewer tests.
#include "mapview/mapfixture.h"

#include <filesystem>

#include "core/configrecord.h"
#include "core/itemhighlight.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mapview/mapdraw.h"
#include "platform/graphicspresenter.h"

namespace {
// Puts the low byte first, as WAD files store numbers: 0x1234 becomes 34 12.
std::string LE16Bytes(uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}
} // namespace

// Negative coordinates keep their two's complement bits, so -500 is stored as 0C FE.
std::string VertexBytes(int16_t x, int16_t y) {
    return LE16Bytes(static_cast<uint16_t>(x)) + LE16Bytes(static_cast<uint16_t>(y));
}

// The four fields fill 8 bytes; six zero bytes complete the 14-byte record, leaving the sector tag
// and both sidedef numbers at 0.
std::string LinedefBytes(uint16_t start, uint16_t end, uint16_t flags, uint16_t special) {
    return LE16Bytes(start) + LE16Bytes(end) + LE16Bytes(flags) + LE16Bytes(special) +
           std::string(6, '\0');
}

std::string MapLineBytes(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flags,
                         int32_t special) {
    return LE32Bytes(x1) + LE32Bytes(y1) + LE32Bytes(x2) + LE32Bytes(y2) + LE32Bytes(flags) +
           LE32Bytes(special);
}

std::string MapThingBytes(int32_t x, int32_t y, int32_t angle, int32_t type) {
    return LE32Bytes(x) + LE32Bytes(y) + LE32Bytes(angle) + LE32Bytes(type);
}

void MapTest::SetUp() {
    GameDirTest::SetUp();
    GameMode = 1;
    BaseName = "TW";
    std::filesystem::create_directories(Host("tw.dat"));
    for (int slot = 1; slot <= 4; slot++) ClearSlot(slot);
    Config.SkillLevel = 3;
    Config.CleanType = 2;
    HighlightedItemType = 0;
    HighlightedItemName = "<NONE>";
    UseHeadlessGraphics();
}

// These globals outlive the test object, so a test that switched to DOOM II must not leave its
// mode, base name or highlighted item to the next one.
void MapTest::TearDown() {
    UseGraphicsPresenter(nullptr);
    GameMode = 1;
    BaseName = "TW";
    HighlightedItemType = 0;
    HighlightedItemName = "<NONE>";
    GameDirTest::TearDown();
}

// The table holds the name without its extension. Size does not follow from the lumps; 12 is a
// fixed value that the options screen test expects as "(12k)".
void MapTest::WriteLevelWad(const std::vector<FixtureLump>& lumps) {
    WriteHostFile(Host("LEVEL.WAD"), BuildWad(lumps));
    WadTable[2].FileName.Set("LEVEL");
    WadTable[2].Size = 12;
}

// Follows GameMode at the moment of the call, so set the mode before asking for a path.
std::string MapTest::LinesHost() const {
    return Host(GameMode == 2 ? "tw2.dat/mapview.tw2" : "tw.dat/mapview.tw");
}

std::string MapTest::ThingsHost() const {
    return Host(GameMode == 2 ? "tw2.dat/mapthing.tw2" : "tw.dat/mapthing.tw");
}
