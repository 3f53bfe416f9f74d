// Tests of the command interpreter: batch scripts run in-process and what they leave behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "shell/shell.h"
#include "shell/shellstate.h"
#include "support/dostext.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace {

namespace fs = std::filesystem;

// One script case: files to prepare, the command tail, and what must be on disk afterwards.
struct ScriptCase {
    // Ends up as the last part of the gtest name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    std::string Name;
    // Written in this order before the run. A name may hold a directory, as "sub/keep" does: that
    // entry is there to make the directory SUB exist.
    std::vector<std::pair<std::string, std::string>> Files; // host name, bytes
    // What follows the interpreter's name on a command line. The table has it both with "/C" and
    // as a bare batch name with arguments.
    std::string Tail;
    int ErrorLevel;
    // Compared byte for byte. What the interpreter writes ends its lines in a bare "\n", and a
    // file the script calls OUT.TXT is looked for as out.txt, since new files get lower-case names
    // on the host.
    std::vector<std::pair<std::string, std::string>> Expect; // host name, bytes
    std::vector<std::string> Absent;                         // host names
};

// Runs while gtest registers the tests, before a test body has changed the environment; the PATH
// read here is therefore the one the EnvironmentVariables case meets later.
std::vector<ScriptCase> ScriptCases() {
    // getenv gives null for an unset variable, which std::string must not be built from; an unset
    // PATH counts as empty, just as %UNSET% expands to nothing.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // In ArgumentsAndShift the commas and semicolons split the tail into ten arguments, a to j.
    // One SHIFT makes %0 "a", %1 "b" and %9 "j"; after three, %7 is the tenth argument "j" and %8
    // is empty, hence "[j][]". ERRORLEVEL n holds for a status of n or more: 255 passes the test
    // for 255 but not for 256. In EchoOffAndAppend "ECHO x >>" keeps the blank before the
    // redirection, so the file gets "x " with the space, while "ECHO one>" writes none.
    return {
        {"EchoOffAndAppend",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "ECHO one> OUT.TXT", "ECHO two>>out.txt",
                                  "ECHO.>>OUT.TXT", "ECHO x >> OUT.TXT", "ECHO>>OUT.TXT"})}},
         "T.BAT",
         0,
         {{"out.txt", "one\ntwo\n\nx \nECHO is off\n"}},
         {}},
        {"EchoedLinesCarryThePrompt",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "CALL SHOW.BAT > LOG.TXT"})},
          {"SHOW.BAT", DosTextLines({"ECHO ON", "REM shown", "@REM hidden", ":label", "ECHO OFF",
                                     "REM quiet"})}},
         "/C T.BAT",
         0,
         {{"log.txt", "C:\\>REM shown\nC:\\>ECHO OFF\n"}},
         {}},
        {"RedirectToNul",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "ECHO gone> NUL", "TYPE T.BAT > nul"})}},
         "T.BAT",
         0,
         {},
         {"nul", "NUL"}},
        {"ErrorLevelTests",
         {{"T.BAT",
           DosTextLines({"@ECHO OFF", "SH -c \"exit 255\"", "IF ERRORLEVEL 255 ECHO yes> A.TXT",
                         "IF ERRORLEVEL 256 ECHO no> B.TXT", "IF NOT ERRORLEVEL 255 ECHO no> C.TXT",
                         "TRUE", "IF NOT ERRORLEVEL 1 ECHO zero> D.TXT"})}},
         "T.BAT",
         0,
         {{"a.txt", "yes\n"}, {"d.txt", "zero\n"}},
         {"b.txt", "c.txt"}},
        {"ErrorLevelIsTheLastStatus",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "SH -c \"exit 3\"", "NOSUCHCOMMAND",
                                  "IF ERRORLEVEL 3 ECHO kept> K.TXT", "REM nothing ran"})}},
         "T.BAT",
         3,
         {{"k.txt", "kept\n"}},
         {}},
        {"GotoAndMissingLabel",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "GOTO End", "ECHO no> NO.TXT", ":END",
                                  "ECHO yes> YES.TXT", "GOTO nowhere", "ECHO no> AFTER.TXT"})}},
         "T.BAT",
         0,
         {{"yes.txt", "yes\n"}},
         {"no.txt", "after.txt"}},
        {"CallReturnsChainingDoesNot",
         {{"MAIN.BAT", DosTextLines({"@ECHO OFF", "CALL SUB.BAT", "ECHO after-call>> LOG.TXT",
                                     "SUB.BAT", "ECHO after-chain>> LOG.TXT"})},
          {"SUB.BAT", DosTextLines({"ECHO sub>> LOG.TXT"})}},
         "MAIN.BAT",
         0,
         {{"log.txt", "sub\nafter-call\nsub\n"}},
         {}},
        {"ArgumentsAndShift",
         {{"ARGS.BAT",
           DosTextLines({"@ECHO OFF", "ECHO %0 %1 %9> OUT.TXT", "SHIFT", "ECHO %0 %1 %9>> OUT.TXT",
                         "SHIFT", "SHIFT", "ECHO [%7][%8]>> OUT.TXT"})}},
         "ARGS.BAT a b c,d;e f g h i j",
         0,
         {{"out.txt", "ARGS.BAT a i\na b j\n[j][]\n"}},
         {}},
        {"EnvironmentVariables",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "SET Greeting=hello world",
                                  "ECHO %greeting%/%PATH%/%UNSET%/100%%/5%> OUT.TXT",
                                  "SET GREETING=", "ECHO [%GREETING%]>> OUT.TXT"})}},
         "T.BAT",
         0,
         {{"out.txt", "hello world/" + path + "//100%/5\n[]\n"}},
         {}},
        {"HashBangBatchRunsAsHostScript",
         {{"HOST.BAT", "#!/bin/sh\necho \"from-sh $1\" > sh.txt\nexit 4\n"}},
         "/C HOST.BAT arg",
         4,
         {{"sh.txt", "from-sh arg\n"}},
         {}},
        {"IfCompareAndExist",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "IF \"%1\"==\"x\" ECHO eq> EQ.TXT",
                                  "IF NOT \"%1\"==\"y\" ECHO ne> NE.TXT",
                                  "IF NOT EXIST NONE.TXT ECHO none> N.TXT",
                                  "IF EXIST *.BAT ECHO bats> B.TXT", "IF EXIST SUB ECHO dir> D.TXT",
                                  "IF EXIST SUB\\NUL ECHO nul> S.TXT"})},
          {"sub/keep", ""}},
         "T.BAT x",
         0,
         {{"eq.txt", "eq\n"},
          {"ne.txt", "ne\n"},
          {"n.txt", "none\n"},
          {"b.txt", "bats\n"},
          {"s.txt", "nul\n"}},
         {"d.txt"}},
        {"PipesAndInput",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "ECHO hello| TR a-z A-Z > UP.TXT",
                                  "ECHO | TR a-z A-Z > E.TXT", "SORT < IN.TXT > S.TXT",
                                  "TYPE IN.TXT | SORT | TR a-z A-Z > P.TXT"})},
          {"in.txt", "b\na\n"}},
         "T.BAT",
         0,
         {{"up.txt", "HELLO\n"},
          {"e.txt", "ECHO IS OFF\n"},
          {"s.txt", "a\nb\n"},
          {"p.txt", "A\nB\n"}},
         {}},
        {"FileCommands",
         {{"T.BAT", DosTextLines({"@ECHO OFF", "MD SUB", "ECHO x> SUB\\A.IN", "ECHO y> SUB\\B.IN",
                                  "COPY SUB\\A.IN C.TXT > NUL", "REN SUB\\*.IN *.BAT",
                                  "DEL SUB\\B.*", "CD SUB", "TYPE A.BAT > ..\\T.TXT", "CD ..",
                                  "MD GONE", "RD GONE", "COPY SUB SUBCOPY.TXT > NUL", "MD DEST",
                                  "COPY SUB\\*.* DEST > NUL", "ERASE C.TXT"})}},
         "T.BAT",
         0,
         {{"sub/a.bat", "x\n"}, {"t.txt", "x\n"}, {"subcopy.txt", "x\n"}, {"dest/a.bat", "x\n"}},
         {"sub/a.in", "sub/b.in", "sub/b.bat", "gone", "c.txt"}},
        {"ExitEndsEveryBatch",
         {{"MAIN.BAT", DosTextLines({"@ECHO OFF", "CALL SUB.BAT", "ECHO no> NO.TXT"})},
          {"SUB.BAT", DosTextLines({"EXIT 9", "ECHO no> NO2.TXT"})}},
         "MAIN.BAT",
         9,
         {},
         {"no.txt", "no2.txt"}},
        {"MetacharactersStayPlainArguments",
         {{"T.BAT", DosTextLines({"@ECHO OFF",
                                  "PRINTF [%%s] $(touch x) `touch y` ; && a;b $HOME > ARGS.TXT"})}},
         "T.BAT",
         0,
         {{"args.txt", "[$(touch][x)][`touch][y`][;][&&][a;b][$HOME]"}},
         {"x", "y"}},
        {"CommandWordsFoundCaseInsensitively",
         {{"Mixed.Bat", DosTextLines({"ECHO mixed %1> OUT.TXT"})}},
         "/C mixed arg",
         0,
         {{"out.txt", "mixed arg\n"}},
         {}},
    };
}

