// Tests of RunExternal and the hook procedure.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/runexternal.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "ui/textwindow.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

class RunExternalTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        BaseName = "TW";
        Config = ConfigRecord();
        fs::create_directories(Host("tw.dat"));
    }
    void TearDown() override {
        BaseName = "TW";
        Config = ConfigRecord();
        GameDirTest::TearDown();
    }
    ScopedEnv NoComspec{"COMSPEC", nullptr}; // our own interpreter, in-process
};

TEST_F(RunExternalTest, WritesTheTwoLineBatchRunsItAndDeletesIt) {
    // The command copies the batch it runs from, so the test sees the batch's bytes.
    RunExternal("COPY TW.DAT\\TWRUN.BAT SEEN.BAT > NUL");
    EXPECT_EQ(ReadHostFile(Host("seen.bat")),
              "@ECHO OFF\r\nCOPY TW.DAT\\TWRUN.BAT SEEN.BAT > NUL\r\n");
    EXPECT_TRUE(Names(Host("tw.dat")).empty());
}

TEST_F(RunExternalTest, UsesTheDataDirectoryOfTheMode) {
    BaseName = "TW2";
    fs::create_directories(Host("tw2.dat"));
    RunExternal("IF EXIST TW2.DAT\\TWRUN.BAT ECHO ran> RAN.TXT");
    EXPECT_EQ(ReadHostFile(Host("ran.txt")), "ran\n");
    EXPECT_TRUE(Names(Host("tw2.dat")).empty());
    EXPECT_TRUE(Names(Host("tw.dat")).empty());
}

TEST_F(RunExternalTest, RunsHostProgramsWithTranslatedPaths) {
    WriteHostFile(Host("tw.dat/response.tw"), "-WARP 1 1\r\n");
    RunExternal("PRINTF %%s @TW.DAT\\RESPONSE.TW > OUT.TXT");
    EXPECT_EQ(ReadHostFile(Host("out.txt")), "@tw.dat/response.tw");
}

TEST_F(RunExternalTest, HookRunsAsBatchAndIsRenamedBack) {
    Config.INOUTPath = "HOOKS\\";
    WriteHostFile(Host("HOOKS/SCYTHE2.IN"), "@ECHO OFF\r\nECHO in %0>> C:\\RAN.TXT\r\n");
    WriteHostFile(Host("HOOKS/ALL.IN"), "@ECHO OFF\r\nECHO all>> C:\\RAN.TXT\r\n");
    RunHook("SCYTHE2", ".IN");
    RunHook("ALL", ".IN");
    RunHook("SCYTHE2", ".OUT"); // missing: skipped
    EXPECT_EQ(ReadHostFile(Host("ran.txt")), "in HOOKS\\SCYTHE2.BAT\nall\n");
    EXPECT_EQ(Names(Host("HOOKS")), (std::set<std::string>{"ALL.IN", "SCYTHE2.IN"}));
    EXPECT_TRUE(Names(Host("tw.dat")).empty());
}

// With the cell screen kept, what the child writes on its standard output or error goes into
// the grid at the cursor, as DOS output does; "> NUL" silences the archive tools' messages.
TEST_F(RunExternalTest, KeptScreenShowsTheChildsOutputInTheGrid) {
    struct Case {
        const char* What;
        const char* Command;
        const char* Shown; // "" when nothing may appear
    };
    WriteHostFile(Host("tw.dat/doom.sav"), std::string("PK\x03\x04garbage"));
    WriteHostFile(Host("doomsav3.dsg"), "slot");
    const Case cases[] = {
        {"a wrong program name", "PKZIPX.EXE -ex -u TW.DAT\\DOOM.SAV DOOMSAV?.DSG > NUL",
         "Bad command or file name"},
        {"standard output of a command", "ECHO first line", "first line"},
        {"a damaged archive, its message sent to NUL",
         "PKZIP.EXE -ex -u TW.DAT\\DOOM.SAV DOOMSAV?.DSG > NUL", ""},
        {"the same tool without NUL", "PKZIP.EXE -ex -u TW.DAT\\DOOM.SAV DOOMSAV?.DSG",
         "damaged or unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ClearScreen();
        std::string before = ScreenRowText(10);
        GotoXY(1, 10);
        RunExternal(c.Command, ChildScreen::KeepCells);
        if (*c.Shown) {
            EXPECT_NE(ScreenRowText(10).find(c.Shown), std::string::npos) << ScreenRowText(10);
            EXPECT_EQ(WhereY(), 11); // the cursor follows the line end
        } else {
            EXPECT_EQ(ScreenRowText(10), before);
            EXPECT_EQ(WhereY(), 10);
        }
    }
    EXPECT_EQ(ReadHostFile(Host("doomsav3.dsg")), "slot");
}

// Output at the bottom row scrolls the grid up by one row, as the BIOS teletype does.
TEST_F(RunExternalTest, DosOutputScrollsAtTheBottomRow) {
    ClearScreen();
    GotoXY(1, 1);
    WriteText("top row");
    GotoXY(1, 3);
    WriteText("third row");
    GotoXY(75, Screen.Rows);
    WriteDosOutput("abcdefgh\r\nxy");
    EXPECT_EQ(ScreenRowText(1).substr(0, 9), "third row"); // two line feeds at the bottom
    EXPECT_EQ(ScreenRowText(Screen.Rows - 2).substr(74), "abcdef");
    EXPECT_EQ(ScreenRowText(Screen.Rows - 1).substr(0, 2), "gh");
    EXPECT_EQ(ScreenRowText(Screen.Rows).substr(0, 2), "xy");
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), Screen.Rows);
}

TEST_F(RunExternalTest, RunProgramRunsHostProgramsAndGivesTheStatus) {
    EXPECT_EQ(RunProgram("Z:\\BIN\\FALSE", ""), 1);
    EXPECT_EQ(RunProgram("Z:\\BIN\\TRUE", "ignored words"), 0);
    // Words reach the program one by one, never through a host shell.
    EXPECT_EQ(RunProgram("Z:\\BIN\\SH", "-c exit 3"), 0);
}

TEST_F(RunExternalTest, RunProgramUsesOurInterpreterOtherwise) {
    EXPECT_EQ(RunProgram("", "/C EXIT 4"), 4);
    EXPECT_EQ(RunProgram("C:\\NOSUCH\\COMMAND.COM", "/C EXIT 5"), 5);
    fs::create_directories(Host("command.com"));
    EXPECT_EQ(RunProgram("COMMAND.COM", "/C EXIT 6"), 6); // a directory is no program
    WriteHostFile(Host("twcmd"), "our interpreter, named by COMSPEC");
    EXPECT_EQ(RunProgram("C:\\TWCMD", "/C EXIT 8"), 8);
}

} // namespace
