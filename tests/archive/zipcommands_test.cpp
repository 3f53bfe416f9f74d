// The archive command lines: every row of the table byte for byte, and unsafe names refused.
#include <gtest/gtest.h>

#include <functional>

#include "archive/zipcommands.h"
#include "core/programstate.h"
#include "support/archivefixture.h"

namespace {

// Checks the exact text of the archive command lines that are built from Config and a WadTable
// record. The fixture sets both program names and adds two records, one with a Path and one
// without; the tests then call the builders and compare whole strings, so a changed blank or
// switch order shows up. An empty string means that a builder refused its input. Some tests change
// Config or overwrite a record between calls, because the builders take their names from there
// each time.
class ZipCommandsTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here
        // before the table is filled.
        if (IsSkipped()) return;
        // The switch belongs to the setting and has to come first: expected lines read PKZIP.EXE
        // -Q and then the builder's own switches. The PKUNZIP setting has none, so its lines show
        // the builder's switches alone.
        Config.PkzipCmdLine = "PKZIP.EXE -Q";
        Config.PkunzipCmdLine = "PKUNZIP.EXE";
        AddWad(2, "SCYTHE", "SUB");
        // An empty Path still leaves its separator behind, which is why the expected name is
        // C:\WADS\\LOOSE.ZIP with two backslashes.
        AddWad(3, "LOOSE", "");
    }
};

