// Tests of the interpreter's internal commands: what each one writes, with DOS's wording,
// errors included (the interpreter's standard output and error are read together, as DOS
// shows them on one screen).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/shell.h"
#include "shell/shellstate.h"
#include "support/dostext.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

namespace fs = std::filesystem;

// Runs a command tail with standard input from input and standard output and error into
// one file; returns what was written.
std::string RunCapturing(const std::string& tail, const std::string& input, int& status) {
    std::string base = fs::temp_directory_path() / ("tw-capture-" + std::to_string(getpid()));
    WriteHostFile(base + ".in", input);
    std::fflush(stdout);
    std::fflush(stderr);
    int savedIn = dup(0), savedOut = dup(1), savedErr = dup(2);
    int in = open((base + ".in").c_str(), O_RDONLY);
    int out = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    close(in);
    close(out);
    status = ShellRunTail(tail);
    dup2(savedIn, 0);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedIn);
    close(savedOut);
    close(savedErr);
    std::string text = ReadHostFile(base + ".out");
    fs::remove(base + ".in");
    fs::remove(base + ".out");
    return text;
}

// One command case: host files to prepare, the tail, the input, what it writes ("{C}"
// stands for the game directory's host path) and the ERRORLEVEL after it.
struct CommandCase {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Files; // host name, bytes
    std::string Tail;
    std::string Input;
    std::string Output;
    int ErrorLevel;
};

std::vector<CommandCase> CommandCases() {
    return {
        {"TruenameOfTheCurrentDirectory", {}, "/C TRUENAME", "", "C:\\\n", 0},
        {"TruenameFoldsDotsAndCase", {}, "/C truename tw.dat\\..\\.\\a.txt", "", "C:\\A.TXT\n", 0},
        {"TruenameFromASubdirectory",
         {{"sub/keep", ""},
          {"T.BAT", DosTextLines({"@ECHO OFF", "CD SUB", "TRUENAME X.TXT", "TRUENAME ..\\Y",
                                  "TRUENAME \\SUB\\Z"})}},
         "/C T.BAT",
         "",
         "C:\\SUB\\X.TXT\nC:\\Y\nC:\\SUB\\Z\n",
         0},
        {"TruenameWritesWildcardsOut",
         {{"sub/keep", ""}},
         "/C TRUENAME SUB\\*.*",
         "",
         "C:\\SUB\\????????.???\n",
         0},
        {"TruenamePartialWildcards", {}, "/C TRUENAME AB*.W*", "", "C:\\AB??????.W??\n", 0},
        {"TruenameOfADevice", {}, "/C TRUENAME nul", "", "C:/NUL\n", 0},
        {"TruenameOnTheHostDrive", {}, "/C TRUENAME Z:\\TMP\\..\\", "", "Z:\\\n", 0},
        {"TruenameMissingDirectory", {}, "/C TRUENAME NOSUCH\\A.TXT", "", "Path not found\n", 0},
        {"TruenameThroughAFile",
         {{"plain", ""}},
         "/C TRUENAME PLAIN\\A.TXT",
         "",
         "Path not found\n",
         0},
        {"TruenameBadDrive", {}, "/C TRUENAME Q:X", "", "Invalid drive specification\n", 0},
        {"TruenameBadSwitch", {}, "/C TRUENAME /X A", "", "Invalid switch - /X\n", 0},
        {"HostPathSpeltAsOnDisk",
         {{"Tw.Dat/WADDATA.tw", ""}},
         "/C TRUENAME /H tw.dat\\waddata.TW",
         "",
         "{C}/Tw.Dat/WADDATA.tw\n",
         0},
        {"HostPathOfANewFileIsLowerCase",
         {{"Sub/keep", ""}},
         "/C TRUENAME /h SUB\\NEW.TXT",
         "",
         "{C}/Sub/new.txt\n",
         0},
        {"HostPathOfTheCurrentDirectory", {}, "/C TRUENAME /H", "", "{C}\n", 0},
        {"HostPathMissingDirectoryFails",
         {},
         "/C TRUENAME /H NOSUCH\\A.TXT",
         "",
         "Path not found\n",
         1},
        {"HostPathOfAPatternFails", {}, "/C TRUENAME /H *.WAD", "", "File not found\n", 1},
    };
}

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.Name;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class CommandTest : public GameDirTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandTest, WritesWhatDosWrites) {
    const CommandCase& c = GetParam();
    ScopedEnv prompt("PROMPT", nullptr);
    for (const auto& [name, bytes] : c.Files) WriteHostFile(Host(name), bytes);
    int status = -1;
    std::string output = RunCapturing(c.Tail, c.Input, status);
    EXPECT_EQ(output, Replace(c.Output, "{C}", fs::canonical(GameDir).string()));
    EXPECT_EQ(status, c.ErrorLevel);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(CommandCases()),
                         [](const auto& info) { return info.param.Name; });

using HelpTest = GameDirTest;

// "/?" shows what a command does and never runs it.
TEST_F(HelpTest, HelpInsteadOfTheCommand) {
    WriteHostFile(Host("keep.txt"), "x");
    const char* lines[] = {"ECHO /?", "MD /?", "DEL /?", "DEL KEEP.TXT /?", "TRUENAME /?",
                           "EXIT /?", "CD /?", "SET /?", "REN KEEP.TXT /?"};
    for (const char* line : lines) {
        int status = -1;
        std::string output = RunCapturing(std::string("/C ") + line, "", status);
        std::string name = line;
        name = name.substr(0, name.find(' '));
        EXPECT_NE(output.find("\n\n"), std::string::npos) << line << ": " << output;
        EXPECT_NE(output.find(name), std::string::npos) << line << ": " << output;
        EXPECT_TRUE(HostFileExists(Host("keep.txt"))) << line;
    }
    EXPECT_EQ(fs::directory_iterator(GameDir)->path().filename(), "keep.txt");
}

} // namespace
