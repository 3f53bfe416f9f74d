// Tests of RunExternal and the hook procedure.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/configrecord.h"
#include "core/programstate.h"
#include "core/runexternal.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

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

} // namespace
