// The directory walk and the level queries over fixture WADs, Freedoom and bad input.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "support/testenv.h"
#include "support/wadfixture.h"
#include "wadfile/lumpclass.h"
#include "wadfile/waddirectory.h"
#include "wadfile/wadlevels.h"

namespace fs = std::filesystem;

// Fixture for tests that read WADs by DOS name from a game directory. Put may be called repeatedly
// with the default name, and the loops below rely on the new bytes replacing the previous file.
class WadReaders : public GameDirTest {
  protected:
    // Writes bytes as TEST.WAD in the game directory and returns its DOS name.
    std::string Put(const std::string& bytes, const std::string& name = "TEST.WAD") {
        WriteHostFile(Host(name), bytes);
        return name;
    }
    // Makes a Freedoom IWAD visible in the game directory under a short name.
    std::string LinkIwad(const char* hostPath, const std::string& name) {
        // A link spares copying the large IWAD. The call throws if the name is already taken, so
        // each link in a test needs its own name.
        fs::create_symlink(hostPath, Host(name));
        return name;
    }
};

// One 10-byte THINGS record. The tests use types 1 to 4 for player starts and 11 for a deathmatch
// start, the types that decide the play modes.
static std::string OneThing(uint16_t type) {
    return ThingBytes(0, 0, 0, type, 7);
}

TEST_F(WadReaders, HeaderAndDirectory) {
    std::string wad = BuildWad({{"E1M1", ""}, {"THINGS", OneThing(1)}, {"DEMO1", "xyz"}}, "IWAD");
    Put(wad);
    int32_t count = 0, offset = 0;
    ReadWadHeader("TEST.WAD", count, offset);
    EXPECT_EQ(count, 3);
    // The data follows the 12-byte header: THINGS takes 10 bytes at 12 and DEMO1 takes 3 at 22, so
    // the directory starts at 25. The E1M1 marker is empty and moves nothing.
    EXPECT_EQ(offset, 12 + 10 + 3);
    std::vector<LumpEntry> entries;
    ReadWadDirectory("TEST.WAD", entries);
    // Asserts rather than expects, because the lines below index the entries and must not run if
    // there are fewer.
    ASSERT_EQ(entries.size(), 3u);
    // Names are compared over all 8 bytes, padding included; the explicit length keeps the literal
    // from ending at its first NUL.
    EXPECT_EQ(LumpName(entries[0]), std::string_view("E1M1\0\0\0\0", 8));
    EXPECT_EQ(entries[1].Offset, 12);
    EXPECT_EQ(entries[1].Size, 10);
    EXPECT_EQ(entries[2].Offset, 22);
    EXPECT_EQ(entries[2].Size, 3);
}

// A file whose first four bytes are neither IWAD nor PWAD is still read like any other WAD.
TEST_F(WadReaders, IdentificationNeverExamined) {
    Put(BuildWad({{"MAP07", ""}}, "JUNK"));
    uint8_t gameMode = 2;
    EXPECT_EQ(WadLevelCode(gameMode, "TEST.WAD"), "L07 ");
}

// Expected answers for one WAD. In mode 1 First and Second are episode and map; in mode 2 First is
// the map number and Second stays 0. Modes has fixed places for S, C and D, with a dash where no
// matching start exists. Code is a four-character level code, MULT for several levels or NONE.
struct QueryCase {
    const char* Label;
    int Mode;
    std::vector<FixtureLump> Lumps;
    int First, Second;
    const char* Modes;
    const char* Code;
};

