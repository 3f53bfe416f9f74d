// Preparing WADs from their archives, the delete list, the clean-up and Ctrl-Z, run through
// the command interpreter and our archive tools.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/wadfiles.h"
#include "core/programstate.h"
#include "core/slotfiles.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/archivefixture.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

namespace fs = std::filesystem;

const char* const DeleteList = "TW.DAT\\TWDEL.TW";

// True when some screen row shows text.
bool ScreenShows(const std::string& text) {
    for (int y = 1; y <= 25; y++)
        if (ScreenRowText(y).find(text) != std::string::npos) return true;
    return false;
}

class WadFilesTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "SUB");
        AddWad(3, "HELL", "");
        MakeZip("wads/sub/scythe.zip", {{"SCYTHE.WAD", LevelWad("E2M4")}, {"SCYTHE.TXT", "text"}});
        MakeZip("wads/hell.zip", {{"HELL.WAD", LevelWad("E1M8")}});
    }
    std::string DeleteListText() { return ReadHostFile(Host("tw.dat/twdel.tw")); }
};

TEST_F(WadFilesTest, UnpacksOnceAndListsEveryUnpackedWad) {
    EXPECT_TRUE(PrepareWad(2, false));
    EXPECT_TRUE(FileExists("SCYTHE.WAD"));
    EXPECT_FALSE(FileExists("SCYTHE.TXT")); // only the WAD is unpacked
    EXPECT_EQ(ReadHostFile(Host("scythe.wad")), LevelWad("E2M4"));
    EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "E2M4");
    EXPECT_EQ(DeleteListText(), "SCYTHE.WAD\r\n");

    EXPECT_TRUE(PrepareWad(2, true)); // already there: not unpacked or listed again
    EXPECT_TRUE(PrepareWad(3, true)); // an empty Path: the archive in the WAD path itself
    EXPECT_EQ(WadTable[3].EpisodeMission.Get(), "E1M8");
    EXPECT_EQ(DeleteListText(), "SCYTHE.WAD\r\nHELL.WAD\r\n");

    CleanUpWadFiles(1, {.DeleteUnzipped = true});
    EXPECT_FALSE(FileExists("SCYTHE.WAD"));
    EXPECT_FALSE(FileExists("HELL.WAD"));
    EXPECT_FALSE(FileExists(DeleteList));
    // The archives are untouched.
    EXPECT_EQ(ZipMembers("wads/sub/scythe.zip"),
              (std::vector<std::string>{"SCYTHE.TXT", "SCYTHE.WAD"}));
}

// A WAD's DEHACKED patch comes out of the archive with it, goes on the delete list and is
// removed by the same clean-up; a patch of the user's already in the game directory is
// neither replaced, listed nor deleted.
TEST_F(WadFilesTest, PatchIsUnpackedWithTheWadAndCleanedUpWithIt) {
    AddWad(4, "SOLO", "");
    MakeZip("wads/solo.zip", {{"SOLO.WAD", LevelWad("E1M1")},
                              {"SOLO.DEH", "Patch File for DeHackEd"},
                              {"SOLO.BEX", "BEX"},
                              {"SOLO.TXT", "text"}});
    WriteHostFile(Host("SOLO.BEX"), "the user's own");
    EXPECT_TRUE(PrepareWad(4, false));
    EXPECT_EQ(ReadHostFile(Host("solo.deh")), "Patch File for DeHackEd");
    EXPECT_EQ(ReadHostFile(Host("SOLO.BEX")), "the user's own");
    EXPECT_FALSE(FileExists("SOLO.TXT"));
    EXPECT_EQ(DeleteListText(), "SOLO.WAD\r\nSOLO.DEH\r\n");
    EXPECT_EQ(WadPatchFile(4), "SOLO.DEH");
    // Preparing again unpacks nothing more.
    EXPECT_TRUE(PrepareWad(4, false));
    EXPECT_EQ(DeleteListText(), "SOLO.WAD\r\nSOLO.DEH\r\n");
    CleanUpWadFiles(1, {.DeleteUnzipped = true});
    EXPECT_FALSE(FileExists("SOLO.WAD"));
    EXPECT_FALSE(FileExists("SOLO.DEH"));
    EXPECT_EQ(ReadHostFile(Host("SOLO.BEX")), "the user's own");
    // An archive without a patch gives none.
    EXPECT_TRUE(PrepareWad(3, false));
    EXPECT_EQ(WadPatchFile(3), "");
    EXPECT_EQ(WadPatchFile(1), "");
}

