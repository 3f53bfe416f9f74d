// Start-up as a real process: the exit statuses of the fatal errors and the final screen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

struct ProcessCase {
    const char* Name;
    const char* Env;   // environment assignments for env(1)
    const char* Files; // game files to create, blank-separated
    const char* Args;
    int Status;
    const char* Shown; // text on the final screen
};

class FatalProcess : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(FatalProcess, EndsWithItsStatus) {
    const ProcessCase& c = GetParam();
    std::string dir = MakeTempDir("fatal");
    // The directory goes with the test, also when an assertion ends it early.
    struct RemoveDir {
        std::string Dir;
        ~RemoveDir() {
            std::error_code ec;
            std::filesystem::remove_all(Dir, ec);
        }
    } removeDir{dir};
    std::string files = c.Files;
    for (size_t p = 0; p < files.size();) {
        size_t e = files.find(' ', p);
        if (e == std::string::npos) e = files.size();
        if (e > p) WriteHostFile(dir + "/" + files.substr(p, e - p), "x");
        p = e + 1;
    }
    // One key for the "Press Any Key To Continue" wait; the pipe console reads it from stdin.
    std::string cmd = "cd " + ShellQuote(dir) + " && printf x | env -u QXRUN -u TWBAT " + c.Env +
                      " " TW_BIN_DIR "/tarnwick " + c.Args + " > out.txt 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), c.Status);
    std::string out = ReadHostFile(dir + "/out.txt");
    EXPECT_NE(out.find(c.Shown), std::string::npos) << out;
}

const ProcessCase ProcessCases[] = {
    {"SecondCopy", "QXRUN=1 TWBAT=1", "DOOM.EXE DOOM.WAD", "", 1, "Tarnwick Is Already Running!"},
    {"NotStartedThroughBatch", "", "DOOM.EXE DOOM.WAD", "", 3, "Tarnwick v1.01"},
    {"DoomFilesMissing", "TWBAT=1", "DOOM.WAD", "", 2, "Tarnwick v1.01"},
    {"Doom2FilesMissing", "TWBAT=1", "DOOM.EXE DOOM.WAD DOOM2.EXE", "/2", 2, "Tarnwick v1.01"},
};

INSTANTIATE_TEST_SUITE_P(Statuses, FatalProcess, ::testing::ValuesIn(ProcessCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