TEST_F(WadReaders, QueriesOverFixtures) {
    // The first level is the first in directory order, not the lowest: E2M5 ahead of E1M1 gives 2
    // and 5. Names of the other game's levels do not count, and neither does D_E1M1. In the
    // partial record case THINGS holds 18 bytes, one whole record plus 8. Those 8 already contain
    // type 11, but the record is incomplete, so the D place stays a dash.
    const QueryCase cases[] = {
        {"E2M5 first", 1, NamedLumps({"D_E1M1", "E2M5", "E1M1"}), 2, 5, "---", "MULT"},
        {"MAP12 first", 2, NamedLumps({"DEMO1", "MAP12", "MAP01"}), 12, 0, "---", "MULT"},
        {"MAP07 alone", 2, NamedLumps({"MAP07"}), 7, 0, "---", "L07 "},
        {"MAP1 and NULs", 2, NamedLumps({"MAP1"}), 1, 0, "---", "L1  "},
        {"E2M4 alone", 1, NamedLumps({"E2M4", "SKY1"}), 2, 4, "---", "E2M4"},
        {"E4M1 counts as a level", 1, NamedLumps({"E4M1"}), 4, 1, "---", "E4M1"},
        {"no levels DOOM", 1, NamedLumps({"MAP01", "PLAYPAL"}), 0, 0, "---", "NONE"},
        {"no levels DOOM II", 2, NamedLumps({"E1M1"}), 0, 0, "---", "NONE"},
        {"empty", 2, {}, 0, 0, "---", "NONE"},
        {"S-D",
         1,
         {{"E1M1", ""}, {"THINGS", OneThing(1) + OneThing(3004) + OneThing(11)}},
         1,
         1,
         "S-D",
         "E1M1"},
        {"coop starts",
         1,
         {{"E1M1", ""}, {"THINGS", OneThing(2) + OneThing(4)}},
         1,
         1,
         "-C-",
         "E1M1"},
        {"over two levels",
         2,
         {{"MAP01", ""},
          {"THINGS", OneThing(3)},
          {"MAP02", ""},
          {"THINGS", OneThing(11) + OneThing(1)}},
         1,
         0,
         "SCD",
         "MULT"},
        {"THINGSXX counts too", 2, {{"MAP03", ""}, {"THINGSXX", OneThing(1)}}, 3, 0, "S--", "L03 "},
        {"partial record ignored",
         2,
         {{"MAP03", ""}, {"THINGS", OneThing(1) + std::string("\0\0\0\0\0\0\x0b\0", 8)}},
         3,
         0,
         "S--",
         "L03 "},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.Label);
        uint8_t gameMode = static_cast<uint8_t>(c.Mode);
        Put(BuildWad(c.Lumps));
        // Starts at 99 so that an expected 0 proves the query stored a result, even when the WAD
        // holds no level.
        uint8_t first = 99, second = 99;
        FindFirstLevel(gameMode, "TEST.WAD", first, second);
        EXPECT_EQ(first, c.First);
        EXPECT_EQ(second, c.Second);
        EXPECT_EQ(WadPlayModes("TEST.WAD"), c.Modes);
        EXPECT_EQ(WadLevelCode(gameMode, "TEST.WAD"), c.Code);
    }
}

TEST_F(WadReaders, FreedoomLevelsCopiedIntoPwads) {
    uint8_t gameMode = 1;
    // The third argument renames the marker: the lumps of E1M1 are stored as level E2M5, and the
    // queries must report the new name.
    Put(BuildWad(LevelLumps(Freedoom1Wad, "E1M1", "E2M5")), "E2M5.WAD");
    uint8_t first = 0, second = 0;
    FindFirstLevel(gameMode, "E2M5.WAD", first, second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(WadLevelCode(gameMode, "E2M5.WAD"), "E2M5");
    EXPECT_EQ(WadPlayModes("E2M5.WAD"), "SCD");

    // A level holding only its own lumps: the level is marked and no category is set.
    WadContents contents;
    ClassifyWad(gameMode, "E2M5.WAD", contents);
    EXPECT_TRUE(LevelMarked(gameMode, contents.Levels, 2, 5));
    EXPECT_TRUE(contents.DemoList.empty());
    for (bool flag : contents.Category) EXPECT_FALSE(flag);

    // Freedoom's MAP12 has no deathmatch starts; with MAP01 after it the walk reaches them.
    gameMode = 2;
    Put(BuildWad(LevelLumps(Freedoom2Wad, "MAP12", "MAP07")), "MAP07.WAD");
    EXPECT_EQ(WadPlayModes("MAP07.WAD"), "SC-");
    EXPECT_EQ(WadLevelCode(gameMode, "MAP07.WAD"), "L07 ");
    std::vector<FixtureLump> two = LevelLumps(Freedoom2Wad, "MAP12");
    std::vector<FixtureLump> map01 = LevelLumps(Freedoom2Wad, "MAP01");
    // MAP12 is placed ahead of MAP01, so the first level found below must be 12 although 1 is
    // lower.
    two.insert(two.end(), map01.begin(), map01.end());
    Put(BuildWad(two), "TWO.WAD");
    EXPECT_EQ(WadPlayModes("TWO.WAD"), "SCD");
    EXPECT_EQ(WadLevelCode(gameMode, "TWO.WAD"), "MULT");
    FindFirstLevel(gameMode, "TWO.WAD", first, second);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, 0);
}

