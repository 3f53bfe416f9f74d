// Tests of the interpreter's internal commands: what each one writes, with DOS's wording,
// errors included (the interpreter's standard output and error are read together, as DOS
// shows them on one screen).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/asciicase.h"
#include "platform/clock.h"
#include "shell/shell.h"
#include "support/dostext.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

namespace fs = std::filesystem;

// Runs a command tail with standard input from input and standard output and error into
// one file; returns what was written.
std::string RunCapturing(const std::string& tail, const std::string& input, int& status) {
    // The process number keeps test programs running at the same time from sharing these files.
    std::string base = fs::temp_directory_path() / ("tw-capture-" + std::to_string(getpid()));
    // Input comes from a regular file, so an empty string means end of input at once rather than a
    // wait for keys.
    WriteHostFile(base + ".in", input);
    // Text still in the stdio buffers would otherwise be written after the switch and end up in
    // the captured output.
    std::fflush(stdout);
    std::fflush(stderr);
    // Copies of the test's own descriptors, needed to get them back after the run.
    int savedIn = dup(0), savedOut = dup(1), savedErr = dup(2);
    int in = open((base + ".in").c_str(), O_RDONLY);
    // Opened once for both output and error: the two then share one file position, so their texts
    // follow each other in the order written instead of overwriting one another.
    int out = open((base + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    // The copies made by dup2 keep the files open; the original numbers are not needed any more.
    close(in);
    close(out);
    // The interpreter runs in this process, which is why the process's own descriptors 0 to 2 have
    // to be switched.
    status = ShellRunTail(tail);
    // Restored before the function returns, so that gtest's messages go to the real output again.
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
    // Empty contents will do where a case needs a name and not bytes; "sub/keep" serves to create
    // its directory.
    std::vector<std::pair<std::string, std::string>> Files; // host name, bytes
    std::string Tail;
    // The keys or lines typed, byte for byte, without an added line end; "" is end of input.
    std::string Input;
    // "{FREE}" stands for the last line of a DIR listing as MaskBytesFree rewrites it.
    std::string Output;
    // Often 0 although a message was written: DIR and plain TRUENAME leave it alone after "Path
    // not found", while TRUENAME /H sets 1, so that a script can test for it.
    int ErrorLevel;
};

// Names and sizes are picked so that each order can come from one rule alone.
// DirOrderAndAttributes has files of 3, 1 and 2 bytes, so "/O-S" must give A, C, B and not the
// order of the names. Names sort as text, F10 before F2. In DirPausesEveryScreen 23 names fill a
// screen, the single "x" answers the pause, and T.BAT comes after it as the 24th.
std::vector<CommandCase> CommandCases() {
    // TRUENAME fills a "*" with question marks up to the 8 and 3 characters of a DOS name: AB*.W*
    // gives AB, six marks, a dot, W and two marks. FOR replaces patterns by the names found, in
    // upper case, but passes words without wildcards as typed. CHOICE returns the position of the
    // key from 1: "C" among "abc" gives 3. A key not on offer, the "x" of ChoiceDefaultKeys, just
    // beeps (\a). With /T the end of input takes the default key; without it the result is 255.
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
        // FOR
        {"ForOverPatternsAndWords",
         {{"a.txt", ""},
          {"B.TXT", ""},
          {"sub/c.txt", ""},
          {"sub/d.wad", ""},
          {"sub/e", ""},
          {"T.BAT", DosTextLines({"@ECHO OFF", "FOR %%F IN (*.TXT SUB\\*.TXT,x;y) DO ECHO [%%F]",
                                  "FOR %%F IN (NONE*.*) DO ECHO never"})}},
         "/C T.BAT",
         "",
         "[A.TXT]\n[B.TXT]\n[SUB\\C.TXT]\n[x]\n[y]\n",
         0},
        {"ForOnTheCommandLineEchoesEachCommand",
         {},
         "/C FOR %v IN (one two) DO ECHO %v-%V",
         "",
         "C:\\>ECHO one-%V\none-%V\nC:\\>ECHO two-%V\ntwo-%V\n",
         0},
        {"ForBatchNamedForRunsTheCommand",
         {{"FOR.BAT", DosTextLines({"@ECHO OFF", "FOR %%A IN (1 2) DO ECHO %%A"})}},
         "/C FOR.BAT",
         "",
         "1\n2\n",
         0},
        {"ForCannotBeNested",
         {},
         "/C @FOR %A IN (1) DO FOR %B IN (2) DO ECHO %B",
         "",
         "FOR cannot be nested\n",
         0},
        {"ForSyntaxErrors",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "FOR %%A (1) DO ECHO x", "FOR A IN (1) DO ECHO x",
                                  "FOR %%A IN (1 DO ECHO x", "FOR %%A IN (1) ECHO x",
                                  "FOR %%A IN (1) DO"})}},
         "/C T.BAT",
         "",
         "Syntax error\nSyntax error\nSyntax error\nSyntax error\nSyntax error\n",
         0},
        {"ForCallsAndSetsErrorLevel",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "FOR %%A IN (3 0) DO CALL S.BAT %%A",
                                  "IF ERRORLEVEL 1 ECHO high", "IF NOT ERRORLEVEL 1 ECHO zero"})},
          {"S.BAT", DosTextLines({"@Z:\\BIN\\SH -c \"exit %1\""})}},
         "/C T.BAT",
         "",
         "zero\n",
         0},
        // DIR
        {"DirLinesUpAsDos",
         {{"command.com", std::string(54645, 'c')}, {"Readme", "hello"}, {"dos/x", ""}},
         "/C DIR",
         "",
         "\n Volume in drive C is TARNWICK\n Volume Serial Number is 1994-0626\n"
         " Directory of C:\\\n\n"
         "COMMAND  COM        54,645 05-31-94   6:22a\n"
         "DOS          <DIR>         05-31-94   6:22a\n"
         "README                   5 05-31-94   6:22a\n"
         "        3 file(s)         54,650 bytes\n{FREE}",
         0},
        {"DirOfASubdirectoryWithDots",
         {{"dos/ega.sys", std::string(1234, 'e')}},
         "/C DIR DOS",
         "",
         "\n Volume in drive C is TARNWICK\n Volume Serial Number is 1994-0626\n"
         " Directory of C:\\DOS\n\n"
         ".            <DIR>         05-31-94   6:22a\n"
         "..           <DIR>         05-31-94   6:22a\n"
         "EGA      SYS         1,234 05-31-94   6:22a\n"
         "        3 file(s)          1,234 bytes\n{FREE}",
         0},
        {"DirWide",
         {{"a.txt", ""}, {"b.txt", ""}, {"c.txt", ""}, {"d.txt", ""}, {"e.txt", ""}, {"sub/x", ""}},
         "/C DIR /W",
         "",
         "\n Volume in drive C is TARNWICK\n Volume Serial Number is 1994-0626\n"
         " Directory of C:\\\n\n"
         "A.TXT           B.TXT           C.TXT           D.TXT           E.TXT\n"
         "[SUB]\n"
         "        6 file(s)              0 bytes\n{FREE}",
         0},
        {"DirBareWithSubdirectories",
         {{"a.txt", ""}, {"sub/b.txt", ""}, {"sub/deep/c.txt", ""}, {"sub/d.wad", ""}},
         "/C DIR /B/S *.TXT",
         "",
         "C:\\A.TXT\nC:\\SUB\\B.TXT\nC:\\SUB\\DEEP\\C.TXT\n",
         0},
        {"DirSubdirectoriesAndTotals",
         {{"a.txt", "12"}, {"sub/b.txt", std::string(345, 'b')}},
         "/C DIR /S *.TXT",
         "",
         "\n Volume in drive C is TARNWICK\n Volume Serial Number is 1994-0626\n"
         "\n Directory of C:\\\n\n"
         "A        TXT             2 05-31-94   6:22a\n"
         "        1 file(s)              2 bytes\n"
         "\n Directory of C:\\SUB\n\n"
         "B        TXT           345 05-31-94   6:22a\n"
         "        1 file(s)            345 bytes\n"
         "\nTotal files listed:\n"
         "        2 file(s)            347 bytes\n{FREE}",
         0},
        {"DirOrderAndAttributes",
         {{"a.txt", "333"}, {"b.txt", "1"}, {"c.bat", "22"}, {"sub/x", ""}},
         "/C DIR /B /O-S /A-D",
         "",
         "A.TXT\nC.BAT\nB.TXT\n",
         0},
        {"DirOrderByExtensionDirectoriesFirst",
         {{"a.txt", ""}, {"b.bat", ""}, {"zed/x", ""}},
         "/C DIR /B /OGE",
         "",
         "ZED\nB.BAT\nA.TXT\n",
         0},
        {"DirDirectoriesOnly", {{"a.txt", ""}, {"zed/x", ""}}, "/C DIR /B /AD", "", "ZED\n", 0},
        {"DirNameWithoutExtensionMeansAny",
         {{"readme.txt", ""}, {"readme", ""}, {"other.txt", ""}},
         "/C DIR /B README",
         "",
         "README\nREADME.TXT\n",
         0},
        {"DirNothingMatches",
         {},
         "/C DIR *.WAD",
         "",
         "\n Volume in drive C is TARNWICK\n Volume Serial Number is 1994-0626\n"
         " Directory of C:\\\n\nFile not found\n",
         0},
        {"DirMissingDirectory", {}, "/C DIR NOSUCH\\*.*", "", "Path not found\n", 0},
        {"DirBadSwitch", {}, "/C DIR /X", "", "Invalid switch - /X\n", 0},
        {"DirBadOrder", {}, "/C DIR /OQ", "", "Invalid parameter - /OQ\n", 0},
        {"DirPausesEveryScreen",
         {{"f1.txt", ""},  {"f2.txt", ""},  {"f3.txt", ""},  {"f4.txt", ""},  {"f5.txt", ""},
          {"f6.txt", ""},  {"f7.txt", ""},  {"f8.txt", ""},  {"f9.txt", ""},  {"f10.txt", ""},
          {"f11.txt", ""}, {"f12.txt", ""}, {"f13.txt", ""}, {"f14.txt", ""}, {"f15.txt", ""},
          {"f16.txt", ""}, {"f17.txt", ""}, {"f18.txt", ""}, {"f19.txt", ""}, {"f20.txt", ""},
          {"f21.txt", ""}, {"f22.txt", ""}, {"f23.txt", ""}, {"t.bat", ""}},
         "/C DIR /P /B",
         "x",
         "F1.TXT\nF10.TXT\nF11.TXT\nF12.TXT\nF13.TXT\nF14.TXT\nF15.TXT\nF16.TXT\nF17.TXT\n"
         "F18.TXT\nF19.TXT\nF2.TXT\nF20.TXT\nF21.TXT\nF22.TXT\nF23.TXT\nF3.TXT\nF4.TXT\n"
         "F5.TXT\nF6.TXT\nF7.TXT\nF8.TXT\nF9.TXT\nPress any key to continue . . .\n"
         "(continuing C:\\)\nT.BAT\n",
         0},
        // Information and settings
        {"VerAndVol", {}, "/C VER", "", "\nTarnwick Command Interpreter, DOS Version 6.22\n\n", 0},
        {"VolOfTheHostDrive",
         {},
         "/C VOL z:",
         "",
         "\n Volume in drive Z is HOST\n Volume Serial Number is 1994-0626\n",
         0},
        {"VolBadDrive", {}, "/C VOL Q:", "", "Invalid drive specification\n", 0},
        {"DateShowsAndRefuses",
         {},
         "/C DATE",
         "01-02-95\r\n",
         "Current date is Sun 01-15-1995\nEnter new date (mm-dd-yy): "
         "The clock belongs to the host system; it is not set from here\n",
         0},
        {"DateEnterKeepsIt",
         {},
         "/C DATE",
         "\r\n",
         "Current date is Sun 01-15-1995\nEnter new date (mm-dd-yy): ",
         0},
        {"TimeShowsAndRefusesAValue",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "TIME", "TIME 10:00"})}},
         "/C T.BAT",
         "",
         "Current time is 10:07:09.00p\nEnter new time: \n"
         "The clock belongs to the host system; it is not set from here\n",
         0},
        {"PromptCodes",
         {{"T.BAT", DosTextLines({"PROMPT $N$Q$D$_[$T]$G$L$B$$", "REM one", "PROMPT", "REM two"})}},
         "/C T.BAT",
         "",
         "C:\\>PROMPT $N$Q$D$_[$T]$G$L$B$$\nC=Sun 01-15-1995\n[22:07:09.00]><|$REM one\n"
         "C=Sun 01-15-1995\n[22:07:09.00]><|$PROMPT\nC:\\>REM two\n",
         0},
        {"PathShowsSetsAndEmpties",
         {{"bin/keep", ""},
          {"T.BAT", DosTextLines({"@ECHO OFF", "PATH", "PATH C:\\BIN;/usr/bin:/bin", "PATH",
                                  "PATH ;", "PATH"})}},
         "/C T.BAT",
         "",
         "PATH=/nonexistent\nPATH={C}/bin:/usr/bin:/bin\nNo Path\n",
         0},
        {"ChcpBreakVerify",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "CHCP", "CHCP 437", "CHCP 850", "BREAK", "BREAK ON",
                                  "BREAK", "BREAK MAYBE", "VERIFY", "VERIFY on", "VERIFY"})}},
         "/C T.BAT",
         "",
         "Active code page: 437\nInvalid code page\nBREAK is off\nBREAK is on\n"
         "Must specify ON or OFF\nVERIFY is off\nVERIFY is on\n",
         0},
        {"CttyCannot",
         {},
         "/C CTTY COM1",
         "",
         "The console is the terminal the interpreter runs in; CTTY cannot change it\n",
         0},
        {"LoadHighRunsTheProgram",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "LH /L:1,100 /S ECHO high", "LOADHIGH ECHO too",
                                  "LH Z:\\BIN\\SH -c \"exit 6\""})}},
         "/C T.BAT",
         "",
         "high\ntoo\n",
         6},
        // CHOICE
        {"ChoiceDefaultKeys", {}, "/C CHOICE Go on", "xn", "Go on [Y,N]?\aN\n", 2},
        {"ChoiceKeysByPosition", {}, "/C CHOICE /C:abc /N Pick:", "C", "Pick:C\n", 3},
        {"ChoiceCaseSensitive", {}, "/C CHOICE /S /CaA", "Aa", "[a,A]?A\n", 2},
        {"ChoiceTimeoutAtEndOfInput", {}, "/C CHOICE /C:YNC /T:c,0", "", "[Y,N,C]?C\n", 3},
        {"ChoiceTimeoutTakesTheDefault", {}, "/C CHOICE /T:N,00 /N", "", "N\n", 2},
        {"ChoiceWithoutInput", {}, "/C CHOICE", "", "[Y,N]?\n", 255},
        {"ChoiceBadTimeout", {}, "/C CHOICE /T:X,5", "", "Invalid switch - /T\n", 255},
        {"ChoiceBadSwitch", {}, "/C CHOICE /Q", "", "Invalid switch - /Q\n", 255},
    };
}

