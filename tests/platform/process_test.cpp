// Host programs: exit statuses, redirections, PATH lookup, own directory and system name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/process.h"
#include "support/testenv.h"

namespace {

struct HostProgramTest : ::testing::Test {
    std::string Dir;
    std::string SavedPath;
    void SetUp() override {
        Dir = MakeTempDir("process");
        const char* path = std::getenv("PATH");
        SavedPath = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", SavedPath.c_str(), 1);
        std::filesystem::remove_all(Dir);
    }
    std::string MakeScript(const std::string& name, const std::string& body, int mode = 0755) {
        std::string path = Dir + "/" + name;
        WriteHostFile(path, "#!/bin/sh\n" + body + "\n");
        chmod(path.c_str(), mode);
        return path;
    }
};

TEST_F(HostProgramTest, ExitStatusesAndSignals) {
    struct Case {
        const char* Script;
        int Expected;
    };
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"exit 255", 255},
        {"kill -9 $$", 128 + 9},
        {"kill -TERM $$", 128 + 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunHostProgram({"/bin/sh", "-c", c.Script}), c.Expected) << c.Script;
}

TEST_F(HostProgramTest, NotStartedIsMinusOne) {
    MakeScript("plain", "exit 0", 0644); // not executable
    EXPECT_EQ(RunHostProgram({Dir + "/plain"}), -1);
    EXPECT_EQ(RunHostProgram({Dir + "/missing"}), -1);
    EXPECT_EQ(RunHostProgram({"tw-no-such-program-here"}), -1);
    EXPECT_EQ(RunHostProgram({}), -1);
    EXPECT_EQ(RunHostProgram({Dir}), -1); // a directory
    // A redirection that cannot be opened means the program never ran.
    std::string marker = Dir + "/ran";
    EXPECT_EQ(RunHostProgram({"/bin/sh", "-c", "touch " + marker}, Dir + "/no-input"), -1);
    EXPECT_EQ(RunHostProgram({"/bin/sh", "-c", "touch " + marker}, "", Dir + "/no/dir/out"), -1);
    EXPECT_FALSE(HostFileExists(marker));
}

TEST_F(HostProgramTest, ArgumentsPassUnchanged) {
    std::string out = Dir + "/args.txt";
    std::string script = MakeScript("args", "for a in \"$@\"; do echo \"[$a]\"; done");
    EXPECT_EQ(RunHostProgram({script, "one two", "$HOME", "*", ""}, "", out), 0);
    EXPECT_EQ(ReadHostFile(out), "[one two]\n[$HOME]\n[*]\n[]\n");
}

TEST_F(HostProgramTest, RedirectionReplacesOrAppends) {
    std::string in = Dir + "/in.txt", out = Dir + "/out.txt";
    WriteHostFile(in, "line from input\n");
    WriteHostFile(out, "old contents\n");
    EXPECT_EQ(RunHostProgram({"/bin/cat"}, in, out), 0);
    EXPECT_EQ(ReadHostFile(out), "line from input\n");
    EXPECT_EQ(RunHostProgram({"/bin/sh", "-c", "echo second"}, "", out, true), 0);
    EXPECT_EQ(ReadHostFile(out), "line from input\nsecond\n");
    EXPECT_EQ(RunHostProgram({"/bin/sh", "-c", "echo fresh"}, "", Dir + "/new.txt", true), 0);
    EXPECT_EQ(ReadHostFile(Dir + "/new.txt"), "fresh\n");
}

TEST_F(HostProgramTest, PathLookupSkipsWhatCannotRun) {
    std::string first = Dir + "/first", second = Dir + "/second";
    std::filesystem::create_directories(first + "/tool"); // a directory named like the tool
    std::filesystem::create_directories(second);
    WriteHostFile(first + "/tool2", "#!/bin/sh\n"); // not executable
    WriteHostFile(second + "/tool", "#!/bin/sh\nexit 4\n");
    WriteHostFile(second + "/tool2", "#!/bin/sh\nexit 5\n");
    chmod((second + "/tool").c_str(), 0755);
    chmod((second + "/tool2").c_str(), 0755);
    setenv("PATH", (first + ":" + second).c_str(), 1);
    EXPECT_EQ(FindHostExecutable("tool"), second + "/tool");
    EXPECT_EQ(FindHostExecutable("tool2"), second + "/tool2");
    EXPECT_EQ(FindHostExecutable("tool3"), "");
    EXPECT_EQ(FindHostExecutable(second + "/tool"), second + "/tool");
    EXPECT_EQ(FindHostExecutable(first + "/tool"), "");
    EXPECT_EQ(RunHostProgram({"tool"}), 4); // argv[0] resolved on PATH
    EXPECT_EQ(RunHostProgram({"tool2"}), 5);
}

TEST(HostSystem, OwnDirectoryAndName) {
    EXPECT_EQ(std::filesystem::canonical(OwnExecutableDir()),
              std::filesystem::canonical(TW_BIN_DIR));
    std::string name, release;
    HostSystemName(name, release);
    EXPECT_EQ(name, "Linux");
    EXPECT_FALSE(release.empty());
}

// A shutdown signal while a child runs: the child gets it passed on (SIGHUP as SIGHUP, SIGTERM
// as SIGTERM) and is waited for, one that ignores it gets SIGHUP and then SIGKILL after a grace
// time each, and the shutdown runs at the next check with the signal's number. (In a child
// process of the test: the noted signal would otherwise stay for the tests after it.)
TEST(ShutdownSignals, ChildIsEndedAndWaitedForThenTheShutdownRuns) {
    struct Case {
        const char* Child; // the child's script: it signals this program, then runs on
        int Signal;        // the signal this program gets
        int ChildStatus;   // how the child ended
    };
    static const Case cases[] = {
        {"kill -TERM $PPID; while :; do :; done", SIGTERM, 128 + SIGTERM},
        {"kill -HUP $PPID; while :; do :; done", SIGHUP, 128 + SIGHUP},
        {"trap '' TERM; kill -TERM $PPID; while :; do :; done", SIGTERM, 128 + SIGHUP},
        {"trap '' TERM HUP; kill -TERM $PPID; while :; do :; done", SIGTERM, 128 + SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Child);
        static const Case* now;
        now = &c;
        auto run = [] {
            InstallShutdownSignals([](int sig) { std::_Exit(40 + sig); });
            CheckShutdown(); // nothing noted yet: returns
            int status = RunHostProgram({"/bin/sh", "-c", now->Child});
            if (status != now->ChildStatus) std::_Exit(2);
            CheckShutdown();
            std::_Exit(3);
        };
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(40 + c.Signal), "");
    }
}

// SIGINT while a child runs is the child's: the program goes on.
TEST(ShutdownSignals, InterruptDuringAChildRunIsTheChilds) {
    auto run = [] {
        InstallShutdownSignals([](int) { std::_Exit(1); });
        BeginChildRun();
        raise(SIGINT);
        EndChildRun();
        CheckShutdown();
        raise(SIGINT); // no child now: noted, and the shutdown runs
        CheckShutdown();
        std::_Exit(7);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "");
}

} // namespace