TEST_F(WadReaders, FreedoomIwads) {
    LinkIwad(Freedoom1Wad, "FD1.WAD");
    LinkIwad(Freedoom2Wad, "FD2.WAD");
    uint8_t first = 0, second = 0;

    uint8_t gameMode = 1;
    FindFirstLevel(gameMode, "FD1.WAD", first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(WadPlayModes("FD1.WAD"), "SCD");
    EXPECT_EQ(WadLevelCode(gameMode, "FD1.WAD"), "MULT");
    EXPECT_EQ(WadLevelCode(gameMode, "FD2.WAD"), "NONE"); // no ExMy lumps in the DOOM II IWAD
    WadContents contents;
    ClassifyWad(gameMode, "FD1.WAD", contents);
    // The demo numbers are listed in one string, separated by commas.
    EXPECT_EQ(contents.DemoList, "1,2,3,4");
    for (int e = 1; e <= 3; e++)
        for (int m = 1; m <= 9; m++) EXPECT_TRUE(LevelMarked(gameMode, contents.Levels, e, m));
    for (int c : {CatTitlePicture, CatSkyGraphics, CatWallGraphics, CatFloorGraphics,
                  CatThingGraphics, CatOtherGraphics, CatMusic, CatSoundEffects})
        EXPECT_TRUE(contents.Category[c]) << c;

    gameMode = 2;
    FindFirstLevel(gameMode, "FD2.WAD", first, second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(WadPlayModes("FD2.WAD"), "SCD");
    EXPECT_EQ(WadLevelCode(gameMode, "FD2.WAD"), "MULT");
    EXPECT_EQ(WadLevelCode(gameMode, "FD1.WAD"), "NONE");
    ClassifyWad(gameMode, "FD2.WAD", contents);
    // A mode 2 level is addressed as map number and 0, the same pair that FindFirstLevel returns.
    for (int m = 1; m <= 32; m++) EXPECT_TRUE(LevelMarked(gameMode, contents.Levels, m, 0)) << m;
    std::vector<LumpEntry> entries;
    ReadWadDirectory("FD2.WAD", entries);
    // This exact count ties the test to the installed Freedoom 2 IWAD; a release with a different
    // number of lumps needs a new figure here.
    EXPECT_EQ(entries.size(), 3649u);
}

// A header, then what follows, as raw bytes.
static std::string Raw(int32_t count, int32_t offset, const std::string& rest) {
    return WadHeaderBytes(count, offset) + rest;
}

// Entries is the number of directory entries that must survive the damage. First is 0 when no
// level may be found, and the loop also uses it to decide whether a level mark is expected.
struct BadCase {
    const char* Label;
    std::string Bytes;
    size_t Entries;
    const char* Modes;
    const char* Code;
    int First;
};

TEST_F(WadReaders, BadInputStaysWithinTheFile) {
    uint8_t gameMode = 2;
    const std::string map01 = LumpEntryBytes(0, 0, "MAP01");
    const std::string thingData = OneThing(1);
    // Data at 12, then a directory of MAP01 and one THINGS lump at 22.
    auto withThings = [&](int32_t count, int32_t thOffset, int32_t thSize) {
        // The file is 54 bytes long: header to 12, one thing to 22, the MAP01 entry to 38 and the
        // THINGS entry to 54. The arguments damage the count or the position and size of THINGS
        // while the rest stays valid.
        return Raw(count, 22, thingData + map01 + LumpEntryBytes(thOffset, thSize, "THINGS"));
    };
    // A count too large is cut to what the file holds: (54 - 22) / 16 = 2 entries. A lump running
    // past the end is read up to the end. THINGS at 12 with a huge size still yields its real
    // player start, while at 40 the 14 bytes left are directory bytes and hold no start. In the
    // last case the cut name MAP0 still counts as a level, hence MULT.
    const BadCase cases[] = {
        {"zero-length file", "", 0, "---", "NONE", 0},
        {"shorter than the header", std::string("PWAD\x01\0\0", 7), 0, "---", "NONE", 0},
        {"header only", Raw(5, 12, ""), 0, "---", "NONE", 0},
        {"huge count", withThings(0x7FFFFFFF, 12, 10), 2, "S--", "L01 ", 1},
        {"negative count", withThings(-1, 12, 10), 0, "---", "NONE", 0},
        {"most negative count", withThings(INT32_MIN, 12, 10), 0, "---", "NONE", 0},
        {"negative offset", Raw(1, -16, map01), 0, "---", "NONE", 0},
        {"offset past the end", Raw(1, 1000000, map01), 0, "---", "NONE", 0},
        {"offset at the end", Raw(1, 28, map01), 0, "---", "NONE", 0},
        {"largest offset", Raw(1, 0x7FFFFFFF, map01), 0, "---", "NONE", 0},
        {"count beyond the directory", withThings(50, 12, 10), 2, "S--", "L01 ", 1},
        {"things past the end", withThings(2, 5000, 10), 2, "---", "L01 ", 1},
        {"things at a negative offset", withThings(2, -10, 10), 2, "---", "L01 ", 1},
        {"things of negative size", withThings(2, 12, -10), 2, "---", "L01 ", 1},
        {"things larger than the file", withThings(2, 12, 0x7FFFFFFF), 2, "S--", "L01 ", 1},
        {"things overlapping the end", withThings(2, 40, 100), 2, "---", "L01 ", 1},
        {"short last entry", Raw(2, 12, map01 + std::string("\0\0\0\0\0\0\0\0MAP0", 12)), 2, "---",
         "MULT", 1},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.Label);
        Put(c.Bytes);
        std::vector<LumpEntry> entries;
        ReadWadDirectory("TEST.WAD", entries);
        EXPECT_EQ(entries.size(), c.Entries);
        EXPECT_EQ(WadPlayModes("TEST.WAD"), c.Modes);
        EXPECT_EQ(WadLevelCode(gameMode, "TEST.WAD"), c.Code);
        uint8_t first = 99, second = 99;
        FindFirstLevel(gameMode, "TEST.WAD", first, second);
        EXPECT_EQ(first, c.First);
        EXPECT_EQ(second, 0);
        WadContents contents;
        ClassifyWad(gameMode, "TEST.WAD", contents);
        // The classifier must agree with FindFirstLevel on whether the WAD has a level at all.
        EXPECT_EQ(AnyLevelMarked(gameMode, contents.Levels), c.First != 0);
    }
}

TEST_F(WadReaders, ShortLastEntryIsFilledWithNuls) {
    // The second entry has 12 of its 16 bytes: offset, size and half of the name. The four bytes
    // that are absent must read as NUL, not as leftovers of the entry before it.
    Put(Raw(2, 12, LumpEntryBytes(0, 0, "MAP01") + std::string("\x05\0\0\0\x06\0\0\0MAP0", 12)));
    std::vector<LumpEntry> entries;
    ReadWadDirectory("TEST.WAD", entries);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Offset, 5);
    EXPECT_EQ(entries[1].Size, 6);
    EXPECT_EQ(LumpName(entries[1]), std::string_view("MAP0\0\0\0\0", 8));
}