// gtest finds this overload through the namespace of CommandCase, so the two have to stay
// together; otherwise a failure would show the raw bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.Name;
}

// The text to look for must not be empty: an empty string is found at each position, and the loop
// would insert without end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text itself is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Joins the game directory fixture to one CommandCase, in the same way as the script tests do.
class CommandTest : public GameDirTest, public ::testing::WithParamInterface<CommandCase> {};

// The "bytes free" line, when its number ends where the byte total above it does, as
// "{FREE}" (the number itself is the host's).
std::string MaskBytesFree(const std::string& output) {
    const std::string tail = " bytes free\n";
    // Searched from the end, since the line closes the listing.
    size_t end = output.rfind(tail);
    // Output without the line, or with more text after it, comes back unchanged. The npos test has
    // to stand first, because adding to npos would wrap round.
    if (end == std::string::npos || end + tail.size() != output.size()) return output;
    // If there is no newline before it, rfind gives npos and adding 1 makes 0, the start of the
    // text.
    size_t start = output.rfind('\n', end) + 1;
    std::string number = output.substr(start, end - start);
    // The byte total of a listing ends in column 32: 9 for the count, 8 for " file(s)" and 15 for
    // the number. A line that is not as wide or holds other characters is left as it is, so the
    // comparison fails and shows it.
    if (end - start != 32 || number.find_first_not_of(" 0123456789,") != std::string::npos)
        return output;
    return output.substr(0, start) + "{FREE}";
}

