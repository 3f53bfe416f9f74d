// The slot files, their description lines, the newest-game preselection and the Saved Games
// screen with its deletion through the archive tools.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/slotfiles.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "savegames/savedgames.h"
#include "support/archivefixture.h"
#include "ui/textwindow.h"
#include "util/datetime.h"
#include "util/files.h"

namespace {

// 17 December 1995, 1:05:00 pm.
const int32_t Stamp1995 = PackStamp({1995, 12, 17, 13, 5, 0});

// A slot file's first bytes: the description (zero-filled to 41 bytes), episode and mission
// (or map), then more header bytes.
std::string SaveHeader(const std::string& description, uint8_t first, uint8_t second) {
    std::string bytes = description;
    // The resize pads a short description and cuts a long one, so the first level byte is at
    // offset 41 and the second at offset 42 whatever text is passed.
    bytes.resize(41, '\0');
    bytes += static_cast<char>(first);
    bytes += static_cast<char>(second);
    // The filler is not zero, so a reader that took a level byte from a wrong offset would show a
    // 7 rather than a 0 that looks like a missing byte.
    bytes += std::string(20, '\x07');
    return bytes;
}

// The description a slot file begins with (up to its first zero byte).
std::string Described(const std::string& dosName) {
    return ReadDosFile(dosName).c_str();
}

// woof's slot header: description, "Woof " + version in bytes 24-39, compatibility level
// (16 bits), skill, episode, map, then the WAD list and more.
std::string WoofHeader(const std::string& description, uint8_t episode, uint8_t map) {
    std::string bytes = description;
    bytes.resize(24, '\0');
    std::string version = "Woof 6.0.0";
    version.resize(16, '\0');
    bytes += version + std::string("\xdd\x00\x02", 3);
    bytes += static_cast<char>(episode);
    bytes += static_cast<char>(map);
    return bytes + std::string("\xaa\x43\x9d\0\0\0\0\0/usr/share/games/doom/freedoom1.wad\n\0", 44);
}

// dsda-doom's: description, a 32-bit 1, an 8-byte checksum, the WAD paths each ended by LF
// and the list by NUL, then compatibility level, skill, episode and map.
std::string DsdaHeader(const std::string& description, const std::vector<std::string>& paths,
                       uint8_t episode, uint8_t map) {
    std::string bytes = description;
    bytes.resize(24, '\0');
    bytes += std::string("\x01\0\0\0\x86\x3a\xcd\x24\xe8\x34\x23\x8c", 12);
    for (const std::string& path : paths) bytes += path + "\n";
    bytes += std::string("\0\x15\x02", 3);
    bytes += static_cast<char>(episode);
    bytes += static_cast<char>(map);
    return bytes + std::string(16, '\0');
}

// Gives each test a game directory with SCYTHE.WAD, whose level is E2M4. The screen tests open
// that WAD with index 2 and expect episode 2, mission 4 wherever no saved game decides the warp.
class SavedGamesTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before more files are written.
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "SUB");
        WriteHostFile(Host("SCYTHE.WAD"), LevelWad("E2M4"));
        WarpEpisode = 0;
        WarpMission = 0;
        // 6 is one past the last slot and means that no saved game is chosen; it is also the row
        // of <NONE> on the screen.
        LoadGameSlot = 6;
    }
    // Writes slot file n with the bytes and time stamp given.
    void PutSlot(int n, const std::string& bytes, int32_t stamp = Stamp1995) {
        std::string name = "DOOMSAV" + std::to_string(n) + ".DSG";
        WriteHostFile(Host(name), bytes);
        // The fixed default stamp lets the tests compare whole lines, date and time included. A
        // failed ASSERT ends this helper only, not the test that called it.
        ASSERT_EQ(DosSetFileTime(name, stamp), DosOk);
    }
    // Puts slots into the game directory and packs them into the WAD's saved-game archive.
    void PutArchivedSlots(const std::vector<int>& slots) {
        std::map<std::string, std::string> members;
        for (int n : slots) {
            std::string name = "DOOMSAV" + std::to_string(n) + ".DSG";
            // The second level byte is the slot number plus 1, so slot 4 holds E1M5 and a mix-up
            // of slots shows in the warp values.
            members[name] = SaveHeader("SLOT " + std::to_string(n), 1, static_cast<uint8_t>(n + 1));
            PutSlot(n, members[name]);
        }
        // The archive gets the same bytes as the files on disk and bears the WAD's name,
        // scythe.sav for SCYTHE.WAD.
        MakeZip("tw.dat/scythe.sav", members);
    }
};