TEST_F(WadReaders, RandomBytes) {
    // The fixed seed gives the same byte sequence on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 50; round++) {
        std::string bytes(static_cast<size_t>(random() % 4096), '\0');
        for (char& b : bytes) b = static_cast<char>(random());
        // Every other round points the header at the file so that entries get decoded.
        if (round % 2 && bytes.size() >= 12) {
            // The offset is below the file size and so lies inside the file, but the count of up
            // to 999 may exceed what follows it.
            std::string head = WadHeaderBytes(static_cast<int32_t>(random() % 1000),
                                              static_cast<int32_t>(random() % bytes.size()));
            bytes.replace(0, 12, head);
        }
        Put(bytes);
        for (int mode : {1, 2}) {
            uint8_t gameMode = static_cast<uint8_t>(mode);
            std::vector<LumpEntry> entries;
            ReadWadDirectory("TEST.WAD", entries);
            // The 15 extra bytes allow for a last entry that is cut short and filled up. A 40-byte
            // file with its directory at 12 has 28 bytes for it, which make 2 entries.
            EXPECT_LE(entries.size() * 16, bytes.size() + 15);
            std::string modes = WadPlayModes("TEST.WAD");
            // Must hold before the three places are indexed below.
            ASSERT_EQ(modes.size(), 3u);
            EXPECT_TRUE(modes[0] == 'S' || modes[0] == '-');
            EXPECT_TRUE(modes[1] == 'C' || modes[1] == '-');
            EXPECT_TRUE(modes[2] == 'D' || modes[2] == '-');
            EXPECT_LE(WadLevelCode(gameMode, "TEST.WAD").size(), 4u);
            WadContents contents;
            // Nothing is compared afterwards: the check is that the call returns normally on
            // arbitrary bytes.
            ClassifyWad(gameMode, "TEST.WAD", contents);
        }
    }
}