// Cases show by name in test reports.
void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.Name;
}

// GameDirTest supplies the game directory and Host(), which turns a name in it into a host path;
// WithParamInterface adds the table entry that GetParam() returns.
class ScriptTest : public GameDirTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptTest, LeavesItsResults) {
    const ScriptCase& c = GetParam();
    // EchoedLinesCarryThePrompt expects the default "C:\>" before echoed lines; a PROMPT inherited
    // from the user's environment would change that text.
    ScopedEnv prompt("PROMPT", nullptr);
    // Names go to disk in the case the table gives. That matters for Mixed.Bat, which the tail
    // calls as plain "mixed".
    for (const auto& [name, bytes] : c.Files) WriteHostFile(Host(name), bytes);
    // An EXPECT and not an ASSERT: with a wrong status the files below are still compared, and
    // they tell more about where the script went astray.
    EXPECT_EQ(ShellRunTail(c.Tail), c.ErrorLevel);
    for (const auto& [name, bytes] : c.Expect) {
        // Asked apart from the contents, so that a file that was not created is told from one with
        // the wrong bytes.
        EXPECT_TRUE(HostFileExists(Host(name))) << name;
        EXPECT_EQ(ReadHostFile(Host(name)), bytes) << name;
    }
    // Host names may differ by case alone, which is why RedirectToNul lists both "nul" and "NUL":
    // neither spelling may turn up as a real file.
    for (const std::string& name : c.Absent) EXPECT_FALSE(HostFileExists(Host(name))) << name;
}