// The surroundings are fixed first, then the files are written, then dated; writing a file later
// would give it and its directory a new date.
TEST_P(CommandTest, WritesWhatDosWrites) {
    const CommandCase& c = GetParam();
    ScopedEnv prompt("PROMPT", nullptr);
    // DIRCMD holds default switches for DIR, which would change the listings expected here.
    ScopedEnv dircmd("DIRCMD", nullptr);
    // Keeps programs of the host from being found by name, and is the value the PATH case expects
    // to see first. Cases that need a host program name it by its full path, as in Z:\BIN\SH.
    ScopedEnv path("PATH", "/nonexistent");
    // Sunday, January 15, 1995, 22:07:09: the source of "Sun 01-15-1995" and "10:07:09.00p" in the
    // table.
    SetTestClock({1995, 1, 15, 22, 7, 9, 0});
    for (const auto& [name, bytes] : c.Files) WriteHostFile(Host(name), bytes);
    // Every entry dated 05-31-94 6:22a.
    auto stamp = fs::file_time_type::clock::now() +
                 std::chrono::seconds(LocalHostTime(1994, 5, 31, 6, 22, 0) - std::time(nullptr));
    // The file clock need not count from the same start as the system clock. The stamp is
    // therefore taken as its present time, moved back by the seconds between now and the wanted
    // local time.
    for (const auto& entry : fs::recursive_directory_iterator(GameDir))
        fs::last_write_time(entry.path(), stamp);
    // The iterator does not give the directory it starts from, yet its date is shown too, as the
    // ".." line in the listing of C:\DOS.
    fs::last_write_time(GameDir, stamp);
    // A value that no case expects, so a status left unset would show.
    int status = -1;
    std::string output = MaskBytesFree(RunCapturing(c.Tail, c.Input, status));
    // The test clock is shared by the whole process; later tests get the real time back. The
    // checks come after this call.
    UseSystemClock();
    // The host path is put in here because the game directory is not yet known when the table is
    // built. In its canonical form it matches what TRUENAME /H writes.
    EXPECT_EQ(output, Replace(c.Output, "{C}", fs::canonical(GameDir).string()));
    EXPECT_EQ(status, c.ErrorLevel);
}