TEST_F(SavedGamesTest, PresenceAndDeletionCoverSlotsZeroToFive) {
    EXPECT_FALSE(SavedGamesPresent());
    // These two names lie just outside the slots: one number too high, and no number at all.
    WriteHostFile(Host("DOOMSAV6.DSG"), "not a slot");
    WriteHostFile(Host("DOOMSAV.DSG"), "not a slot");
    EXPECT_FALSE(SavedGamesPresent());
    for (int n : {0, 5}) {
        PutSlot(n, "x");
        EXPECT_TRUE(SavedGamesPresent());
        DeleteSavedGameFiles();
        EXPECT_FALSE(SavedGamesPresent());
    }
    // Two slots at once show that deletion does not stop after the first file it finds.
    PutSlot(2, "x");
    PutSlot(3, "x");
    DeleteSavedGameFiles();
    EXPECT_FALSE(SavedGamesPresent());
    EXPECT_TRUE(FileExists("DOOMSAV6.DSG"));
    EXPECT_TRUE(FileExists("DOOMSAV.DSG"));
}

TEST_F(SavedGamesTest, LinesDescribeTheSlot) {
    const std::string when = " 12/17/95  1:05pm";
    struct Case {
        const char* Name;
        int Mode;
        std::string Bytes;
        std::string Expected;
    };
    const Case cases[] = {
        {"DOOM", 1, SaveHeader("HANGAR RUN", 1, 3), "HANGAR RUN              E1M3" + when},
        {"lower case dropped", 1, SaveHeader("My Save 2!", 3, 9),
         "M S 2!                  E3M9" + when},
        {"23 bytes of text", 1, SaveHeader("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2, 2),
         "ABCDEFGHIJKLMNOPQRSTUVW E2M2" + when},
        {"DOOM II", 2, SaveHeader("MAP SEVEN", 1, 7), "MAP SEVEN               L07" + when},
        {"DOOM II two digits", 2, SaveHeader("X", 0, 31), "X                       L31" + when},
        {"42 bytes", 1, SaveHeader("CUT", 2, 5).substr(0, 42),
         "CUT                     E2M0" + when},
        {"10 bytes", 1, std::string("SHORT\0\0\0\0\0", 10), "SHORT                   E0M0" + when},
        {"empty file", 2, "", "                        L00" + when},
        {"control bytes", 1,
         SaveHeader("\x03"
                    "15A\x1b\xff"
                    "B",
                    1, 1),
         "15AB                    E1M1" + when},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUpMode(c.Mode);
        PutSlot(3, c.Bytes);
        EXPECT_EQ(SavedGameLine(3), c.Expected);
    }
    // The level where each engine keeps it; a header of no known layout is read as the
    // game's own (bytes 41 and 42: here letters of a WAD path).
    const std::string iwad = "/usr/share/games/doom/freedoom1.wad";
    const std::string dsdaCut = DsdaHeader("E1M3", {iwad}, 1, 3).substr(0, 60);
    const std::string inPath = "E" + std::to_string(iwad[5]) + "M" + std::to_string(iwad[6]);
    std::string mbf = WoofHeader("MBF SAVE", 2, 6);
    mbf.replace(24, 5, "MBF 2");
    const Case engines[] = {
        {"woof", 1, WoofHeader("E1M3 (FREEDOOM1)TWTEST", 1, 3),
         "E1M3 (FREEDOOM1)TWTEST  E1M3" + when},
        {"woof DOOM II", 2, WoofHeader("MAP07 (FREEDOOM2)TWTEST", 1, 7),
         "MAP07 (FREEDOOM2)TWTEST L07" + when},
        {"dsda-doom", 1,
         DsdaHeader("E1M3TWTEST", {iwad, "/usr/share/dsda-doom/dsda-doom.wad"}, 1, 3),
         "E1M3TWTEST              E1M3" + when},
        {"dsda-doom DOOM II", 2, DsdaHeader("MAP07TWTEST", {iwad}, 1, 7),
         "MAP07TWTEST             L07" + when},
        {"dsda-doom with a long WAD list", 1,
         DsdaHeader("LONG", std::vector<std::string>(40, "/w/" + std::string(200, 'x') + ".wad"), 2,
                    8),
         "LONG                    E2M8" + when},
        {"dsda-doom cut in its WAD list", 1, dsdaCut, "E1M3                    " + inPath + when},
        {"dsda-doom with an empty path", 1, DsdaHeader("EMPTY", {iwad, ""}, 1, 3),
         "EMPTY                   " + inPath + when},
        {"another MBF-family version", 1, mbf, "MBF SAVE                E0M2" + when},
    };
    for (const Case& c : engines) {
        SCOPED_TRACE(c.Name);
        SetUpMode(c.Mode);
        PutSlot(3, c.Bytes);
        EXPECT_EQ(SavedGameLine(3), c.Expected);
    }
    EXPECT_EQ(SavedGameLine(6), "<NONE>");
    EXPECT_EQ(SavedGameLine(4), "                    <NOT IN USE>                  ");
    EXPECT_EQ(SavedGameLine(4).size(), 50u);
}

TEST_F(SavedGamesTest, LinesFollowTheDateAndTimeSettings) {
    Config.DateFormat = 1;
    Config.DateSep = '.';
    Config.TimeFormat = 1;
    PutSlot(0, SaveHeader("A", 1, 1));
    // The 24-hour time has no am or pm; two blanks stand in its place, so the line stays 45
    // characters wide as with the default settings.
    EXPECT_EQ(SavedGameLine(0), "A                       E1M1 17.12.95 13:05  ");
}

TEST_F(SavedGamesTest, NewestSavedGameIsPreselected) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int32_t>> Slots;
        int Mode;
        int Slot, Episode, Mission;
    };
    const int32_t older = PackStamp({1995, 1, 2, 3, 4, 6});
    const int32_t newer = PackStamp({1996, 1, 2, 3, 4, 6});
    // Slot n holds 1 and n + 1, so slot 4 must give episode 1, mission 5. In mode 2 the map number
    // goes into WarpEpisode and WarpMission becomes 0: slot 3 gives 4 and 0.
    const Case cases[] = {
        {"slot 4 written last", {{1, older}, {4, newer}}, 1, 4, 1, 5},
        {"slot 1 written last", {{1, newer}, {4, older}}, 1, 1, 1, 2},
        {"equal stamps: the first found", {{1, newer}, {4, newer}}, 1, 1, 1, 2},
        {"DOOM II", {{2, older}, {3, newer}}, 2, 3, 4, 0},
        {"no saved games", {}, 1, 6, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUpMode(c.Mode);
        // Files of the case before would otherwise compete with this one's stamps.
        DeleteSavedGameFiles();
        for (const auto& [n, stamp] : c.Slots)
            PutSlot(n, SaveHeader("GAME", 1, static_cast<uint8_t>(n + 1)), stamp);
        LoadGameSlot = 6;
        // No slot file here holds a 9, so with no saved games the two 9s prove that the warp was
        // left untouched.
        WarpEpisode = 9;
        WarpMission = 9;
        SelectNewestSavedGame();
        EXPECT_EQ(LoadGameSlot, c.Slot);
        EXPECT_EQ(WarpEpisode, c.Episode);
        EXPECT_EQ(WarpMission, c.Mission);
    }
}