TEST_F(WadFilesTest, WadAlreadyPresentIsNeverListedNorDeleted) {
    WriteHostFile(Host("SCYTHE.WAD"), LevelWad("E3M1"));
    EXPECT_TRUE(PrepareWad(2, true));
    EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "E3M1"); // refreshed from the file present
    EXPECT_FALSE(FileExists(DeleteList));
    CleanUpWadFiles(2, {.PackSaves = true, .DeleteSaves = true, .DeleteUnzipped = true});
    EXPECT_EQ(ReadHostFile(Host("SCYTHE.WAD")), LevelWad("E3M1"));
}

TEST_F(WadFilesTest, MissingOrIncompleteArchivesUnpackNothing) {
    // No archive at all; an archive without the WAD; a record with an unsafe name.
    AddWad(4, "GONE", "SUB");
    MakeZip("wads/sub/empty.zip", {{"OTHER.WAD", "x"}});
    AddWad(5, "EMPTY", "SUB");
    WriteHostFile(Host("wads/sub/-x.zip"), "not even read");
    AddWad(6, "-X", "SUB");
    for (int index : {4, 5, 6}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(PrepareWad(index, true));
        EXPECT_EQ(WadTable[index].EpisodeMission.Get(), "   ");
    }
    EXPECT_FALSE(FileExists("OTHER.WAD"));
    EXPECT_FALSE(FileExists("EMPTY.WAD"));
    // Nothing was unpacked, so nothing is listed for deletion: a file of that name put there
    // later by the user must survive the clean-up.
    EXPECT_FALSE(FileExists(DeleteList));
}

TEST_F(WadFilesTest, DeleteListDeletesOnlyPlainNamesThatExist) {
    WriteHostFile(Host("KEEP.WAD"), "mine");
    WriteHostFile(Host("GONE1.WAD"), "unpacked");
    WriteHostFile(Host("tw.dat/waddata.tw"), "database");
    fs::create_directories(Host("sub"));
    WriteHostFile(Host("sub/inner.wad"), "inner");
    WriteHostFile(Host("tw.dat/twdel.tw"),
                  "MISSING.WAD\r\nGONE1.WAD\r\nTW.DAT\\WADDATA.TW\r\n..\\OUTSIDE.WAD\r\n"
                  "SUB\\INNER.WAD\r\nNUL\r\n\r\nSUB\r\ngone2.wad\n");
    WriteHostFile(Host("gone2.wad"), "unpacked");
    WriteHostFile(GameDir + "/../OUTSIDE.WAD", "outside");
    CleanUpWadFiles(1, {.DeleteUnzipped = true});
    EXPECT_FALSE(FileExists("GONE1.WAD"));
    EXPECT_FALSE(FileExists("GONE2.WAD"));
    EXPECT_FALSE(FileExists(DeleteList));
    EXPECT_TRUE(FileExists("KEEP.WAD"));
    EXPECT_TRUE(FileExists("TW.DAT\\WADDATA.TW"));
    EXPECT_TRUE(FileExists("SUB\\INNER.WAD"));
    EXPECT_TRUE(FileExists("SUB"));
    EXPECT_TRUE(fs::exists(GameDir + "/../OUTSIDE.WAD"));
    fs::remove(GameDir + "/../OUTSIDE.WAD");
}

TEST_F(WadFilesTest, SavedGamesAreRestoredAndPackedBack) {
    MakeZip("tw.dat/scythe.sav", {{"DOOMSAV1.DSG", "one"}, {"DOOMSAV4.DSG", "four"}});
    EXPECT_TRUE(PrepareWad(2, true));
    EXPECT_EQ(ReadHostFile(Host("doomsav1.dsg")), "one");
    EXPECT_EQ(ReadHostFile(Host("doomsav4.dsg")), "four");

    // The play: slot 1 saved again (newer), slot 3 new.
    WriteHostFile(Host("doomsav1.dsg"), "one again");
    fs::last_write_time(Host("doomsav1.dsg"),
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    WriteHostFile(Host("doomsav3.dsg"), "three");
    CleanUpWadFiles(2, {.PackSaves = true, .DeleteSaves = true});
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"),
              (std::vector<std::string>{"DOOMSAV1.DSG", "DOOMSAV3.DSG", "DOOMSAV4.DSG"}));
    EXPECT_EQ(ZipMember("tw.dat/scythe.sav", "DOOMSAV1.DSG"), "one again");
    for (const char* slot : {"DOOMSAV1.DSG", "DOOMSAV3.DSG", "DOOMSAV4.DSG"})
        EXPECT_FALSE(FileExists(slot)) << slot;
    EXPECT_TRUE(FileExists("SCYTHE.WAD"));
    EXPECT_FALSE(FileExists("TW.DAT\\SCYTHE.KPT"));
}