// As with the scripts, a case can be picked by its name, such as
// Commands/CommandTest.WritesWhatDosWrites/DirWide.
INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, ::testing::ValuesIn(CommandCases()),
                         [](const auto& info) { return info.param.Name; });

using HelpTest = GameDirTest;

// "/?" shows what a command does and never runs it.
TEST_F(HelpTest, HelpInsteadOfTheCommand) {
    // The target of the DEL and REN lines: had one of them been carried out, the file would be
    // gone or have another name.
    WriteHostFile(Host("keep.txt"), "x");
    // Covers "/?" both alone and after an argument; in the second form the command would have
    // something to work on.
    const char* lines[] = {"ECHO /?", "MD /?", "DEL /?", "DEL KEEP.TXT /?", "TRUENAME /?",
                           "EXIT /?", "CD /?", "SET /?", "REN KEEP.TXT /?"};
    for (const char* line : lines) {
        int status = -1;
        std::string output = RunCapturing(std::string("/C ") + line, "", status);
        std::string name = line;
        // Cuts the line at its first blank: "DEL KEEP.TXT /?" leaves "DEL".
        name = name.substr(0, name.find(' '));
        // The exact wording is left open. Asked for are a blank line, which sets the parts of a
        // help text apart, and below it the name of the command.
        EXPECT_NE(output.find("\n\n"), std::string::npos) << line << ": " << output;
        EXPECT_NE(output.find(name), std::string::npos) << line << ": " << output;
        // Checked after each line, so a failure names the command that touched the file.
        EXPECT_TRUE(HostFileExists(Host("keep.txt"))) << line;
    }
    EXPECT_EQ(fs::directory_iterator(GameDir)->path().filename(), "keep.txt");
}

