// The words every program answers before anything else: --help, --version and an unknown
// "--" word; twcmd's status for a command it cannot find.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

const char* const Programs[] = {"tw", "tw-setup", "tarnwick", "twcmd", "twzip", "twunzip"};

class CommandLineTest : public ::testing::Test {
  protected:
    // An empty directory: no game directory, so a program that went on would fail or wait.
    void SetUp() override { Dir = MakeTempDir("cmdline"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    ToolResult Run(const std::string& program, const std::string& args) {
        return RunIn(Dir, "env -u TWBAT " TW_BIN_DIR "/" + program + " " + args + " </dev/null");
    }
    std::string Dir;
};

TEST_F(CommandLineTest, HelpAndVersionAnswerOnStandardOutput) {
    for (const char* program : Programs) {
        SCOPED_TRACE(program);
        ToolResult help = Run(program, "--help");
        EXPECT_EQ(help.Status, 0) << help.Err;
        EXPECT_EQ(help.Out.rfind(std::string("usage: ") + program + " ", 0), 0u) << help.Out;
        EXPECT_EQ(help.Err, "");
        ToolResult version = Run(program, "--version");
        EXPECT_EQ(version.Status, 0) << version.Err;
        EXPECT_EQ(version.Out, std::string(program) + " 1.01\n");
        EXPECT_EQ(version.Err, "");
        // Nothing was made or started in the directory.
        EXPECT_TRUE(fs::is_empty(Dir));
    }
}

TEST_F(CommandLineTest, AnUnknownDoubleDashWordGivesTheUsageOnStandardError) {
    for (const char* program : Programs) {
        SCOPED_TRACE(program);
        ToolResult r = Run(program, "--frobnicate");
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("usage: "), std::string::npos) << r.Err;
        EXPECT_TRUE(fs::is_empty(Dir));
    }
}

// A command line's command that is not found fails the interpreter; inside a batch the
// ERRORLEVEL stays what it was, so the batch goes on and ends with its own status.
TEST_F(CommandLineTest, TwcmdFailsForACommandItCannotFindOutsideABatchOnly) {
    WriteHostFile(Dir + "/keep.bat", "@ECHO OFF\r\nNOSUCH\r\nIF ERRORLEVEL 1 ECHO changed\r\n"
                                     "ECHO went on\r\n");
    WriteHostFile(Dir + "/fail.bat", "@ECHO OFF\r\nNOSUCH\r\n");
    struct Case {
        const char* Args;
        int Status;
        const char* Out;
    } cases[] = {
        {"/C NOSUCH", 1, ""}, {"/C ECHO hello", 0, "hello\n"},
        {"NOSUCH", 1, ""},    {"keep.bat", 0, "went on\n"},
        {"fail.bat", 0, ""},  {"/C fail.bat", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args);
        ToolResult r = Run("twcmd", c.Args);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        EXPECT_EQ(r.Out, c.Out);
        bool notFound = std::string(c.Args).find("hello") == std::string::npos;
        EXPECT_EQ(r.Err.find("Bad command or file name") != std::string::npos, notFound) << r.Err;
    }
}

} // namespace
