// Map extraction: translation, fit divisor, the two files byte for byte and damaged levels.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/programstate.h"
#include "core/wadtable.h"
#include "mapview/mapextract.h"
#include "mapview/mapfixture.h"
#include "platform/byteorder.h"
#include "util/files.h"

namespace {

// The worked example: x from -3000 to 2000, y from -1000 to 4000.
std::vector<FixtureLump> ExampleLevel(const std::string& things) {
    std::string vertexes = VertexBytes(-3000, 4000) + VertexBytes(2000, -1000) + VertexBytes(0, 0) +
                           VertexBytes(100, 200);
    std::string linedefs = LinedefBytes(0, 1, 1, 0) + LinedefBytes(2, 3, 4, 97) +
                           LinedefBytes(3, 9, 0, 0) + // names a vertex the lump lacks
                           LinedefBytes(1, 2, 65535, 11);
    return {{"E1M1", ""}, {"THINGS", things}, {"LINEDEFS", linedefs}, {"VERTEXES", vertexes}};
}

} // namespace

TEST_F(MapTest, WorkedExampleGivesBothFilesByteForByte) {
    std::string things = ThingBytes(-100, -100, 90, 3004, 6) +     // skills 3-5: written
                         ThingBytes(5, 5, 0, 2001, 1) +            // skills 1-2 only: not
                         ThingBytes(2000, -1000, 315, 1, 7 | 16) + // multiplayer only: not
                         ThingBytes(-3000, 4000, 180, 2035, 2);
    WriteLevelWad(ExampleLevel(things));
    ExtractMapLines(2, 1, 1, view);
    EXPECT_EQ(view.MinX, -3000);
    EXPECT_EQ(view.MaxY, 4000);
    EXPECT_EQ(view.FitDivisor, 11);
    EXPECT_EQ(view.ZoomDivisor, 11);
    EXPECT_EQ(ReadHostFile(LinesHost()), MapLineBytes(0, 0, 5000, 5000, 1, 0) +
                                             MapLineBytes(3000, 4000, 3100, 3800, 4, 97) +
                                             MapLineBytes(5000, 5000, 3000, 4000, 65535, 11));
    ExtractMapThings(2, 1, 1, 3, 0, view);
    EXPECT_EQ(ReadHostFile(ThingsHost()),
              MapThingBytes(2900, 4100, 90, 3004) + MapThingBytes(0, 0, 180, 2035));
    // "YES" adds the multiplayer thing, "Only" keeps only it.
    ExtractMapThings(2, 1, 1, 3, 1, view);
    EXPECT_EQ(ReadHostFile(ThingsHost()).size(), 3u * MapThingRecordSize);
    ExtractMapThings(2, 1, 1, 3, 2, view);
    EXPECT_EQ(ReadHostFile(ThingsHost()), MapThingBytes(5000, 5000, 315, 1));
}

TEST_F(MapTest, RecordsRoundTripFieldByField) {
    MapLineRecord line{-1, 2, 65535, 70000, 65535, 97};
    uint8_t bytes[MapLineRecordSize];
    EncodeMapLine(line, bytes);
    EXPECT_EQ(GetLE32(bytes + 12), 70000);
    MapLineRecord back;
    DecodeMapLine(bytes, back);
    EXPECT_EQ(back.X1, -1);
    EXPECT_EQ(back.Y2, 70000);
    EXPECT_EQ(back.Special, 97);
    MapThingRecord thing{1, 2, 270, 2001}, thingBack;
    uint8_t tb[MapThingRecordSize];
    EncodeMapThing(thing, tb);
    DecodeMapThing(tb, thingBack);
    EXPECT_EQ(thingBack.Angle, 270);
    EXPECT_EQ(thingBack.Type, 2001);
}