TEST_F(SavedGamesTest, NewestIgnoresFilesThatAreNoSlot) {
    PutSlot(2, SaveHeader("GAME", 1, 7), PackStamp({1995, 1, 2, 3, 4, 6}));
    // These files get no old stamp and so are newer than the one from 1995; a choice by time alone
    // would take them and warp to E3M3.
    WriteHostFile(Host("DOOMSAV7.DSG"), SaveHeader("OTHER", 3, 3));
    WriteHostFile(Host("DOOMSAVX.DSG"), SaveHeader("OTHER", 3, 3));
    SelectNewestSavedGame();
    EXPECT_EQ(LoadGameSlot, 2);
    EXPECT_EQ(WarpEpisode, 1);
    EXPECT_EQ(WarpMission, 7);
}

TEST_F(SavedGamesTest, ScreenShowsTheSlotsAndTheBar) {
    PutSlot(1, SaveHeader("HANGAR", 1, 3));
    LoadGameSlot = 1;
    // No key is scripted, so the screen is drawn in full and the first wait for a key throws,
    // leaving the picture for the checks below.
    EXPECT_THROW(SavedGamesScreen(2), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(8).find("Saved Games"), std::string::npos);
    EXPECT_NE(ScreenRowText(18).find("<ENTER> Select, <ALT-E> Edit, <DEL> Delete, <ESC> Quit"),
              std::string::npos);
    // Slot n is on row 10 + n, and <NONE> on row 16. The text of an unused slot fills the whole 50
    // columns of the list.
    EXPECT_EQ(ScreenRowText(10).substr(14, 50), SavedGameLine(0));
    // The 45 characters of a used slot are centred in the 50, with 3 blanks before and 2 after
    // them.
    EXPECT_EQ(ScreenRowText(11).substr(17, 45), SavedGameLine(1));
    EXPECT_EQ(ScreenRowText(16).substr(36, 7), " <NONE>");
    EXPECT_EQ(ScreenAttr(15, 11), 0x70); // the bar starts on LoadGameSlot's row
    // Columns 15 and 64 are the two ends of the 50-column bar.
    EXPECT_EQ(ScreenAttr(64, 11), 0x70);
    EXPECT_EQ(ScreenAttr(15, 10), 0x50);
    EXPECT_EQ(ScreenAttr(20, 10), 0x50);
}

