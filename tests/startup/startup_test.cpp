// Start-up in-process: fatal exits with their messages, the two modes, /2 and /RETURN.
#include "startup/startup.h"

#include <chrono>
#include <filesystem>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"

namespace {

namespace fs = std::filesystem;

class StartupTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        DosSetEnv("TWBAT", "1");
        DosSetEnv("QXRUN", "");
    }
    void GameFiles(bool doom2) {
        WriteHostFile(Host(doom2 ? "DOOM2.EXE" : "DOOM.EXE"), "#!/bin/sh\n");
        WriteHostFile(Host(doom2 ? "doom2.wad" : "DOOM.WAD"), std::string(5000, 'w'));
    }
    // Runs the program; the exit status, or -1 when it stopped waiting for a key.
    static int Run(const std::vector<std::string>& args) {
        try {
            TarnwickMain(args);
        } catch (const ProgramExited& e) {
            return e.Status;
        } catch (const KeyScriptEnded&) {
            return -1;
        }
    }
    static bool ScreenShows(const std::string& text) {
        for (int y = 1; y <= 25; y++)
            if (ScreenRowText(y).find(text) != std::string::npos) return true;
        return false;
    }
};

struct FatalCase {
    const char* Name;
    const char* Qxrun;
    const char* Twbat;
    bool Doom2Files;
    std::vector<std::string> Args;
    int Status;
    const char* Message;
};

class FatalExits : public StartupTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalExits, ShowTheirMessageThenEnd) {
    const FatalCase& c = GetParam();
    DosSetEnv("QXRUN", c.Qxrun);
    DosSetEnv("TWBAT", c.Twbat);
    GameFiles(c.Doom2Files);
    if (c.Status == 1) {
        EXPECT_EQ(Run(c.Args), 1); // no key wait, no information screen
        EXPECT_EQ(ScreenRowText(2).substr(0, 28), c.Message);
        return;
    }
    ASSERT_EQ(Run(c.Args), -1); // waits for a key below the message
    EXPECT_EQ(ScreenRowText(2).substr(0, std::string(c.Message).size()), c.Message);
    EXPECT_EQ(ScreenRowText(4).substr(0, 25), "Press Any Key To Continue");
    ScriptText("x");
    EXPECT_EQ(Run(c.Args), c.Status);
    EXPECT_TRUE(ScreenShows("Tarnwick"));
    EXPECT_FALSE(ScreenShows(c.Message));
}

const FatalCase FatalCases[] = {
    {"SecondCopy", "1", "", false, {}, 1, "Tarnwick Is Already Running!"},
    {"NotFromBatch", "", "", true, {}, 3, "Run TW.BAT To Execute Tarnwick!"},
    {"TwbatNotExactlyOne", "", "yes", false, {}, 3, "Run TW.BAT To Execute Tarnwick!"},
    {"DoomFilesMissing",
     "",
     "1",
     true,
     {},
     2,
     "You Must Run \"TW\" From Your DOOM Directory!  Run \"TW /2\" For DOOM II Mode."},
    {"Doom2FilesMissing",
     "",
     "1",
     false,
     {"/2"},
     2,
     "You Must Run \"TW /2\" From Your DOOM II Directory!  Run \"TW\" For DOOM Mode."},
};

INSTANTIATE_TEST_SUITE_P(Codes, FatalExits, ::testing::ValuesIn(FatalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StartupTest, ExeMissingWithWadPresentIsCodeTwo) {
    WriteHostFile(Host("DOOM.WAD"), "w");
    ScriptText("x");
    EXPECT_EQ(Run({}), 2);
}

TEST_F(StartupTest, DoomTwoModeFromAnyPositionWithReturn) {
    GameFiles(true);
    ScriptKey(27);
    ScriptText("Y");
    EXPECT_EQ(Run({"/RETURN", "x", "/2"}), 0);
    EXPECT_EQ(BaseName, "TW2");
    EXPECT_EQ(GameMode, 2);
    EXPECT_TRUE(HostFileExists(Host("tw2.dat/tw2.cfg")));
    EXPECT_EQ(WadTable[1].Description.Get(), "DOOM II - Hell On Earth");
    EXPECT_EQ(WadTable[1].Size, 4); // 5000 bytes div 1024
}

TEST_F(StartupTest, ReturnRunSkipsTheCrashRecoveryQuestion) {
    GameFiles(false);
    ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk); // not a first run (that would pack the save away)
    WriteHostFile(Host("tw.dat/tw.cfg"), "Version=v1.01\r\n");
    WriteHostFile(Host("doomsav0.dsg"), "save");
    ScriptKey(27);
    ScriptText("Y");
    EXPECT_EQ(Run({"/RETURN"}), 0); // Esc reached the exit question, not the recovery one
    EXPECT_EQ(BaseName, "TW");
    EXPECT_TRUE(HostFileExists(Host("doomsav0.dsg"))); // nothing recovered or deleted
}

