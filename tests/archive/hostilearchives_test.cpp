// Archives and lists that come from elsewhere: a crafted saved-game archive and delete list
// never replace nor delete the game's own files.
#include <gtest/gtest.h>

#include "archive/wadfiles.h"
#include "support/archivefixture.h"
#include "util/files.h"

namespace {

class HostileArchiveTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "SUB");
        WriteHostFile(Host("DOOM.WAD"), "the IWAD");
        WriteHostFile(Host("DOOM.EXE"), "the engine");
        WriteHostFile(Host("SCYTHE.WAD"), LevelWad("E2M4"));
    }
};

// Only DOOMSAV0.DSG-DOOMSAV5.DSG come out of a saved-game archive.
TEST_F(HostileArchiveTest, SavedGameArchiveGivesOnlyTheSixSlots) {
    MakeZip("tw.dat/scythe.sav", {{"DOOMSAV0.DSG", "zero"},
                                  {"DOOMSAV5.DSG", "five"},
                                  {"DOOMSAV9.DSG", "nine"},
                                  {"DOOMSAV.DSG", "none"},
                                  {"DOOM.WAD", "replaced"},
                                  {"DOOM.EXE", "replaced"},
                                  {"TW.BAT", "@ECHO pwned"}});
    EXPECT_TRUE(PrepareWad(2, true));
    EXPECT_EQ(ReadHostFile(Host("doomsav0.dsg")), "zero");
    EXPECT_EQ(ReadHostFile(Host("doomsav5.dsg")), "five");
    EXPECT_EQ(ReadHostFile(Host("DOOM.WAD")), "the IWAD");
    EXPECT_EQ(ReadHostFile(Host("DOOM.EXE")), "the engine");
    for (const char* absent : {"TW.BAT", "DOOMSAV9.DSG", "DOOMSAV.DSG"})
        EXPECT_FALSE(FileExists(absent)) << absent;
}

// The delete list deletes only plain .WAD names that are not either mode's IWAD.
TEST_F(HostileArchiveTest, DeleteListNeverDeletesTheGame) {
    WriteHostFile(Host("DOOM2.WAD"), "the other IWAD");
    WriteHostFile(Host("TW.BAT"), "batch");
    WriteHostFile(Host("TWRUN.BAT"), "batch");
    WriteHostFile(Host("SCYTHE.TXT"), "text");
    MakeZip("wads/sub/scythe.zip", {{"SCYTHE.WAD", LevelWad("E2M4")}}); // where it came from
    WriteHostFile(Host("tw.dat/tw.cfg"), "settings");
    WriteHostFile(Host("tw.dat/twdel.tw"), "DOOM.WAD\r\nDOOM.EXE\r\ndoom2.wad\r\nTW.BAT\r\n"
                                           "TWRUN.BAT\r\nSCYTHE.TXT\r\nTW.CFG\r\nSCYTHE.WAD\r\n");
    CleanUpWadFiles(1, {.DeleteUnzipped = true});
    EXPECT_FALSE(FileExists("SCYTHE.WAD"));
    for (const char* kept : {"DOOM.WAD", "DOOM.EXE", "DOOM2.WAD", "TW.BAT", "TWRUN.BAT",
                             "SCYTHE.TXT", "TW.DAT\\TW.CFG"})
        EXPECT_TRUE(FileExists(kept)) << kept;
    EXPECT_FALSE(FileExists("TW.DAT\\TWDEL.TW"));
}

} // namespace