TEST(MapFit, DivisorIsTheSmallestThatFits) {
    struct Case {
        int32_t X, Y;
        int Divisor;
    };
    const Case cases[] = {
        {5000, 5000, 11}, // 5000 div 10 = 500 is not below 480
        {600, 400, 2},    // fits everywhere: at least 2
        {0, 0, 2},        {639, 479, 2},  {640, 0, 2},        {1280, 0, 3},       {1279, 959, 2},
        {31999, 0, 50},   {32000, 0, 51}, {31000, 23000, 49}, {65535, 65535, 51},
    };
    for (const Case& c : cases) EXPECT_EQ(FitDivisorFor(c.X, c.Y), c.Divisor) << c.X << "x" << c.Y;
}

TEST_F(MapTest, PositiveLevelKeepsXAndFlipsY) {
    WriteLevelWad({{"E1M1", ""},
                   {"VERTEXES", VertexBytes(10, 20) + VertexBytes(300, 400)},
                   {"LINEDEFS", LinedefBytes(0, 1, 0, 0)}});
    ExtractMapLines(2, 1, 1, view);
    EXPECT_EQ(view.MinX, 0);
    EXPECT_EQ(view.MaxY, 400);
    EXPECT_EQ(view.FitDivisor, 2);
    EXPECT_EQ(ReadHostFile(LinesHost()), MapLineBytes(10, 380, 300, 0, 0, 0));
    // No THINGS lump: an empty thing file.
    ExtractMapThings(2, 1, 1, 3, 0, view);
    ASSERT_TRUE(HostFileExists(ThingsHost()));
    EXPECT_EQ(ReadHostFile(ThingsHost()), "");
}

TEST_F(MapTest, OnlyTheChosenLevelsLumpsAreUsed) {
    GameMode = 2;
    BaseName = "TW2";
    std::filesystem::create_directories(Host("tw2.dat"));
    WriteLevelWad({{"MAP01", ""},
                   {"THINGS", ThingBytes(1, 1, 0, 1, 7)},
                   {"LINEDEFS", LinedefBytes(0, 0, 0, 0)},
                   {"VERTEXES", VertexBytes(1, 1)},
                   {"MAP02", ""},
                   {"THINGS", ThingBytes(2, 2, 0, 2, 7)},
                   {"LINEDEFS", LinedefBytes(0, 1, 0, 0)},
                   {"VERTEXES", VertexBytes(2, 2) + VertexBytes(3, 3)},
                   {"VERTEXES", VertexBytes(9, 9)}});
    ExtractMapLines(2, 2, 0, view);
    EXPECT_EQ(ReadHostFile(LinesHost()), MapLineBytes(2, 1, 3, 0, 0, 0));
    ExtractMapThings(2, 2, 0, 3, 0, view);
    EXPECT_EQ(ReadHostFile(ThingsHost()), MapThingBytes(2, 1, 0, 2));
    // A level the WAD does not hold: no line file (an old one is removed), an empty thing file.
    ExtractMapLines(2, 5, 0, view);
    EXPECT_FALSE(HostFileExists(LinesHost()));
    ExtractMapThings(2, 5, 0, 3, 0, view);
    EXPECT_EQ(ReadHostFile(ThingsHost()), "");
}

