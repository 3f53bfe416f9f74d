// Tests of the stand-alone interpreter and of the batch loop, run as real processes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

namespace fs = std::filesystem;

// The directory with the built twcmd and tw and with TW.BAT, fixed when the tests are compiled.
const std::string BinDir = TW_BIN_DIR;

struct ProcessResult {
    int Status = -1;
    std::string Output; // standard output and error together
};

// Runs program with args in dir, standard input from the given text.
ProcessResult RunIn(const std::string& dir, const std::string& program,
                    const std::vector<std::string>& args, const std::string& input = "") {
    // Input and output lie beside the game directory, not in it, so that the programs under test
    // never meet them as game files.
    std::string inFile = dir + "/../" + fs::path(dir).filename().string() + ".in";
    std::string outFile = dir + "/../" + fs::path(dir).filename().string() + ".out";
    WriteHostFile(inFile, input);
    // The shell takes "sh" as its $0 and dir as $1; shift drops dir, and exec replaces the shell,
    // so the status is the program's own. The arguments are never part of the shell's text, so
    // blanks and quotes in them need no care.
    std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$1\" && shift && exec \"$@\" 2>&1",
                                     "sh",      dir,  program};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessResult result;
    result.Status = RunHostProgram(argv, inFile, outFile);
    result.Output = ReadHostFile(outFile);
    fs::remove(inFile);
    fs::remove(outFile);
    return result;
}

void WriteScript(const std::string& path, const std::string& text) {
    WriteHostFile(path, text);
    // Without the execute permission the host would refuse to start the script.
    fs::permissions(path, fs::perms::owner_all);
}

using TwcmdTest = GameDirTest;

TEST_F(TwcmdTest, UnknownCommandsAreReportedAndTheBatchGoesOn) {
    ProcessResult r = RunIn(GameDir, BinDir + "/twcmd", {"/C", "NOSUCHCMD", "arg"});
    EXPECT_EQ(r.Output, "Bad command or file name\n");
    EXPECT_EQ(r.Status, 1); // the command line failed; a batch goes on (below)
    WriteHostFile(Host("T.BAT"), "@ECHO OFF\r\nSH -c \"exit 2\"\r\nNOSUCH\r\nECHO next\r\n");
    r = RunIn(GameDir, BinDir + "/twcmd", {"T.BAT"});
    EXPECT_EQ(r.Output, "Bad command or file name\nnext\n");
    EXPECT_EQ(r.Status, 2); // the ERRORLEVEL of the last program
}

TEST_F(TwcmdTest, DosShellTailStartsTheHostShellMarked) {
    WriteScript(Host("myshell"), "#!/bin/sh\necho \"QXRUN=$QXRUN\" > shell.txt\nexit 5\n");
    ScopedEnv shell("SHELL", Host("myshell").c_str());
    // Unset beforehand, so the 1 that the shell reports can only come from the SET in the tail.
    ScopedEnv qxrun("QXRUN", nullptr);
    ProcessResult r = RunIn(GameDir, BinDir + "/twcmd",
                            {"/K", "SET PROMPT=Type 'EXIT' To Return.$_$P$G|SET QXRUN=1|CLS"});
    // Of the prompt only the text up to $_, the line break, is shown, as a notice; the path and >
    // after it are left to the host shell.
    EXPECT_EQ(r.Output, "Type 'EXIT' To Return.\n");
    EXPECT_EQ(r.Status, 5);
    EXPECT_EQ(ReadHostFile(Host("shell.txt")), "QXRUN=1\n");
}

TEST_F(TwcmdTest, OtherKTailsReadCommandsUntilExit) {
    ScopedEnv prompt("PROMPT", nullptr);
    // The input mixes both kinds of line end. It comes from a file and so does not appear in the
    // output, where hi follows the prompt directly; EXIT 3 ends the run before the last line is
    // read.
    ProcessResult r =
        RunIn(GameDir, BinDir + "/twcmd", {"/K", "ECHO", "start"}, "ECHO hi\r\nEXIT 3\nECHO no\n");
    EXPECT_EQ(r.Output, "start\nC:\\>hi\nC:\\>");
    EXPECT_EQ(r.Status, 3);
}