// The lambda replaces gtest's running numbers by the case names, so one case can be picked as
// Scripts/ScriptTest.LeavesItsResults/RedirectToNul.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTest, ::testing::ValuesIn(ScriptCases()),
                         [](const auto& info) { return info.param.Name; });

using ShellTest = GameDirTest;

// A FIFO or a device named as a batch file, copied, typed or given as input is refused at
// once: the interpreter never waits for a writer that will not come.
TEST_F(ShellTest, FifosAndDevicesAreNoFilesToRead) {
    // ASSERT, because with a special file missing the lines below would fail for the plain reason
    // that there is nothing to read, and the test would prove nothing.
    ASSERT_TRUE(MakeSpecialFile(Host("fifo.bat"), FifoFile));
    ASSERT_TRUE(MakeSpecialFile(Host("fifo.txt"), FifoFile));
    ASSERT_TRUE(MakeSpecialFile(Host("null.txt"), NullDevice));
    // No process here opens a FIFO for writing. A plain open for reading would block for ever, so
    // merely getting through the list is part of what is tested.
    for (const char* line :
         {"/C FIFO.BAT", "/C CALL FIFO.BAT", "/C COPY FIFO.TXT COPIED.TXT", "/C TYPE FIFO.TXT",
          "/C COPY NULL.TXT COPIED.TXT", "/C SORT < FIFO.TXT > SORTED.TXT"}) {
        SCOPED_TRACE(line);
        // The status is left out of the test; what counts is that the call returns and what is on
        // disk then.
        ShellRunTail(line);
        // Not even an empty target may be left by the refused COPY.
        EXPECT_FALSE(HostFileExists(Host("copied.txt")));
        // Before the last line nothing has created sorted.txt, and a missing file has to read as
        // empty here. After the SORT line the file may exist, but without contents.
        EXPECT_TRUE(ReadHostFile(Host("sorted.txt")).empty());
        // The source must still be a FIFO, neither removed nor replaced by a regular file.
        EXPECT_TRUE(IsSpecialFile(Host("fifo.txt"), FifoFile));
    }
}