// Address space of this process now, in bytes.
static uint64_t AddressSpaceInUse() {
    // The first number in statm is the total size of the process in pages, so it is multiplied by
    // the page size to get bytes.
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// A header claiming 0x7FFFFFFF lumps in a large sparse file: the queries walk the directory in
// constant memory (a child process with 64 MB of address space to spare runs them) and still
// find the entries at its very end.
TEST_F(WadReaders, HugeClaimedDirectoryInASparseFile) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves a vast range of addresses for its own bookkeeping, far beyond the
    // limit set below.
    GTEST_SKIP() << "the address-space limit does not work with AddressSanitizer";
#endif
    const uint64_t entries = 16u * 1024 * 1024; // 256 MB of directory
    // The directory offset 22 is the header plus one thing. That thing, a deathmatch start at
    // offset 12, is what the last directory entry points to.
    std::string head = WadHeaderBytes(0x7FFFFFFF, 12 + 10) + OneThing(11);
    std::string tail = LumpEntryBytes(0, 0, "E2M4") + LumpEntryBytes(12, 10, "THINGS");
    std::string path = Host("HUGE.WAD");
    {
        // The inner block closes the stream, so the data has reached the file before its size is
        // checked.
        std::ofstream out(path, std::ios::binary);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        // Seeking ahead leaves a hole that reads as zeros, so the file takes little disk space.
        // All entries but the last two are therefore nameless and empty, and a reader must walk
        // past them to reach E2M4.
        out.seekp(static_cast<std::streamoff>(12 + 10 + (entries - 2) * 16));
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    }
    ASSERT_EQ(fs::file_size(path), 12 + 10 + entries * 16);
    // Measured before the fork, because the child starts with the same mappings. The 64 MB on top
    // is a quarter of the 256 MB directory, so loading it whole would fail.
    uint64_t limit = AddressSpaceInUse() + 64u * 1024 * 1024;
    pid_t child = fork();
    if (child == 0) {
        rlimit rl = {limit, limit};
        // Set in the child alone, so the test process and the tests after it keep their own limit.
        setrlimit(RLIMIT_AS, &rl);
        uint8_t first = 0, second = 0;
        FindFirstLevel(DoomGame, "HUGE.WAD", first, second);
        WadContents contents;
        ClassifyWad(DoomGame, "HUGE.WAD", contents);
        bool right = WadLevelCode(DoomGame, "HUGE.WAD") == "E2M4" &&
                     WadPlayModes("HUGE.WAD") == "--D" && first == 2 && second == 4 &&
                     contents.Levels.Mission[2][4];
        // The exit status carries the verdict to the parent, since a failed expectation recorded
        // in the child would not show up there. Using _exit also skips the normal exit handlers
        // inherited from the test process.
        _exit(right ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    fs::remove(path);
    // WIFEXITED is tested first because the exit status has meaning only after a normal exit; a
    // child killed by a signal fails the test as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(DirectoryBytes, BoundedByTheFile) {
    // The claim is cut to the 100 - 12 = 88 bytes that remain. This is not a multiple of 16, so a
    // partial last entry stays included.
    EXPECT_EQ(DirectoryBytes(0x7FFFFFFF, 12, 100), 88u);
    // With room to spare the count decides: 3 entries of 16 bytes make 48.
    EXPECT_EQ(DirectoryBytes(3, 12, 100), 48u);
    EXPECT_EQ(DirectoryBytes(-5, 12, 100), 0u);
    EXPECT_EQ(DirectoryBytes(3, -1, 100), 0u);
    // An offset equal to the file size leaves no bytes, just as a negative count or offset does.
    EXPECT_EQ(DirectoryBytes(3, 100, 100), 0u);
    // The claimed size, 0x7FFFFFFF times 16, does not fit in 32 bits. The result must still be the
    // 0x80000001 bytes left in the file, not a wrapped product.
    EXPECT_EQ(DirectoryBytes(0x7FFFFFFF, 0x7FFFFFFE, 0xFFFFFFFFu), 0xFFFFFFFFu - 0x7FFFFFFEu);
}