using WildcardTest = GameDirTest;

// A DEL over many files while another program creates files in the same directory: every
// file there before the command is gone, each new one is either deleted or left whole, and
// nothing is reported missing or refused.
TEST_F(WildcardTest, DelWhileAnotherProgramCreatesFiles) {
    // As many as 400 files, so that deleting them takes long enough for the other thread to add
    // its own meanwhile.
    for (int i = 0; i < 400; i++) WriteHostFile(Host("files/old" + std::to_string(i) + ".txt"), "");
    // The new names match *.TXT as well, so DEL may come across them in the middle of its work.
    // The thread writes files and prints nothing, as descriptors 1 and 2 of the whole process are
    // redirected during the run.
    std::thread other([this] {
        for (int i = 0; i < 100; i++)
            WriteHostFile(Host("files/new" + std::to_string(i) + ".txt"), "whole");
    });
    int status = -1;
    std::string output = RunCapturing("/C DEL FILES\\*.TXT", "", status);
    // Joined before the directory is looked at; otherwise files could still appear or be half
    // written during the checks.
    other.join();
    // DEL is silent when it succeeds, so a message would mean that it stumbled over a file that
    // came while it was working.
    EXPECT_EQ(output, "");
    for (const auto& entry : fs::directory_iterator(Host("files"))) {
        std::string name = entry.path().filename().string();
        // The old files begin with "old", so a remaining name with another start than "new" is one
        // that DEL missed.
        EXPECT_EQ(name.substr(0, 3), "new") << name;
        // A survivor has to be complete, with neither its name nor its contents touched by the
        // DEL.
        EXPECT_EQ(ReadHostFile(entry.path().string()), "whole") << name;
    }
    // The next command sees what is left.
    output = RunCapturing("/C DIR /B FILES", "", status);
    // How many new files survive depends on the timing of the two threads, from none to 100, so
    // the number is counted and not expected.
    size_t left = 0;
    for (const auto& entry : fs::directory_iterator(Host("files"))) {
        left++;
        // DIR shows names in upper case: new7.txt is looked for as NEW7.TXT, with the line end
        // behind it so that a longer name does not pass for it.
        EXPECT_NE(output.find(AsciiUpper(entry.path().filename().string()) + "\n"),
                  std::string::npos);
    }
    if (left == 0) {
        // If DEL caught the new files too, the directory is empty and DIR /B answers with this
        // message in place of a list.
        EXPECT_EQ(output, "File not found\n");
    }
}

} // namespace