TEST_F(SavedGamesTest, ScreenChoosesASlot) {
    const char Enter = '\r', Esc = 27, Space = ' ';
    const uint8_t Up = 72, Down = 80;
    struct Case {
        const char* Name;
        int Index;
        uint8_t SlotBefore;
        std::vector<int> Keys; // > 255: extended scan code + 256
        int Slot, Episode, Mission;
    };
    // With slot 6 before, the bar starts on slot 0, so one Down reaches slot 1 and one Up wraps to
    // <NONE>. Up, Down, Down goes 6, 0, 1. Leaving with <NONE> or with a slot that has no level
    // sets the WAD's first level, E2M4, or 0 and 0 for index 1. Esc with slot 4 chosen changes
    // nothing, hence the 7s.
    const Case cases[] = {
        {"Down Enter: slot 1", 2, 6, {256 + Down, Enter}, 1, 3, 5},
        {"Space selects too", 2, 4, {Space}, 4, 1, 9},
        {"Enter on an empty slot does nothing", 2, 6, {Enter, Esc}, 6, 2, 4},
        {"Esc keeps the slot and its warp", 2, 4, {256 + Down, Esc}, 4, 7, 7},
        {"Up wraps to <NONE>: first level", 2, 6, {256 + Up, Enter}, 6, 2, 4},
        {"<NONE> replaces a chosen slot", 2, 4, {256 + Down, 256 + Down, Enter}, 6, 2, 4},
        {"<NONE> for the main WAD: no warp", 1, 6, {256 + Up, Enter}, 6, 0, 0},
        {"Down wraps from <NONE> to slot 0",
         2,
         6,
         {256 + Up, 256 + Down, 256 + Down, Enter},
         1,
         3,
         5},
        {"a slot without a level: first level", 2, 6, {256 + Up, 256 + Up, Enter}, 5, 2, 4},
        {"Alt-E and other keys are ignored", 2, 6, {256 + 18, 'Q', 256 + Down, Enter}, 1, 3, 5},
    };
    PutSlot(1, SaveHeader("ONE", 3, 5));
    PutSlot(4, SaveHeader("FOUR", 1, 9));
    // Nine bytes end well before offset 41, so this slot can be chosen but names no level.
    PutSlot(5, "TOO SHORT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoadGameSlot = c.SlotBefore;
        WarpEpisode = 7;
        WarpMission = 7;
        for (int k : c.Keys) {
            if (k > 255)
                ScriptExtended(static_cast<uint8_t>(k - 256));
            else
                ScriptKey(static_cast<uint8_t>(k));
        }
        GotoXY(1, 1);
        WriteText("behind");
        SavedGamesScreen(c.Index);
        // Keys left over would mean that the screen closed too early, for example on the Enter for
        // an empty slot.
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(LoadGameSlot, c.Slot);
        EXPECT_EQ(WarpEpisode, c.Episode);
        EXPECT_EQ(WarpMission, c.Mission);
        // The screen has to put back the text it covered.
        EXPECT_EQ(ScreenRowText(1).substr(0, 6), "behind");
    }
}