// Slot files already in the game directory when a WAD's saved games are restored: one its
// archive holds goes, the others are kept aside for the main WAD (never deleted), and so is
// a second version of the same slot, beside the first.
TEST_F(WadFilesTest, StraySlotFilesAreDeletedOnlyWhenTheArchiveHoldsThem) {
    MakeZip("tw.dat/scythe.sav", {{"DOOMSAV1.DSG", "one"}, {"DOOMSAV4.DSG", "four"}});
    EXPECT_TRUE(PrepareWad(2, false)); // without restoreSaves the slot files stay
    for (const char* round : {"first", "second"}) {
        SCOPED_TRACE(round);
        WriteHostFile(Host("doomsav0.dsg"), std::string("stale ") + round);
        WriteHostFile(Host("DOOMSAV1.DSG"), "one"); // the archive holds these bytes
        WriteHostFile(Host("DOOMSAV4.DSG"), "not four");
        ClearScreen();
        EXPECT_THROW(PrepareWad(2, true), KeyScriptEnded); // the box waits for a key
        EXPECT_TRUE(ScreenShows("Saved Games Not In Their Archive"));
        EXPECT_TRUE(ScreenShows("They Were Moved To TW.DAT\\DOOM.KPT"));
        EXPECT_FALSE(SavedGamesPresent());
        EXPECT_TRUE(PrepareWad(2, true));
        EXPECT_EQ(ReadHostFile(Host("doomsav1.dsg")), "one");
        EXPECT_EQ(ReadHostFile(Host("doomsav4.dsg")), "four");
        EXPECT_FALSE(FileExists("TW.DAT\\DOOM.KPT\\DOOMSAV1.DSG"));
        DeleteSavedGameFiles();
    }
    EXPECT_EQ(ReadDosFile("TW.DAT\\DOOM.KPT\\DOOMSAV0.DSG"), "stale first");
    EXPECT_EQ(ReadDosFile("TW.DAT\\DOOM.KPT\\DOOMSAV0.D01"), "stale second");
    EXPECT_EQ(ReadDosFile("TW.DAT\\DOOM.KPT\\DOOMSAV4.DSG"), "not four");
    EXPECT_EQ(ReadDosFile("TW.DAT\\DOOM.KPT\\DOOMSAV4.D01"), "not four");
}

TEST_F(WadFilesTest, MainWadIsNeverUnpackedButGetsItsSavedGames) {
    MakeZip("wads/doom.zip", {{"DOOM.WAD", "packed main"}});
    MakeZip("tw.dat/doom.sav", {{"DOOMSAV5.DSG", "five"}});
    EXPECT_FALSE(PrepareWad(1, true));
    EXPECT_FALSE(FileExists("DOOM.WAD"));
    EXPECT_FALSE(FileExists("DOOMSAV5.DSG")); // no WAD, no saved games

    WriteHostFile(Host("DOOM.WAD"), "the IWAD");
    WadTable[1].EpisodeMission.Set("MULT");
    EXPECT_TRUE(PrepareWad(1, true));
    EXPECT_EQ(ReadHostFile(Host("DOOM.WAD")), "the IWAD");
    EXPECT_EQ(WadTable[1].EpisodeMission.Get(), "MULT");
    EXPECT_EQ(ReadHostFile(Host("doomsav5.dsg")), "five");
    EXPECT_FALSE(FileExists(DeleteList));
}