TEST_F(ShellTest, CommandLineMetacharactersReachTheProgramUntouched) {
    // A /C line is data: no globbing, no $ expansion, no backquotes, no host separators.
    WriteHostFile(Host("a.txt"), "");
    // printf applies its format again for each further argument, so the brackets show where the
    // interpreter split the line: "$(touch x)" arrives as the two words "$(touch" and "x)". In a
    // /C line "%s" is written with one percent sign, while the batch case above needs "%%s". The
    // redirection at the end still belongs to the interpreter and is not passed on.
    EXPECT_EQ(ShellRunTail("/C PRINTF [%s] $(touch x) `touch y` ; && * $PATH > ARGS.TXT"), 0);
    // A host shell in between would have turned "*" into file names such as a.txt, which was
    // created for that purpose.
    EXPECT_EQ(ReadHostFile(Host("args.txt")), "[$(touch][x)][`touch][y`][;][&&][*][$PATH]");
    // Files x and y would exist if one of the touch commands had been run as a command
    // substitution.
    EXPECT_FALSE(HostFileExists(Host("x")));
    EXPECT_FALSE(HostFileExists(Host("y")));
}

TEST_F(ShellTest, DosPathArgumentsBecomeHostPaths) {
    // The lower-case directory and the mixed-case ReadMe differ from the spelling used in the
    // command, so the result shows whether names are looked up on disk.
    WriteHostFile(Host("tw.dat/response.tw"), "-WARP 1 1\r\n");
    WriteHostFile(Host("ReadMe"), "");
    // What exists is spelt as on disk: README becomes ReadMe, and a leading "@" is kept in front
    // of the translated path. In TW.DAT\NEW\FILE.TXT the directory TW.DAT exists and the rest does
    // not, so the rest turns to lower case. A drive letter gives an absolute host path. Switches
    // stay as typed, and so does a bare word such as NOSUCH that names no file.
    EXPECT_EQ(ShellRunTail("/C PRINTF [%s] @TW.DAT\\RESPONSE.TW Tw.Dat\\Response.TW "
                           "TW.DAT\\NEW\\FILE.TXT C:\\TW.DAT README /2 -FILE NOSUCH "
                           "@NOSUCH > OUT.TXT"),
              0);
    // canonical() resolves symbolic links, as the temporary directory may itself be reached
    // through one.
    EXPECT_EQ(ReadHostFile(Host("out.txt")),
              "[@tw.dat/response.tw][tw.dat/response.tw][tw.dat/new/file.txt][" +
                  fs::canonical(GameDir).string() + "/tw.dat][ReadMe][/2][-FILE][NOSUCH][@NOSUCH]");
}

TEST_F(ShellTest, CallerKeepsItsEnvironmentAndDirectory) {
    fs::create_directories(Host("sub"));
    std::string before = fs::current_path().string();
    // A value left over from outside would make the getenv check below fail whatever SET did.
    unsetenv("TWSHELLTEST");
    // The interpreter runs inside this process, so SET could reach the test's own environment if
    // it were not kept apart.
    EXPECT_EQ(ShellRunTail("/C SET TWSHELLTEST=1"), 0);
    EXPECT_EQ(std::getenv("TWSHELLTEST"), nullptr);
    WriteHostFile(Host("t.bat"), DosTextLines({"@ECHO OFF", "CD SUB", "ECHO here> HERE.TXT"}));
    EXPECT_EQ(ShellRunTail("/C T.BAT"), 0);
    // Shows that CD took effect inside the batch; otherwise the unchanged directory below would
    // prove nothing.
    EXPECT_TRUE(HostFileExists(Host("sub/here.txt")));
    EXPECT_EQ(fs::current_path().string(), before);
}

