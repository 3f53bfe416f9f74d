// Failures seen in a real terminal: an engine that fails shows its message until Enter, and a
// signal to a running Tarnwick leaves a usable terminal, a written configuration and the
// unpacked files cleaned up.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"

namespace fs = std::filesystem;

namespace {

// A game directory with the shipped adapter as DOOM.EXE, a stand-in IWAD and a configuration.
std::string MakeGameDir(const std::string& root) {
    std::string dir = root + "/game";
    fs::create_directories(dir + "/tw.dat");
    WriteHostFile(dir + "/DOOM.WAD", "IWAD");
    fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/DOOM.EXE",
                  dir + "/DOOM.EXE");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_all);
    WriteHostFile(dir + "/tw.dat/tw.cfg", "Version=v1.01\r\nWADPath=C:\\\r\n");
    return dir;
}

bool HaveTmux() {
    return !RunCaptured("command -v tmux").empty();
}

// The engine cannot load a saved game: its message and the adapter's report stay on the
// terminal until Enter, then Tarnwick comes back as after any play.
TEST(FailuresInTerminal, FailingEngineShowsItsMessageUntilEnter) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string root = MakeTempDir("failengine");
    std::string dir = MakeGameDir(root);
    WriteHostFile(
        root + "/engine",
        "#!/bin/sh\necho 'Error: this saved game is not for this engine' >&2\nexit 255\n");
    fs::permissions(root + "/engine", fs::perms::owner_all);
    // A display is named for the stand-in engine, which draws nothing.
    TmuxSession s =
        StartTmux(dir, "env HOME=" + ShellQuote(root + "/home") +
                           " DISPLAY=:tw-test CHOCOLATE_DOOM=" + ShellQuote(root + "/engine") +
                           " TERM=xterm-256color " TW_BIN_DIR "/tw; echo EXIT=$?");
    s.OwnedDir = root;
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
    TmuxKeys(s, "F10");
    ASSERT_TRUE(TmuxWaitFor(s, "Press Enter to return to Tarnwick.", 20)) << TmuxCapture(s);
    std::string shown = TmuxCapture(s);
    EXPECT_NE(shown.find("Error: this saved game is not for this engine"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("ended with status 255"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Total WADs:"), std::string::npos) << shown;
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Elapsed This Play:", 20)) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    EXPECT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);
    StopTmux(s);
}

// The engine is not installed: the adapter's line stays until Enter, and the return says the
// game did not start and records no play (the database is as before the launch).
TEST(FailuresInTerminal, MissingEngineIsNoPlay) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string root = MakeTempDir("noengine");
    std::string dir = MakeGameDir(root);
    TmuxSession s = StartTmux(dir, "env HOME=" + ShellQuote(root + "/home") +
                                       " CHOCOLATE_DOOM=" + ShellQuote(root + "/no-engine") +
                                       " TERM=xterm-256color " TW_BIN_DIR "/tw; echo EXIT=$?");
    s.OwnedDir = root;
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    std::string database = ReadHostFile(dir + "/tw.dat/waddata.tw");
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
    TmuxKeys(s, "F10");
    ASSERT_TRUE(TmuxWaitFor(s, "Press Enter to return to Tarnwick.", 20)) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "The Game Did Not Start", 20)) << TmuxCapture(s);
    std::string shown = TmuxCapture(s);
    EXPECT_NE(shown.find("no-engine not found (install chocolate-doom)"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("Elapsed This Play:"), std::string::npos) << shown;
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    EXPECT_EQ(ReadHostFile(dir + "/tw.dat/waddata.tw"), database);
    EXPECT_FALSE(fs::exists(dir + "/tw.dat/noplay.tw"));
    EXPECT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);
    StopTmux(s);
}

