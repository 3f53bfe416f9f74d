// The map viewer in a real terminal: Alt-M on a Freedoom level, the terminal rendering without a
// display, and the SDL window under Xvfb driven with xdotool.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "core/wadrecord.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"
#include "support/wadfixture.h"

namespace {

// A game directory with Freedoom as DOOM.WAD and LEVEL.WAD holding its E1M1.
std::string MapGameDir() {
    std::string dir = MakeTempDir("mapview");
    WriteHostFile(dir + "/DOOM.WAD", ReadHostFile(Freedoom1Wad));
    WriteHostFile(dir + "/DOOM.EXE", "#!/bin/sh\n");
    WriteHostFile(dir + "/LEVEL.WAD", BuildWad(LevelLumps(Freedoom1Wad, "E1M1")));
    WadRecord iwad = MakeWadRecord("DOOM", 0, "DOOM - The Original");
    iwad.EpisodeMission.Set("MULT");
    WadRecord level = MakeWadRecord("LEVEL", 1, "Freedoom E1M1");
    level.EpisodeMission.Set("E1M1");
    WriteHostFile(dir + "/tw.dat/waddata.tw", WadRecordBytes(iwad) + WadRecordBytes(level));
    return dir;
}

// True when the pane shows braille cells (U+2800-U+28FF: UTF-8 E2 A0-A3).
bool ShowsBraille(const std::string& pane) {
    for (size_t i = 0; i + 1 < pane.size(); i++)
        if (static_cast<uint8_t>(pane[i]) == 0xE2 &&
            (static_cast<uint8_t>(pane[i + 1]) & 0xFC) == 0xA0)
            return true;
    return false;
}

// Waits up to seconds for the pane to satisfy test.
template <typename Test> bool WaitForPane(const TmuxSession& s, Test test, int seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (test(TmuxCapture(s))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// An X server of the test's own, stopped (and the game directory removed) when the object
// goes, also when an assertion fails.
struct XvfbServer {
    pid_t Pid = -1;
    std::string Display; // ":N", empty when it did not start
    std::string Dir;
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    XvfbServer(XvfbServer&& o) noexcept : Pid(o.Pid), Display(o.Display), Dir(o.Dir) {
        o.Pid = -1;
        o.Dir.clear();
    }
    ~XvfbServer() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
        if (!Dir.empty()) std::filesystem::remove_all(Dir);
    }
};

// Starts Xvfb on a free display (it writes the number it took) for a game directory.
XvfbServer StartXvfb(const std::string& dir) {
    XvfbServer x;
    std::string file = dir + "/display.txt";
    WriteHostFile(file, "");
    x.Dir = dir;
    x.Pid = fork();
    if (x.Pid == 0) {
        int fd = open(file.c_str(), O_WRONLY | O_TRUNC);
        dup2(fd, 3);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
        std::string number = ReadHostFile(file);
        if (!number.empty() && number.back() == '\n') {
            x.Display = ":" + number.substr(0, number.size() - 1);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return x;
}

// Opens the View Map options for LEVEL.WAD from the main list, keeping the list's screen.
void OpenViewMap(const TmuxSession& s, std::string& list) {
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Down");
    ASSERT_TRUE(TmuxWaitFor(s, "\u25BA LEVEL")) << TmuxCapture(s);
    list = TmuxCapture(s);
    TmuxKeys(s, "M-m");
    ASSERT_TRUE(TmuxWaitFor(s, "[ View Map ]")) << TmuxCapture(s);
    ASSERT_TRUE(TmuxWaitFor(s, "E1M1")) << TmuxCapture(s);
}

} // namespace

TEST(MapViewInTerminal, BrailleRenderingScrollsZoomsAndReturns) {
    std::string dir = MapGameDir();
    TmuxSession s = StartTmux(dir,
                              "env -u DISPLAY -u WAYLAND_DISPLAY -u TW_GRAPHICS LANG=C.UTF-8 "
                              "TWBAT=1 TERM=xterm-256color " TW_BIN_DIR "/tarnwick; echo EXIT=$?",
                              30, true);
    std::string list;
    OpenViewMap(s, list);
    if (HasFatalFailure()) return;
    TmuxKeys(s, "F10");
    ASSERT_TRUE(WaitForPane(s, [](const std::string& p) {
        return ShowsBraille(p) && p.find("View Map") == std::string::npos;
    })) << TmuxCapture(s);
    EXPECT_TRUE(HostFileExists(dir + "/tw.dat/mapview.tw"));

    // Zoom in, then scroll: each changes the picture.
    std::string fit = TmuxCapture(s);
    TmuxKeys(s, "+", true);
    ASSERT_TRUE(WaitForPane(s, [&](const std::string& p) { return ShowsBraille(p) && p != fit; }))
        << TmuxCapture(s);
    std::string zoomed = TmuxCapture(s);
    TmuxKeys(s, "Up");
    ASSERT_TRUE(WaitForPane(s, [&](const std::string& p) {
        return ShowsBraille(p) && p != zoomed;
    })) << TmuxCapture(s);
    // The legend, a key, the map again.
    TmuxKeys(s, "F1");
    ASSERT_TRUE(
        WaitForPane(s, [&](const std::string& p) { return p != zoomed && ShowsBraille(p); }));
    TmuxKeys(s, "x", true);

    // Esc: the options screen again exactly, the files gone; Esc again: the list.
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "[ View Map ]")) << TmuxCapture(s);
    EXPECT_TRUE(WaitForPane(s, [](const std::string& p) { return !ShowsBraille(p); }));
    EXPECT_FALSE(HostFileExists(dir + "/tw.dat/mapview.tw"));
    EXPECT_FALSE(HostFileExists(dir + "/tw.dat/mapthing.tw"));
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitGone(s, "[ View Map ]")) << TmuxCapture(s);
    EXPECT_TRUE(TmuxWaitFor(s, "Total WADs:"));
    EXPECT_EQ(TmuxCapture(s), list); // the list exactly as before
    EXPECT_TRUE(TmuxQuitTarnwick(s)) << TmuxCapture(s);
}

