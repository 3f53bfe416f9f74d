// mkwad: levels copied under new markers, loose lumps added, bad requests refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

// Builds small WAD files in memory, runs mkwad on them in a temporary directory and parses its
// output back into names and data. BuildWad and ParseWad share one layout: a 12-byte header, the
// lump data, then a directory of 16-byte entries. Level puts a tag in its lumps' data, so a copy
// shows which source level it came from even under another marker.
struct Lump {
    std::string Name;
    std::string Data;
};

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t Get32(const std::string& b, size_t at) {
    uint32_t v = 0;
    // Without the unsigned cast, a byte from 0x80 up could sign-extend and overwrite the higher
    // bits already gathered.
    for (int i = 3; i >= 0; i--) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::string BuildWad(const std::string& type, const std::vector<Lump>& lumps) {
    std::string data, dir;
    for (const Lump& l : lumps) {
        // Offsets count from the start of the file, hence the 12: PLAYPAL's 7 bytes sit at 12 and
        // the next lump starts at 19.
        Put32(dir, static_cast<uint32_t>(12 + data.size()));
        Put32(dir, static_cast<uint32_t>(l.Data.size()));
        std::string name = l.Name;
        // Pads or cuts the name to exactly 8 bytes, which keeps every entry at 16.
        name.resize(8, '\0');
        dir += name;
        data += l.Data;
    }
    std::string out = type;
    Put32(out, static_cast<uint32_t>(lumps.size()));
    Put32(out, static_cast<uint32_t>(12 + data.size()));
    return out + data + dir;
}

std::vector<Lump> ParseWad(const std::string& wad) {
    std::vector<Lump> lumps;
    if (wad.size() < 12) return lumps;
    uint32_t count = Get32(wad, 4), at = Get32(wad, 8);
    for (uint32_t i = 0; i < count; i++) {
        size_t e = at + 16 * i;
        std::string name = wad.substr(e + 8, 8);
        // An 8-letter name such as LINEDEFS has no NUL; find then gives npos and substr keeps it
        // whole.
        lumps.push_back(
            {name.substr(0, name.find('\0')), wad.substr(Get32(wad, e), Get32(wad, e + 4))});
    }
    return lumps;
}

std::vector<Lump> Level(const std::string& marker, const std::string& tag) {
    // The marker is an empty lump; the level's data lumps belong to it only by following it, so
    // order matters.
    std::vector<Lump> lumps = {{marker, ""}};
    for (const char* n : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES",
                          "SECTORS", "REJECT", "BLOCKMAP"})
        lumps.push_back({n, tag + "-" + n});
    return lumps;
}

class MkwadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Dir = MakeTempDir("mkwad");
        std::vector<Lump> source = {{"PLAYPAL", "palette"}};
        for (auto& l : Level("E1M1", "one")) source.push_back(l);
        for (auto& l : Level("E2M5", "two")) source.push_back(l);
        source.push_back({"ENDOOM", "end"});
        WriteHostFile(Dir + "/SOURCE.WAD", BuildWad("IWAD", source));
        WriteHostFile(Dir + "/demo.lmp", "demo bytes");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Dir;
};

TEST_F(MkwadTest, CopiesLevelsUnderNewMarkersAndAddsLumps) {
    // The new marker stands left of the equals sign, the source level right. E1M1 must therefore
    // hold the "two" data, and lower-case e3m9 must come out as E3M9, in the order requested.
    ToolResult r =
        RunTool(Dir, "mkwad",
                {"OUT.WAD", "SOURCE.WAD", "E1M1=E2M5", "e3m9=e1m1", "--lump", "DEMO1=demo.lmp"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    std::string out = ReadHostFile(Dir + "/OUT.WAD");
    EXPECT_EQ(out.substr(0, 4), "PWAD");
    std::vector<Lump> expected = Level("E1M1", "two");
    for (auto& l : Level("E3M9", "one")) expected.push_back(l);
    expected.push_back({"DEMO1", "demo bytes"});
    std::vector<Lump> got = ParseWad(out);
    // Stops here on a mismatch, since the loop indexes both lists by got's size.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_EQ(got[i].Name, expected[i].Name) << i;
        EXPECT_EQ(got[i].Data, expected[i].Data) << i;
    }
}

TEST_F(MkwadTest, RefusesBadRequests) {
    const std::vector<std::vector<std::string>> cases = {
        {"OUT.WAD", "SOURCE.WAD", "E1M1=E4M4"},        // no such level
        {"OUT.WAD", "SOURCE.WAD", "E1M1"},             // no source level named
        {"OUT.WAD", "SOURCE.WAD", "TOOLONGNAME=E1M1"}, // marker longer than 8
        {"OUT.WAD", "MISSING.WAD", "E1M1=E1M1"},
        {"OUT.WAD", "demo.lmp", "E1M1=E1M1"}, // not a WAD
        {"OUT.WAD", "SOURCE.WAD", "--lump", "X=none.lmp"},
    };
    for (const auto& args : cases) {
        ToolResult r = RunTool(Dir, "mkwad", args);
        EXPECT_NE(r.Status, 0) << args[2];
        EXPECT_FALSE(r.Err.empty()) << args[2];
        // The cases share one directory, so an output left by one would fail the later ones too.
        EXPECT_FALSE(HostFileExists(Dir + "/OUT.WAD")) << args[2];
    }
}

} // namespace
