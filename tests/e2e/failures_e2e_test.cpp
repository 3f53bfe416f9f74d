// Failures seen in a real terminal: an engine that fails shows its message until Enter, and a
// signal to a running Tarnwick leaves a usable terminal, a written configuration and the
// unpacked files cleaned up.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"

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
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "Exit Tarnwick")) << TmuxCapture(s);
    TmuxKeys(s, "Y", true);
    EXPECT_TRUE(TmuxWaitFor(s, "EXIT=0", 20)) << TmuxCapture(s);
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
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "Exit Tarnwick")) << TmuxCapture(s);
    TmuxKeys(s, "Y", true);
    EXPECT_TRUE(TmuxWaitFor(s, "EXIT=0", 20)) << TmuxCapture(s);
    StopTmux(s);
}

// SIGHUP, SIGTERM and SIGINT (no child running) end Tarnwick in order.
TEST(FailuresInTerminal, SignalsEndTarnwickInOrder) {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        std::string root = MakeTempDir("signal");
        std::string dir = MakeGameDir(root);
        // An unpacked WAD on the delete list: the clean-up at exit (CleanType 1) removes it.
        WriteHostFile(dir + "/unpacked.wad", "PWAD");
        WriteHostFile(dir + "/tw.dat/twdel.tw", "UNPACKED.WAD\r\n");
        // Tarnwick runs under the pid the inner shell writes; afterwards the terminal's modes
        // are listed and an interactive shell takes the keyboard.
        TmuxSession s = StartTmux(
            dir, "sh -c 'echo $$ > ../pid; exec env TWBAT=1 TERM=xterm-256color " TW_BIN_DIR
                 "/tarnwick'; st=$?; clear; echo EXIT=$st; stty -a | tr ' ;' '\\n\\n' | grep -x -e "
                 "icanon "
                 "-e -icanon -e echo -e -echo | tr '\\n' ' '; echo; exec sh");
        s.OwnedDir = root;
        ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
        int pid = std::stoi(ReadHostFile(root + "/pid"));
        ASSERT_GT(pid, 1);
        ASSERT_EQ(kill(pid, sig), 0);
        ASSERT_TRUE(TmuxWaitFor(s, "EXIT=" + std::to_string(128 + sig), 20)) << TmuxCapture(s);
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