TEST(MapViewInTerminal, SdlWindowUnderXvfbTakesKeysFromXdotool) {
    if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    std::string dir = MapGameDir();
    XvfbServer x11 = StartXvfb(dir);
    ASSERT_FALSE(x11.Display.empty()) << "Xvfb did not start";
    TmuxSession s = StartTmux(dir,
                              "env -u TW_GRAPHICS DISPLAY=" + x11.Display +
                                  " LANG=C.UTF-8 TWBAT=1 TERM=xterm-256color " TW_BIN_DIR
                                  "/tarnwick; echo EXIT=$?",
                              30, false);
    std::string list;
    OpenViewMap(s, list);
    if (HasFatalFailure()) return;
    TmuxKeys(s, "F10");
    std::string x = "DISPLAY=" + x11.Display + " timeout 20 xdotool ";
    ASSERT_EQ(std::system((x + "search --sync --class tarnwick >/dev/null").c_str()), 0);
    // The terminal keeps the options screen under the "Working" box while the window is open.
    EXPECT_TRUE(TmuxWaitFor(s, "Working")) << TmuxCapture(s);
    std::string keys = x + "search --class tarnwick windowfocus --sync key --delay 50 ";
    EXPECT_EQ(std::system((keys + "plus t Home").c_str()), 0);
    EXPECT_TRUE(HostFileExists(dir + "/tw.dat/mapview.tw"));
    // The window goes while xdotool still talks to it: its status says nothing here.
    int status = std::system((keys + "Escape 2>/dev/null").c_str());
    (void)status;
    // The window goes, the temporary files go and the options screen is back.
    EXPECT_TRUE(TmuxWaitGone(s, "Working")) << TmuxCapture(s);
    EXPECT_NE(std::system((x + "search --class tarnwick >/dev/null 2>&1").c_str()), 0);
    EXPECT_FALSE(HostFileExists(dir + "/tw.dat/mapview.tw"));
    EXPECT_TRUE(TmuxWaitFor(s, "[ View Map ]"));
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitGone(s, "[ View Map ]")) << TmuxCapture(s);
    EXPECT_TRUE(TmuxQuitTarnwick(s)) << TmuxCapture(s);
}