// Opening the screen offers the WAD's kept-aside saved games back. Yes puts the newest kept
// version of each slot in the game directory (dated now, so that the next pack takes it); the
// slot file it replaces goes when the archive holds it, else it is kept aside in its turn.
// No leaves everything where it was.
TEST_F(SavedGamesTest, KeptSavedGamesAreOfferedBackOnOpening) {
    for (const char* answer : {"Y", "N"}) {
        SCOPED_TRACE(answer);
        std::filesystem::remove_all(Host("tw.dat/scythe.kpt"));
        DeleteSavedGameFiles();
        PutArchivedSlots({3});                      // held by the archive
        PutSlot(5, SaveHeader("LOOSE FIVE", 1, 1)); // held by none
        ASSERT_EQ(DosMakeDir("TW.DAT\\SCYTHE.KPT"), DosOk);
        const std::string folder = "TW.DAT\\SCYTHE.KPT\\";
        auto keep = [&](const std::string& name, const std::string& text, int32_t stamp) {
            WriteHostFile(Host("tw.dat/scythe.kpt/" + name), SaveHeader(text, 1, 9));
            ASSERT_EQ(DosSetFileTime(folder + name, stamp), DosOk);
        };
        keep("doomsav3.d01", "KEPT NEW", PackStamp({1996, 2, 1, 10, 0, 0}));
        keep("doomsav3.dsg", "KEPT OLD", Stamp1995);
        keep("doomsav5.dsg", "KEPT FIVE", Stamp1995);
        ScriptText(answer);
        ScriptKey(27);
        SavedGamesScreen(2);
        EXPECT_EQ(ScriptRemaining(), 0);
        bool yes = *answer == 'Y';
        EXPECT_EQ(Described("DOOMSAV3.DSG"), yes ? "KEPT NEW" : "SLOT 3");
        EXPECT_EQ(Described("DOOMSAV5.DSG"), yes ? "KEPT FIVE" : "LOOSE FIVE");
        EXPECT_EQ(Described(folder + "DOOMSAV3.DSG"), "KEPT OLD");
        EXPECT_EQ(FileExists(folder + "DOOMSAV3.D01"), !yes);
        // Slot 3 of the archive is in the archive: nothing of it is kept twice.
        EXPECT_FALSE(FileExists(folder + "DOOMSAV3.D02"));
        EXPECT_EQ(Described(folder + (yes ? "DOOMSAV5.D01" : "DOOMSAV5.DSG")),
                  yes ? "LOOSE FIVE" : "KEPT FIVE");
        if (yes) {
            EXPECT_GT(static_cast<uint32_t>(FileTime("DOOMSAV3.DSG")),
                      static_cast<uint32_t>(PackStamp({1996, 2, 1, 10, 0, 0})));
        }
    }
}

TEST_F(SavedGamesTest, DeleteRemovesTheSlotFromDiskAndArchive) {
    PutArchivedSlots({1, 4});
    LoadGameSlot = 1;
    // Del answered with Enter (no), then Y; then Esc.
    ScriptExtended(83);
    ScriptKey('\r');
    ScriptExtended(83);
    ScriptKey('Y');
    ScriptKey(27);
    SavedGamesScreen(2);
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_FALSE(FileExists("DOOMSAV1.DSG"));
    EXPECT_TRUE(FileExists("DOOMSAV4.DSG"));
    // Only the deleted slot's member leaves the archive; slot 4 stays both on disk and packed.
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"), std::vector<std::string>{"DOOMSAV4.DSG"});
    EXPECT_EQ(LoadGameSlot, 6);
    EXPECT_EQ(WarpEpisode, 2); // no saved game left chosen: the WAD's first level
    EXPECT_EQ(WarpMission, 4);
}

TEST_F(SavedGamesTest, DeletingTheLastSavedGameRemovesTheArchiveAndLeaves) {
    PutArchivedSlots({3});
    LoadGameSlot = 6;
    // Del on an empty slot and on <NONE> asks nothing; then slot 3.
    ScriptExtended(83);
    ScriptExtended(72);
    ScriptExtended(83);
    // The bar went from slot 0 up to <NONE>; four times Down takes it through 0, 1 and 2 to slot
    // 3.
    for (int i = 0; i < 4; i++) ScriptExtended(80);
    ScriptExtended(83);
    ScriptKey('y');
    SavedGamesScreen(2); // leaves by itself: the script ends with the answer
    EXPECT_FALSE(FileExists("DOOMSAV3.DSG"));
    EXPECT_FALSE(FileExists("TW.DAT\\SCYTHE.SAV"));
}

TEST_F(SavedGamesTest, DeletingASlotNeverPackedLeavesTheArchiveAlone) {
    PutArchivedSlots({0});
    PutSlot(2, SaveHeader("NEW", 1, 1)); // in the game directory only
    LoadGameSlot = 2;
    ScriptExtended(83);
    ScriptKey('Y');
    // Slot 0 is still there, so the screen stays open after the deletion and needs Esc to end.
    ScriptKey(27);
    SavedGamesScreen(2);
    EXPECT_FALSE(FileExists("DOOMSAV2.DSG"));
    EXPECT_TRUE(FileExists("DOOMSAV0.DSG"));
    EXPECT_EQ(ZipMembers("tw.dat/scythe.sav"), std::vector<std::string>{"DOOMSAV0.DSG"});
}

} // namespace