TEST_F(ShellTest, EditRunsTheUsersEditor) {
    // Writes its arguments with "|" after each, so both their number and their borders can be read
    // back. It gets by with printf, which sh commonly has built in, as PATH leads nowhere during
    // the run.
    WriteHostFile(Host("edit.sh"), "#!/bin/sh\nprintf '%s|' \"$@\" > edited.txt\n");
    // Without the execute permission the host could not start the script as a program.
    fs::permissions(Host("edit.sh"), fs::perms::owner_all);
    // VISUAL may hold options as well as a program: "--wait" has to arrive as an argument of its
    // own, ahead of the file.
    std::string visual = Host("edit.sh") + " --wait";
    ScopedEnv editor("VISUAL", visual.c_str());
    // No host program of the name EDIT may come first.
    ScopedEnv path("PATH", "/nonexistent");
    // NOTES.TXT does not exist, so the editor gets the path of a new file, in lower case under the
    // game directory.
    EXPECT_EQ(ShellRunTail("/C EDIT.COM C:\\NOTES.TXT"), 0);
    EXPECT_EQ(ReadHostFile(Host("edited.txt")),
              "--wait|" + fs::canonical(GameDir).string() + "/notes.txt|");
}

// While a pipe's right side runs, its file is already gone from the disk: an interpreter
// ended by a signal meanwhile (the game of a run batch) leaves no file behind.
TEST_F(ShellTest, PipeFileIsGoneWhileTheRightSideRuns) {
    fs::create_directories(Host("tmp"));
    std::string tmp = Host("tmp");
    // With a directory of its own for temporary files, whatever the interpreter leaves there can
    // be seen, undisturbed by other programs.
    ScopedEnv tmpdir("TMPDIR", tmp.c_str());
    // Lists the directory first and reads its input after that. The data still arrives, since an
    // open file stays readable after its name is removed. Both results go to the current
    // directory, outside TMPDIR, so as not to show up in the listing.
    WriteHostFile(Host("SEE.BAT"), "#!/bin/sh\nls \"$TMPDIR\" > seen.txt\ncat > got.txt\n");
    fs::permissions(Host("SEE.BAT"), fs::perms::owner_all);
    EXPECT_EQ(ShellRunTail("/C ECHO through| SEE.BAT"), 0);
    EXPECT_EQ(ReadHostFile(Host("got.txt")), "through\n");
    EXPECT_EQ(ReadHostFile(Host("seen.txt")), "");
    // Nothing may be left after the pipe has ended either.
    EXPECT_TRUE(fs::is_empty(tmp));
}

// A batch that CALLs itself and a line of 20,000 nested IFs end at the nesting limit with a
// message and status 1, not in a stack overflow; the batch ends with them.
TEST_F(ShellTest, NestingIsLimited) {
    std::string ifs;
    // Eight characters a time make a line of 160,000. The conditions are true, so each IF goes on
    // to the next one.
    for (int k = 0; k < 20000; k++) ifs += "IF 1==1 ";
    // "x" is logged before the CALL, so the log counts how many batches started. An "after" would
    // mean that a batch went on once the limit had been hit.
    WriteHostFile(Host("t.bat"), DosTextLines({"@ECHO OFF", "ECHO x>>LOG.TXT", "CALL T.BAT",
                                               "ECHO after>>LOG.TXT"}));
    WriteHostFile(Host("i.bat"), DosTextLines({"@ECHO OFF", ifs + "ECHO deep> DEEP.TXT",
                                               "ECHO after> AFTER.TXT"}));
    EXPECT_EQ(ShellRunTail("/C T.BAT"), 1);
    std::string log = ReadHostFile(Host("log.txt"));
    // Each CALL takes two levels: the CALL and the batch it starts.
    std::string expected;
    // A limit of 200, say, would give 100 lines. The exact comparison also catches an "after"
    // anywhere in the log.
    for (int k = 0; k < MaxCommandNesting / 2; k++) expected += "x\n";
    EXPECT_EQ(log, expected);

    // The same chain straight from the command line, then from a batch, where the line after it
    // must not run either.
    EXPECT_EQ(ShellRunTail("/C " + ifs + "ECHO deep> DEEP.TXT"), 1);
    EXPECT_FALSE(HostFileExists(Host("deep.txt")));
    EXPECT_EQ(ShellRunTail("/C I.BAT"), 1);
    EXPECT_FALSE(HostFileExists(Host("deep.txt")));
    EXPECT_FALSE(HostFileExists(Host("after.txt")));
    // Nesting within the limit still works.
    EXPECT_EQ(ShellRunTail("/C IF 1==1 IF 2==2 IF NOT 1==2 ECHO ok> OK.TXT"), 0);
    EXPECT_EQ(ReadHostFile(Host("ok.txt")), "ok\n");
}