TEST_F(TwcmdTest, TwRunsTheLoopUntilTarnwickEndsWithZero) {
    // A stand-in Tarnwick in the game directory is found before the installed one: it asks
    // for a game once (255), then quits (0).
    WriteScript(Host("TARNWICK"), "#!/bin/sh\n"
                                  "echo \"$* TWBAT=$TWBAT\" >> args.txt\n"
                                  "if [ ! -f ran-once ]; then : > ran-once; exit 255; fi\n"
                                  "exit 0\n");
    WriteScript(Host("player.exe"), "#!/bin/sh\n"
                                    "echo \"player $*\" >> args.txt\n"
                                    "read line; echo \"stdin=[$line]\" >> args.txt\n"
                                    "cat \"${1#@}\" >> args.txt\n");
    WriteHostFile(Host("tw.dat/response.tw"), "-WARP 1 1\n");
    WriteHostFile(Host("TWRUN.BAT"),
                  "@ECHO OFF\r\nECHO | PLAYER.EXE @TW.DAT\\RESPONSE.TW\r\nTW.BAT /1 /RETURN\r\n");
    ProcessResult r = RunIn(GameDir, BinDir + "/tw", {"/2"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Output, "");
    // The order shows the whole loop: the first start ends with 255, the run batch starts the game
    // with the output of ECHO as its input, and its last line goes back into TW.BAT with /1
    // /RETURN. The second start finds ran-once and ends with 0.
    EXPECT_EQ(ReadHostFile(Host("args.txt")), "/2 TWBAT=1\n"
                                              "player @tw.dat/response.tw\n"
                                              "stdin=[ECHO is off]\n"
                                              "-WARP 1 1\n"
                                              "/1 /RETURN TWBAT=1\n");
}

// A game or network driver that the run batch cannot find is reported when the loop comes
// back (and the loop waits for a key); one that runs and fails is the adapter's to report.
TEST_F(TwcmdTest, TwReportsAGameProgramThatIsNotFound) {
    const char* const Report = "The game or its network driver could not be started.";
    WriteScript(Host("TARNWICK"), "#!/bin/sh\n"
                                  "if [ ! -f ran-once ]; then : > ran-once; exit 255; fi\n"
                                  "exit 0\n");
    // This program is found and started, so its status 3 must not count as a failed start.
    WriteScript(Host("failing.exe"), "#!/bin/sh\nexit 3\n");
    struct Case {
        const char* Program;
        bool Reported;
    };
    for (const Case& c : {Case{"NOTHERE.EXE", true}, Case{"FAILING.EXE", false}}) {
        SCOPED_TRACE(c.Program);
        // Without this the second case would find the mark, quit at once and never reach the run
        // batch.
        std::filesystem::remove(Host("ran-once"));
        WriteHostFile(Host("TWRUN.BAT"), std::string("@ECHO OFF\r\nECHO | ") + c.Program +
                                             " @TW.DAT\\RESPONSE.TW\r\nTW.BAT /1 /RETURN\r\n");
        // The x is the key press that ends the wait after the report.
        ProcessResult r = RunIn(GameDir, BinDir + "/tw", {}, "x");
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Output.find(Report) != std::string::npos, c.Reported) << r.Output;
        EXPECT_EQ(r.Output.find("Press any key") != std::string::npos, c.Reported) << r.Output;
    }
}

// tw starts the interpreter without helper processes; reached through a symbolic link from
// another directory it still finds the interpreter (and so TW.BAT) beside its target.
TEST_F(TwcmdTest, TwStartsWithoutHelperProcessesAndThroughALink) {
    WriteScript(Host("TARNWICK"), "#!/bin/sh\necho \"ran $*\" >> args.txt\nexit 0\n");
    // Stand-ins for the helpers that note each call before doing the real work.
    for (const char* helper : {"readlink", "dirname", "basename", "realpath"})
        WriteScript(Host(std::string("helpers/") + helper),
                    std::string("#!/bin/sh\necho ") + helper + " >> \"" + Host("helpers.log") +
                        "\"\nPATH=/usr/bin:/bin exec " + helper + " \"$@\"\n");
    std::string path = Host("helpers") + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
    ScopedEnv withHelpers("PATH", path.c_str());
    fs::create_directories(Host("links"));
    fs::create_symlink(BinDir + "/tw", Host("links/tw"));
    const struct {
        std::string Program;
        // Following a link may take a helper, so that case neither demands nor forbids one.
        bool HelpersAllowed;
    } cases[] = {{BinDir + "/tw", false}, {Host("links/tw"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program);
        fs::remove(Host("args.txt"));
        fs::remove(Host("helpers.log"));
        ProcessResult r = RunIn(GameDir, c.Program, {"/2"});
        EXPECT_EQ(r.Status, 0) << r.Output;
        EXPECT_EQ(ReadHostFile(Host("args.txt")), "ran /2\n");
        if (!c.HelpersAllowed) {
            EXPECT_FALSE(HostFileExists(Host("helpers.log")));
        }
    }
}

TEST_F(TwcmdTest, TwPrefersTheBatchOfTheCurrentDirectory) {
    // The file's lower-case name also has to match, and %1 shows that the arguments of tw reach
    // the local batch.
    WriteHostFile(Host("tw.bat"), "@ECHO OFF\r\nECHO local %1> LOCAL.TXT\r\n");
    ProcessResult r = RunIn(GameDir, BinDir + "/tw", {"/2"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(ReadHostFile(Host("local.txt")), "local /2\n");
}

TEST(TwBatch, IsADosBatchWithCrLfLines) {
    std::string text = ReadHostFile(BinDir + "/../share/tarnwick/TW.BAT");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("\r\n"), text.find('\n') - 1);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << at;
}

} // namespace