// Every combination of the callers' flags: what is packed, what stays behind. A slot file the
// archive does not hold is never simply deleted: without a pack it is kept aside.
TEST_F(WadFilesTest, CleanUpFlagsDecideWhatGoes) {
    struct Case {
        const char* Caller;
        bool Pack, DeleteSaves, DeleteUnzipped;
    };
    const Case cases[] = {
        {"after play, CleanType 0", true, true, true},
        {"after play, CleanType 1 or 2", true, true, false},
        {"Esc from Game Options, CleanType 0", false, true, true},
        {"Esc from Game Options, CleanType 1 or 2", false, true, false},
        {"program exit / Ctrl-Z", false, false, true},
        {"other callers' flags", true, false, true},
        {"other callers' flags", true, false, false},
        {"other callers' flags", false, false, false},
    };
    for (const Case& c : cases) {
        for (bool archived : {false, true}) {
            SCOPED_TRACE(std::string(c.Caller) + (archived ? ", archived" : ", new"));
            fs::remove(Host("tw.dat/scythe.sav"));
            fs::remove_all(Host("tw.dat/scythe.kpt"));
            if (archived) MakeZip("tw.dat/scythe.sav", {{"DOOMSAV2.DSG", "two"}});
            ASSERT_TRUE(PrepareWad(2, true));
            if (!archived) WriteHostFile(Host("doomsav2.dsg"), "two"); // else restored
            ASSERT_EQ(ReadDosFile("DOOMSAV2.DSG"), "two");
            bool keptAside = !archived && !c.Pack && c.DeleteSaves;
            if (keptAside) ScriptText("x");
            CleanUpWadFiles(2, {.PackSaves = c.Pack,
                                .DeleteSaves = c.DeleteSaves,
                                .DeleteUnzipped = c.DeleteUnzipped});
            EXPECT_EQ(ScriptRemaining(), 0);
            EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"),
                      c.Pack || archived ? std::vector<std::string>{"DOOMSAV2.DSG"}
                                         : std::vector<std::string>{});
            EXPECT_EQ(FileExists("DOOMSAV2.DSG"), !c.DeleteSaves);
            EXPECT_EQ(FileExists("TW.DAT\\SCYTHE.KPT\\DOOMSAV2.DSG"), keptAside);
            EXPECT_EQ(FileExists("SCYTHE.WAD"), !c.DeleteUnzipped);
            EXPECT_EQ(FileExists(DeleteList), !c.DeleteUnzipped);
            fs::remove(Host("doomsav2.dsg"));
        }
    }
}

// A pack that did not happen deletes no saved game. A damaged archive is moved into the
// WAD's kept folder and a new one is made; a PKZIP command line that names no program and a
// record whose name no command line may carry keep the slot file aside (twice over: both
// versions stay), and a status box says where.
TEST_F(WadFilesTest, SavedGamesAreKeptAsideWhenThePackFails) {
    struct Case {
        const char* What;
        int Index;
        const char* Pkzip;
        const char* Kept; // host folder in tw.dat where the slot file went, "" for none
        const char* Box;
    };
    AddWad(4, "-X", "");
    const Case cases[] = {
        {"damaged archive", 1, "PKZIP.EXE", "", "Damaged Saved Game Archive DOOM.SAV"},
        {"wrong program name", 2, "PKZIPX.EXE", "SCYTHE.KPT",
         "They Were Moved To TW.DAT\\SCYTHE.KPT"},
        {"unsafe record", 4, "PKZIP.EXE", "DOOM.KPT", "They Were Moved To TW.DAT\\DOOM.KPT"},
    };
    const std::string damaged = std::string("PK\x03\x04garbage");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Config.PkzipCmdLine = c.Pkzip;
        fs::remove_all(Host("tw.dat/doom.kpt"));
        bool isDamaged = *c.Kept == 0;
        if (isDamaged) WriteHostFile(Host("tw.dat/doom.sav"), damaged);
        for (const char* version : {"first", "second"}) {
            WriteHostFile(Host("doomsav3.dsg"), std::string("my saved game, ") + version);
            ClearScreen();
            EXPECT_THROW(CleanUpWadFiles(c.Index, {.PackSaves = true, .DeleteSaves = true}),
                         KeyScriptEnded);
            EXPECT_TRUE(ScreenShows(c.Box)); // the box waits for its key
            if (isDamaged) {
                // The damaged archive is already aside: the pack makes a new one.
                CleanUpWadFiles(c.Index, {.PackSaves = true, .DeleteSaves = true});
                break;
            }
            EXPECT_FALSE(FileExists("DOOMSAV3.DSG"));
        }
        if (isDamaged) {
            EXPECT_EQ(ReadDosFile("TW.DAT\\DOOM.KPT\\DOOM.SAV"), damaged);
            EXPECT_FALSE(FileExists("DOOMSAV3.DSG"));
            EXPECT_EQ(ZipMember("tw.dat/doom.sav", "DOOMSAV3.DSG"), "my saved game, first");
        } else {
            std::string kept = std::string("TW.DAT\\") + c.Kept + "\\DOOMSAV3.";
            EXPECT_EQ(ReadDosFile(kept + "DSG"), "my saved game, first");
            EXPECT_EQ(ReadDosFile(kept + "D01"), "my saved game, second");
        }
        EXPECT_FALSE(FileExists("TW.DAT\\SCYTHE.SAV"));
        EXPECT_FALSE(FileExists("TW.DAT\\-X.SAV"));
        fs::remove_all(Host("tw.dat/scythe.kpt"));
    }
}