TEST_F(MapTest, DamagedLevelsAreReadWithinTheirBytes) {
    // Without LINEDEFS, or without vertices: no MAPVIEW file.
    WriteLevelWad({{"E1M1", ""}, {"VERTEXES", VertexBytes(1, 1)}});
    ExtractMapLines(2, 1, 1, view);
    EXPECT_FALSE(HostFileExists(LinesHost()));
    WriteLevelWad({{"E1M1", ""}, {"VERTEXES", ""}, {"LINEDEFS", LinedefBytes(0, 0, 0, 0)}});
    ExtractMapLines(2, 1, 1, view);
    EXPECT_FALSE(HostFileExists(LinesHost()));

    // A lump size that is no multiple of its record: the last record is completed with the
    // bytes that follow it in the file (here the next lump's).
    std::string vertexes = VertexBytes(0, 0) + VertexBytes(50, 60);
    WriteLevelWad({{"E1M1", ""},
                   {"LINEDEFS", LinedefBytes(0, 1, 0, 0).substr(0, 9)},
                   {"FILLER", LinedefBytes(0, 1, 0, 0).substr(9)},
                   {"VERTEXES", vertexes.substr(0, 6)},
                   {"TAIL", vertexes.substr(6)}});
    ExtractMapLines(2, 1, 1, view);
    EXPECT_EQ(ReadHostFile(LinesHost()), MapLineBytes(0, 60, 50, 0, 0, 0));

    // Offsets and sizes past the end of the file, negative ones: nothing is read from them.
    std::string wad = BuildWad({{"E1M1", ""},
                                {"VERTEXES", VertexBytes(5, 5)},
                                {"LINEDEFS", LinedefBytes(0, 0, 0, 0)},
                                {"THINGS", ThingBytes(1, 1, 0, 1, 7)}});
    int32_t dir = GetLE32(reinterpret_cast<const uint8_t*>(wad.data()) + 8);
    auto patch = [&](int entry, int32_t offset, int32_t size) {
        std::string o = LE32Bytes(offset), s = LE32Bytes(size);
        wad.replace(dir + 16 * entry, 4, o);
        wad.replace(dir + 16 * entry + 4, 4, s);
    };
    patch(2, 0x7FFFFFF0, 14);  // LINEDEFS far past the end
    patch(3, -20, 0x7FFFFFFF); // THINGS before the start
    WriteHostFile(Host("LEVEL.WAD"), wad);
    ExtractMapLines(2, 1, 1, view); // a LINEDEFS lump with nothing readable: a file without lines
    ASSERT_TRUE(HostFileExists(LinesHost()));
    EXPECT_EQ(ReadHostFile(LinesHost()), "");
    ExtractMapThings(2, 1, 1, 3, 0, view);
    EXPECT_EQ(ReadHostFile(ThingsHost()), "");
    patch(1, dir - 2, 1000); // VERTEXES running into the directory and past the end
    patch(2, 12, 14);
    WriteHostFile(Host("LEVEL.WAD"), wad);
    ExtractMapLines(2, 1, 1, view);
    EXPECT_GE(view.FitDivisor, 2);
}

TEST_F(MapTest, EveryLinedefOfALargeFreedoomLevelIsExtracted) {
    // MAP12 of freedoom2.wad has more than 5001 vertices: every linedef still has its vertices.
    GameMode = 2;
    BaseName = "TW2";
    std::filesystem::create_directories(Host("tw2.dat"));
    std::vector<FixtureLump> lumps = LevelLumps(Freedoom2Wad, "MAP12");
    WriteLevelWad(lumps);
    size_t vertexCount = 0, linedefCount = 0;
    for (const FixtureLump& l : lumps) {
        if (l.Name == "VERTEXES") vertexCount = l.Data.size() / 4;
        if (l.Name == "LINEDEFS") linedefCount = l.Data.size() / 14;
    }
    ASSERT_GT(vertexCount, 5001u);
    ExtractMapLines(2, 12, 0, view);
    std::string lines = ReadHostFile(LinesHost());
    ASSERT_EQ(lines.size(), linedefCount * MapLineRecordSize);
    // The last line's end vertex, translated by hand.
    const FixtureLump* v = nullptr;
    const FixtureLump* l = nullptr;
    for (const FixtureLump& f : lumps) {
        if (f.Name == "VERTEXES") v = &f;
        if (f.Name == "LINEDEFS") l = &f;
    }
    auto u16 = [](const std::string& s, size_t at) {
        return GetLE16(reinterpret_cast<const uint8_t*>(s.data()) + at);
    };
    int end = u16(l->Data, (linedefCount - 1) * 14 + 2);
    int32_t x = static_cast<int16_t>(u16(v->Data, end * 4));
    int32_t y = static_cast<int16_t>(u16(v->Data, end * 4 + 2));
    const uint8_t* last =
        reinterpret_cast<const uint8_t*>(lines.data()) + (linedefCount - 1) * MapLineRecordSize;
    EXPECT_EQ(GetLE32(last + 8), x - view.MinX);
    EXPECT_EQ(GetLE32(last + 12), view.MaxY - y);
}