// Very long batch lines and huge variables are cut at the line limit.
TEST_F(ShellTest, LongLinesAndVariablesAreBounded) {
    // One MiB; three in a row would expand to three MiB.
    std::string big(1024 * 1024, 'v');
    ScopedEnv variable("TWBIG", big.c_str());
    // The redirections stand near the start of their lines, before the long text, so that cutting
    // the end does not take them away.
    WriteHostFile(Host("t.bat"),
                  DosTextLines({"@ECHO OFF", "ECHO> OUT.TXT %TWBIG%%TWBIG%%TWBIG%",
                                "ECHO a> LONG.TXT " + std::string(3 * 1024 * 1024, 'l'),
                                "ECHO done> DONE.TXT"}));
    EXPECT_EQ(ShellRunTail("/C T.BAT"), 0);
    // The expansion stops at the limit.
    std::string out = ReadHostFile(Host("out.txt"));
    // The lower bound rules out an expansion dropped altogether; the upper one allows for the
    // newline that ECHO adds.
    EXPECT_GT(out.size(), 1000u);
    EXPECT_LE(out.size(), MaxShellLine + 1);
    // Neither a percent sign nor a piece of the name TWBIG may be left where the expansion was
    // cut.
    EXPECT_EQ(out.find_first_not_of("v \n"), std::string::npos);
    std::string longLine = ReadHostFile(Host("long.txt"));
    EXPECT_EQ(longLine.substr(0, 2), "a ");
    // No extra byte here: "ECHO" and the redirection take up part of the limited line, which
    // leaves room for the newline.
    EXPECT_LE(longLine.size(), MaxShellLine);
    // The rest of the overlong line must not run as a command or swallow the line after it.
    EXPECT_EQ(ReadHostFile(Host("done.txt")), "done\n");
    EXPECT_EQ(ShellRunTail("/C ECHO> BIG.TXT %TWBIG%%TWBIG%"), 0);
    EXPECT_LE(ReadHostFile(Host("big.txt")).size(), MaxShellLine + 1);
}

// Waits until the host file exists (the loop of the batch has started).
static void WaitForFile(const std::string& host) {
    while (!HostFileExists(host)) std::this_thread::yield();
}

// Waits until the host file holds text.
static void WaitForText(const std::string& host, const std::string& text) {
    // The existence test comes first, as the batch may not have created the file yet; after that
    // the file is read again until the text has been written.
    while (!HostFileExists(host) || ReadHostFile(host).find(text) == std::string::npos)
        std::this_thread::yield();
}

// Ctrl-C stops a batch that loops for ever as DOS does, asking first, and the program running
// the interpreter goes on; N lets the batch go on.
TEST_F(ShellTest, CtrlCAsksToTerminateTheBatch) {
    // MARK.TXT is written anew in each round, so once deleted it comes back for as long as the
    // loop runs.
    WriteHostFile(Host("t.bat"),
                  DosTextLines({"@ECHO OFF", ":LOOP", "ECHO x> MARK.TXT", "GOTO LOOP"}));
    // One key for each question: "n" lets the batch go on, "Y" ends it.
    WriteHostFile(Host("keys.txt"), "nY");
    // A second thread is needed because ShellRunTail does not return before the batch has ended.
    std::thread interrupter([this] {
        WaitForFile(Host("mark.txt"));
        // The signal goes to this very process. Sent before the interpreter is at work, its
        // default action would end the test program, hence the wait for MARK.TXT first.
        kill(getpid(), SIGINT);
        // The echoed answer shows that the first Ctrl-C has been dealt with; a second signal sent
        // earlier could merge with it.
        WaitForText(Host("out.txt"), "?n\n");
        fs::remove(Host("mark.txt"));
        WaitForFile(Host("mark.txt")); // still looping after N
        kill(getpid(), SIGINT);
    });
    // The redirections stand in the tail, so the question and the echoed answer land in OUT.TXT
    // and the keys come from KEYS.TXT.
    int status = ShellRunTail("/C T.BAT < KEYS.TXT > OUT.TXT");
    interrupter.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadHostFile(Host("out.txt")),
              "^C\nTerminate batch job (Y/N)?n\n^C\nTerminate batch job (Y/N)?Y\n");
    // Ctrl-C outside the interpreter is the caller's business again.
    struct sigaction now = {};
    // With a null new action sigaction changes nothing and just reports the current one.
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