// A saved-game archive that gives no slot file (damaged, or a PKUNZIP command line that
// names no program) gets a status box; the archive stays as it was and the WAD is played.
TEST_F(WadFilesTest, FailedRestoreOfSavedGamesIsShown) {
    struct Case {
        const char* What;
        const char* Pkunzip;
        bool Damaged;
    };
    const Case cases[] = {
        {"damaged archive", "PKUNZIP.EXE", true},
        {"wrong program name", "PKUNZIPX.EXE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Config.PkunzipCmdLine = c.Pkunzip;
        fs::remove(Host("tw.dat/scythe.sav"));
        if (c.Damaged)
            WriteHostFile(Host("tw.dat/scythe.sav"), std::string("PK\x03\x04garbage"));
        else
            MakeZip("tw.dat/scythe.sav", {{"DOOMSAV2.DSG", "two"}});
        std::string before = ReadHostFile(Host("tw.dat/scythe.sav"));
        WriteHostFile(Host("scythe.wad"), LevelWad("E2M4"));
        ClearScreen();
        EXPECT_THROW(PrepareWad(2, true), KeyScriptEnded);
        EXPECT_TRUE(ScreenShows("Saved Games Could Not Be UnZIPed"));
        EXPECT_TRUE(ScreenShows("Their Archive Was Left As It Was"));
        ScriptText("x");
        EXPECT_TRUE(PrepareWad(2, true));
        EXPECT_EQ(ScriptRemaining(), 0); // the box waited for its key
        EXPECT_FALSE(FileExists("DOOMSAV2.DSG"));
        EXPECT_EQ(ReadHostFile(Host("tw.dat/scythe.sav")), before);
    }
}

TEST_F(WadFilesTest, PackingWithoutSavedGamesMakesNoArchive) {
    CleanUpWadFiles(2, {.PackSaves = true, .DeleteSaves = true, .DeleteUnzipped = true});
    EXPECT_FALSE(FileExists("TW.DAT\\SCYTHE.SAV"));
}

TEST_F(WadFilesTest, ManualCleanUpAsksFirst) {
    struct Case {
        const char* Keys;
        bool Cleaned;
    };
    const Case cases[] = {{"N", false}, {"\x1b", false}, {"\r", true}, {"y", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Keys)));
        ASSERT_TRUE(PrepareWad(2, false));
        GotoXY(1, 1);
        WriteText("list");
        ScriptText(c.Keys);
        ManualCleanUp();
        EXPECT_EQ(FileExists("SCYTHE.WAD"), !c.Cleaned);
        EXPECT_EQ(ScreenRowText(1).substr(0, 4), "list"); // the screen is restored
        EXPECT_EQ(ScreenRowText(13).find("Clean-Up"), std::string::npos);
    }
}

TEST_F(WadFilesTest, ManualCleanUpShowsItsQuestion) {
    EXPECT_THROW(ManualCleanUp(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(12).find("Clean-Up"), std::string::npos);
    EXPECT_NE(ScreenRowText(13).find("Clean-Up UnZIPed WADs?"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("[Y] or N"), std::string::npos);
    EXPECT_EQ(ScreenChar(20, 12), 0xDA);
}

TEST_F(WadFilesTest, RestoreTextModeFollowsVgaMode) {
    Config.VgaMode = 1;
    CursorOn();
    RestoreTextMode();
    EXPECT_EQ(Screen.Rows, 50);
    EXPECT_EQ(BottomRow, 49);
    EXPECT_TRUE(CursorHidden());
    Config.VgaMode = 0;
    RestoreTextMode();
    EXPECT_EQ(Screen.Rows, 25);
    EXPECT_EQ(BottomRow, 24);
}

} // namespace