TEST_F(ZipCommandsTest, BuildsEveryRowOfTheTable) {
    struct Case {
        const char* Row;
        // A callable lets builders with different arguments share one table; the command is built
        // only when the loop reaches the row.
        std::function<std::string()> Build;
        const char* Expected;
    };
    // Slots run from 0 to 5. The last two cases step just outside, with 6 and -1, and expect no
    // command instead of a name such as DOOMSAV6.DSG.
    const Case cases[] = {
        {"1", [] { return UnzipWadCommand(2); },
         "PKUNZIP.EXE C:\\WADS\\SUB\\SCYTHE.ZIP SCYTHE.WAD > NUL"},
        {"1 empty Path", [] { return UnzipWadCommand(3); },
         "PKUNZIP.EXE C:\\WADS\\\\LOOSE.ZIP LOOSE.WAD > NUL"},
        {"2", [] { return UnzipTextCommand(2); },
         "PKUNZIP.EXE -o C:\\WADS\\SUB\\SCYTHE.ZIP SCYTHE.TXT > NUL"},
        {"3", [] { return RestoreSavedGamesCommand(2); },
         "PKUNZIP.EXE -o TW.DAT\\SCYTHE.SAV DOOMSAV0.DSG DOOMSAV1.DSG DOOMSAV2.DSG DOOMSAV3.DSG "
         "DOOMSAV4.DSG DOOMSAV5.DSG > NUL"},
        {"4", [] { return PackSavedGamesCommand(2); },
         "PKZIP.EXE -Q -ex -u TW.DAT\\SCYTHE.SAV DOOMSAV?.DSG > NUL"},
        {"4 with the move", [] { return PackAndMoveSavedGamesCommand(2); },
         "PKZIP.EXE -Q -ex -mu TW.DAT\\SCYTHE.SAV DOOMSAV?.DSG > NUL"},
        {"5", [] { return MoveSavedGamesCommand(); },
         "PKZIP.EXE -Q -ex -mu TW.DAT\\DOOM.SAV DOOMSAV?.DSG > NUL"},
        {"6", [] { return ReplaceSavedGameCommand(2, 3); },
         "PKZIP.EXE -Q -ex -u TW.DAT\\SCYTHE.SAV DOOMSAV3.DSG > NUL"},
        {"7", [] { return RemoveSavedGameCommand(2, 0); },
         "PKZIP.EXE -Q -d TW.DAT\\SCYTHE.SAV DOOMSAV0.DSG > NUL"},
        {"8", [] { return UpdateWadArchiveCommand(2); },
         "PKZIP.EXE -Q -ex -u C:\\WADS\\SUB\\SCYTHE.ZIP SCYTHE.WAD > NUL"},
        {"9", [] { return UnzipNewWadCommand("C:\\WADS\\NEW\\", "HELL"); },
         "PKUNZIP.EXE -o C:\\WADS\\NEW\\HELL.ZIP HELL.WAD HELL.TXT > NUL"},
        {"10", [] { return PackNewWadCommand("C:\\WADS\\", "HELL"); },
         "PKZIP.EXE -Q -ex -mu C:\\WADS\\HELL.ZIP C:\\WADS\\HELL.WAD C:\\WADS\\HELL.TXT "
         "C:\\WADS\\HELL.DEH C:\\WADS\\HELL.BEX > NUL"},
        {"1 patches", [] { return UnzipPatchCommand(2); },
         "PKUNZIP.EXE C:\\WADS\\SUB\\SCYTHE.ZIP SCYTHE.DEH SCYTHE.BEX > NUL"},
        {"slot 6", [] { return ReplaceSavedGameCommand(2, 6); }, ""},
        {"slot -1", [] { return RemoveSavedGameCommand(2, -1); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Build(), c.Expected) << "row " << c.Row;
}

TEST_F(ZipCommandsTest, DoomTwoModeUsesItsDataDirectoryAndMainWad) {
    // Mode 2 changes the directory and the main archive together: TW.DAT\DOOM.SAV becomes
    // TW2.DAT\DOOM2.SAV. The record at index 2 stays as SetUp made it.
    SetUpMode(2);
    EXPECT_EQ(MoveSavedGamesCommand(),
              "PKZIP.EXE -Q -ex -mu TW2.DAT\\DOOM2.SAV DOOMSAV?.DSG > NUL");
    EXPECT_EQ(RestoreSavedGamesCommand(2),
              "PKUNZIP.EXE -o TW2.DAT\\SCYTHE.SAV DOOMSAV0.DSG DOOMSAV1.DSG DOOMSAV2.DSG "
              "DOOMSAV3.DSG DOOMSAV4.DSG DOOMSAV5.DSG > NUL");
    EXPECT_EQ(NotesFileName(2), "TW2.DAT\\SCYTHE.NOT");
}

TEST_F(ZipCommandsTest, RefusesNamesThatCouldChangeTheCommand) {
    // Names a directory search would never show: they build no command line at all.
    const struct {
        // Each entry pairs one bad part with a good one, so a refusal can be put down to FileName
        // or to Path: "A B" with SUB tests the name, OK with "A B" the directory.
        const char* FileName;
        const char* Path;
    } records[] = {
        {"A B", "SUB"}, {"-D", "SUB"},    {"A%1", "SUB"}, {"X>Y", "SUB"},     {"NUL", "SUB"},
        {"", "SUB"},    {"OK", "A B"},    {"OK", ".."},   {"OK", "A\\..\\B"}, {"OK", "-X"},
        {"OK", "A|B"},  {"OK", "\\ROOT"}, {"A.B", "SUB"},
    };
    for (const auto& r : records) {
        AddWad(4, r.FileName, r.Path);
        SCOPED_TRACE(std::string(r.FileName) + " / " + r.Path);
        EXPECT_EQ(UnzipWadCommand(4), "");
        EXPECT_EQ(UnzipPatchCommand(4), "");
        EXPECT_EQ(UnzipTextCommand(4), "");
        EXPECT_EQ(UpdateWadArchiveCommand(4), "");
    }
    // The saved-game commands do not need Path.
    AddWad(4, "A B", "");
    // These archives are named after FileName alone and lie in the data directory. A bad name is
    // therefore refused here too, while the bad Path set below makes no difference.
    EXPECT_EQ(RestoreSavedGamesCommand(4), "");
    EXPECT_EQ(PackSavedGamesCommand(4), "");
    EXPECT_EQ(PackAndMoveSavedGamesCommand(4), "");
    AddWad(4, "OK", "A B");
    EXPECT_EQ(PackSavedGamesCommand(4), "PKZIP.EXE -Q -ex -u TW.DAT\\OK.SAV DOOMSAV?.DSG > NUL");

    // Record 2 is good, so only the base directory can cause the refusal. UnzipWadCommand reads it
    // from Config.WADPath and the new-WAD builders get it as an argument, so both ways in are
    // tried.
    for (const char* wadPath : {"C:\\MY WADS\\", "C:\\A%PATH%\\", "C:\\-X\\", "C:\\A>B\\"}) {
        Config.WADPath = wadPath;
        EXPECT_EQ(UnzipWadCommand(2), "") << wadPath;
        EXPECT_EQ(UnzipNewWadCommand(wadPath, "HELL"), "") << wadPath;
        EXPECT_EQ(PackNewWadCommand(wadPath, "HELL"), "") << wadPath;
    }
    Config.WADPath = "Z:\\HOME\\USER\\LONG-NAMES_OK\\";
    EXPECT_EQ(UnzipWadCommand(2),
              "PKUNZIP.EXE Z:\\HOME\\USER\\LONG-NAMES_OK\\SUB\\SCYTHE.ZIP SCYTHE.WAD > NUL");
    EXPECT_EQ(UnzipNewWadCommand("C:\\WADS\\", "A B"), "");
    EXPECT_EQ(PackNewWadCommand("C:\\WADS\\", "-R"), "");
}

} // namespace