// Temporary files a killed run left in the common network path go once they are an hour old,
// whether the path is written with or without its last backslash; other files stay.
TEST_F(StartupTest, StaleTemporaryFilesInTheCommonPathAreRemoved) {
    for (const char* common : {"C:\\NET\\", "C:\\NET"}) {
        SCOPED_TRACE(common);
        GameFiles(false);
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        WriteHostFile(Host("tw.dat/tw.cfg"), std::string("CommonPath=") + common + "\r\n");
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
        for (const char* name : {".tw-abc123", ".tw-toolongname", "autosync.tw"}) {
            WriteHostFile(Host(std::string("net/") + name), "bytes");
            fs::last_write_time(Host(std::string("net/") + name), old);
        }
        WriteHostFile(Host("net/.tw-young1"), "a run still writing");
        ScriptKey(27);
        ScriptText("Y");
        EXPECT_EQ(Run({"/RETURN"}), 0);
        EXPECT_FALSE(HostFileExists(Host("net/.tw-abc123")));
        for (const char* kept : {".tw-toolongname", "autosync.tw", ".tw-young1"})
            EXPECT_TRUE(HostFileExists(Host(std::string("net/") + kept))) << kept;
        fs::remove_all(Host("net"));
        fs::remove_all(Host("tw.dat"));
    }
}

TEST_F(StartupTest, LowerCaseReturnIsAnOrdinaryStart) {
    GameFiles(false);
    // Not a first run: a first run would pack the loose saved game away before the question.
    ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
    WriteHostFile(Host("tw.dat/tw.cfg"), "Version=v1.01\r\n");
    WriteHostFile(Host("doomsav0.dsg"), "save");
    EXPECT_EQ(Run({"/return"}), -1);
    EXPECT_TRUE(ScreenShows("[ Crash Recovery ]"));
    EXPECT_TRUE(ScreenShows("Recover Saved Games For .WAD?"));
}

TEST_F(StartupTest, FirstRunWritesConfigurationAndShowsOnlySlotOne) {
    GameFiles(false);
    ScriptKey(27);
    EXPECT_EQ(Run({}), -1); // at the exit question
    EXPECT_EQ(CountWads(), 1);
    EXPECT_TRUE(ScreenShows("DOOM - The Original"));
    EXPECT_TRUE(ScreenShows(" 10.0 "));
    ScriptKey(27);
    ScriptKey(13);
    EXPECT_EQ(Run({}), 0);
    std::string cfg = ReadHostFile(Host("tw.dat/tw.cfg"));
    EXPECT_EQ(cfg.substr(0, 22), "Version=v1.01\r\nLastWad");
    EXPECT_NE(cfg.find("LastWad=DOOM\r\n"), std::string::npos);
}

TEST_F(StartupTest, EightByEightFontModeSizesTheListAndTheExitRestoresTheStartMode) {
    GameFiles(false);
    ASSERT_EQ(Screen.Rows, 25);
    ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
    WriteHostFile(Host("tw.dat/tw.cfg"), "VgaMode=1\r\n");
    ScriptKey(27);
    EXPECT_EQ(Run({}), -1); // at the exit question
    EXPECT_EQ(Screen.Rows, 50);
    EXPECT_EQ(BottomRow, 49);
    EXPECT_NE(ScreenRowText(49).find("Page  1 Of  1"), std::string::npos);
    EXPECT_NE(ScreenRowText(50).find("<F1> Help"), std::string::npos);
    EXPECT_EQ(ScreenChar(1, 49), 0xC8);
    SetTextMode(false); // the run above stopped inside the loop; start again from 25 rows
    ScriptKey(27);
    ScriptKey(13);
    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(Screen.Rows, 25); // the text mode in force at start-up is put back
}

} // namespace