// True while the process pid exists (a zombie counts as gone: it has ended).
bool ProcessRuns(int pid) {
    std::string stat = ReadHostFile("/proc/" + std::to_string(pid) + "/stat");
    size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

// SIGHUP, SIGTERM and SIGINT end Tarnwick in order: without a child, and with the DOS shell or
// the editor running (SIGINT then belongs to the child). The child ends, the configuration is
// written, the unpacked files are cleaned up and the terminal is usable again.
TEST(FailuresInTerminal, SignalsEndTarnwickInOrder) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        int Signal;
        const char* Child; // "" = none, "shell" (Alt-D) or "editor" (Ctrl-E)
    };
    const Case cases[] = {{SIGTERM, ""},      {SIGHUP, ""},      {SIGINT, ""},
                          {SIGTERM, "shell"}, {SIGHUP, "shell"}, {SIGTERM, "editor"},
                          {SIGHUP, "editor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Signal) + " " + c.Child);
        std::string child = c.Child;
        std::string root = MakeTempDir("signal");
        std::string dir = MakeGameDir(root);
        // An unpacked WAD on the delete list: the clean-up at exit (CleanType 1) removes it.
        WriteHostFile(dir + "/unpacked.wad", "PWAD");
        WriteHostFile(dir + "/tw.dat/twdel.tw", "UNPACKED.WAD\r\n");
        // The editor says its pid and waits; the DOS shell is our interpreter.
        WriteHostFile(root + "/editor",
                      "#!/bin/sh\necho $$ > " + ShellQuote(root + "/child") + "\nexec sleep 300\n");
        fs::permissions(root + "/editor", fs::perms::owner_all);
        // Tarnwick runs under the pid the inner shell writes; afterwards the terminal's modes
        // are listed and an interactive shell takes the keyboard.
        TmuxSession s = StartTmux(
            dir, "sh -c 'echo $$ > ../pid; exec env TWBAT=1 TERM=xterm-256color VISUAL=" +
                     ShellQuote(root + "/editor") +
                     " COMSPEC=" TW_BIN_DIR "/twcmd " TW_BIN_DIR
                     "/tarnwick'; st=$?; clear; echo EXIT=$st; stty -a | tr ' ;' '\\n\\n' | "
                     "grep -x -e icanon -e -icanon -e echo -e -echo | tr '\\n' ' '; echo; exec sh");
        s.OwnedDir = root;
        ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
        int pid = std::stoi(ReadHostFile(root + "/pid"));
        ASSERT_GT(pid, 1);
        int childPid = 0;
        if (child == "shell") {
            TmuxKeys(s, "M-d");
            ASSERT_TRUE(TmuxWaitFor(s, "Type 'EXIT' To Return.")) << TmuxCapture(s);
            std::string children = ReadHostFile("/proc/" + std::to_string(pid) + "/task/" +
                                                std::to_string(pid) + "/children");
            ASSERT_FALSE(children.empty()) << "the DOS shell runs as a child process";
            childPid = std::stoi(children);
        } else if (child == "editor") {
            TmuxKeys(s, "C-e");
            ASSERT_TRUE(TmuxWaitFor(s, "FileName:")) << TmuxCapture(s);
            TmuxKeys(s, "NOTES.TXT", true);
            TmuxKeys(s, "Enter");
            for (int i = 0; i < 100 && childPid == 0; i++) {
                std::string text = ReadHostFile(root + "/child");
                if (!text.empty() && text.back() == '\n') childPid = std::stoi(text);
                if (childPid == 0) TmuxWaitFor(s, "never shown", 0);
            }
            ASSERT_GT(childPid, 1) << TmuxCapture(s);
        }
        ASSERT_EQ(kill(pid, c.Signal), 0);
        ASSERT_TRUE(TmuxWaitFor(s, "EXIT=" + std::to_string(128 + c.Signal), 20)) << TmuxCapture(s);
        if (childPid > 0) {
            EXPECT_FALSE(ProcessRuns(childPid)) << "the child still runs";
        }
        ASSERT_TRUE(TmuxWaitFor(s, "icanon echo")) << TmuxCapture(s);
        TmuxKeys(s, "echo typed-$((6*7))", true);
        TmuxKeys(s, "Enter");
        EXPECT_TRUE(TmuxWaitFor(s, "typed-42")) << TmuxCapture(s);
        std::string cfg = ReadHostFile(dir + "/tw.dat/tw.cfg");
        EXPECT_NE(cfg.find("CleanType="), std::string::npos) << cfg; // written in full
        EXPECT_FALSE(fs::exists(dir + "/unpacked.wad"));
        EXPECT_FALSE(fs::exists(dir + "/tw.dat/twdel.tw"));
        StopTmux(s);
    }
}

} // namespace
