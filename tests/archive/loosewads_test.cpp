// WADs kept loose in their directory below the WAD path: shown with 'L', read and played where
// they lie, never unpacked, listed for deletion or deleted by the clean-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/filestate.h"
#include "archive/wadfiles.h"
#include "core/wadtable.h"
#include "support/archivefixture.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

class LooseWadTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        AddWad(2, "KEEP", "SUB");
        WriteHostFile(Host("wads/sub/keep.wad"), LevelWad("E3M3"));
    }
};

// The archive letter: 'Z' with an archive (even beside a loose copy), 'L' for a loose WAD
// alone, '-' with neither; the 'W' letter still tells only the game directory's copy.
TEST_F(LooseWadTest, ArchiveLetterTellsPackedLooseAndMissing) {
    struct Case {
        const char* What;
        bool Loose, Archive, Unpacked;
        const char* Letters;
    };
    const Case cases[] = {
        {"loose only", true, false, false, "L-"},
        {"loose and archive", true, true, false, "Z-"},
        {"archive only", false, true, false, "Z-"},
        {"loose and a copy in the game directory", true, false, true, "LW"},
        {"nothing", false, false, false, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(Host("wads/sub/keep.wad"));
        fs::remove(Host("wads/sub/keep.zip"));
        fs::remove(Host("KEEP.WAD"));
        if (c.Loose) WriteHostFile(Host("wads/sub/keep.wad"), "PWAD");
        if (c.Archive) MakeZip("wads/sub/keep.zip", {{"KEEP.WAD", "PWAD"}});
        if (c.Unpacked) WriteHostFile(Host("KEEP.WAD"), "PWAD");
        EXPECT_EQ(FileStateLetters(2).substr(0, 2), c.Letters);
        EXPECT_EQ(IsLooseWad(2), c.Loose && !c.Archive);
    }
    // The game's own IWAD is never a loose add-on.
    EXPECT_FALSE(IsLooseWad(1));
}

// Preparing a loose WAD reads it where it lies: nothing is copied into the game directory or
// listed for deletion, and its saved games are still restored.
TEST_F(LooseWadTest, PreparingReadsItWhereItLies) {
    MakeZip("tw.dat/keep.sav", {{"DOOMSAV2.DSG", "slot two"}});
    EXPECT_TRUE(PrepareWad(2, true));
    EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "E3M3");
    EXPECT_EQ(WadFileToRead(2), "C:\\WADS\\SUB\\KEEP.WAD");
    EXPECT_FALSE(FileExists("KEEP.WAD"));
    EXPECT_FALSE(FileExists("TW.DAT\\TWDEL.TW"));
    EXPECT_EQ(ReadHostFile(Host("doomsav2.dsg")), "slot two");
    // A copy in the game directory is the one read.
    WriteHostFile(Host("KEEP.WAD"), LevelWad("E1M2"));
    EXPECT_EQ(WadFileToRead(2), "KEEP.WAD");
}

// A listed WAD whose record has no archive (added loose in the game directory, or whose
// archive was deleted since) is its only copy: the clean-up leaves it. A WAD with an
// archive, or of no record, goes as before.
TEST_F(LooseWadTest, CleanUpLeavesAListedWadThatIsTheOnlyCopy) {
    AddWad(3, "HERE", "");
    WriteHostFile(Host("HERE.WAD"), "only copy");
    AddWad(4, "PACKED", "");
    MakeZip("wads/packed.zip", {{"PACKED.WAD", "packed"}});
    WriteHostFile(Host("PACKED.WAD"), "unpacked");
    WriteHostFile(Host("NOREC.WAD"), "unpacked");
    WriteHostFile(Host("tw.dat/twdel.tw"), "HERE.WAD\r\nPACKED.WAD\r\nNOREC.WAD\r\n");
    CleanUpWadFiles(1, {.DeleteUnzipped = true});
    EXPECT_EQ(ReadHostFile(Host("HERE.WAD")), "only copy");
    EXPECT_FALSE(FileExists("PACKED.WAD"));
    EXPECT_FALSE(FileExists("NOREC.WAD"));
    EXPECT_FALSE(FileExists("TW.DAT\\TWDEL.TW"));
    EXPECT_TRUE(HostFileExists(Host("wads/sub/keep.wad")));
}

} // namespace
