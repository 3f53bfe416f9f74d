// A whole play in a real terminal: tw, Enter on a packed WAD, a demo chosen on the DEMO rows,
// F10; chocolate-doom plays it under Xvfb and Tarnwick comes back with the Status window.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/recordbytes.h"
#include "support/demofixture.h"
#include "support/hosthelpers.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"

namespace fs = std::filesystem;

namespace {

const char* const Freedoom1 = "/usr/share/games/doom/freedoom1.wad";

std::string Record(const std::string& name, const std::string& description,
                   const std::string& flags, const std::string& level, double rating) {
    WadRecord r;
    r.FileName.Set(name);
    r.Description.Set(description);
    r.Group = name == "DOOM" ? 0 : 1;
    r.Flags.Set(flags);
    r.EpisodeMission.Set(level);
    r.Rating = rating;
    return WadRecordBytes(r);
}

TEST(PlayInTerminal, PackedWadPlaysADemoAndComesBack) {
    if (!fs::exists("/usr/games/chocolate-doom") || !fs::exists(Freedoom1) ||
        RunCaptured("command -v Xvfb").empty())
        GTEST_SKIP() << "needs chocolate-doom, freedoom and Xvfb";
    std::string root = MakeTempDir("play");
    std::string dir = root + "/game";
    fs::create_directories(dir + "/WADS");
    fs::create_symlink(Freedoom1, dir + "/DOOM.WAD");
    fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/DOOM.EXE",
                  dir + "/DOOM.EXE");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_all);
    WriteHostFile(root + "/home/.local/share/chocolate-doom/chocolate-doom.cfg",
                  "show_endoom                   1\n");
    // HANGAR.WAD: Freedoom's E1M1 as E2M1, packed in the WAD path by Info-ZIP.
    std::string made = RunCaptured(
        "cd " + ShellQuote(dir) + " && " TW_BIN_DIR "/mkwad HANGAR.WAD " + Freedoom1 +
        " E2M1=E1M1 && zip -q -j WADS/HANGAR.ZIP HANGAR.WAD" + " && rm HANGAR.WAD && echo made");
    ASSERT_NE(made.find("made"), std::string::npos) << made;
    WriteHostFile(dir + "/TESTDEMO.LMP", WalkingDemo(105));
    WriteHostFile(dir + "/tw.dat/tw.cfg", "Version=v1.01\r\nWADPath=C:\\WADS\\\r\n");
    WriteHostFile(dir + "/tw.dat/waddata.tw",
                  Record("DOOM", "DOOM - The Original", "SCD-", "MULT", 10.0) +
                      Record("HANGAR", "Hangar Remade", "S---", "E2M1", 7.5));

    TmuxSession s =
        StartTmux(dir, "env HOME=" + ShellQuote(root + "/home") +
                           " SDL_AUDIODRIVER=dummy TERM=xterm-256color " TW_SOURCE_DIR
                           "/tests/support/with-xvfb.sh " TW_BIN_DIR "/tw; echo EXIT=$?");
    s.OwnedDir = root;
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
    EXPECT_TRUE(TmuxWaitFor(s, "E2M1", 2)) << TmuxCapture(s);
    TmuxKeys(s, "Up"); // row 9 wraps to the DEMO Mode row (the DEMO rows below are off)
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "PlayBack", 5)) << TmuxCapture(s);
    TmuxKeys(s, "Up"); // the last choice: PlayBack
    TmuxKeys(s, "Enter");
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "DEMO FileName:", 5)) << TmuxCapture(s);
    TmuxKeys(s, "testdemo", true);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "TESTDEMO", 5)) << TmuxCapture(s);
    TmuxKeys(s, "F10");

    ASSERT_TRUE(TmuxWaitFor(s, "Elapsed This Play:", 120)) << TmuxCapture(s);
    std::string status = TmuxCapture(s);
    EXPECT_NE(status.find("[ Status ]"), std::string::npos) << status;
    EXPECT_NE(status.find("HANGAR.WAD ("), std::string::npos) << status;
    EXPECT_NE(status.find("Start Time:"), std::string::npos) << status;
    EXPECT_NE(status.find("Elapsed To Date:"), std::string::npos) << status;
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "Exit Tarnwick")) << TmuxCapture(s);
    TmuxKeys(s, "Y", true);
    ASSERT_TRUE(TmuxWaitFor(s, "EXIT=0", 20)) << TmuxCapture(s);

    std::string db = ReadHostFile(dir + "/tw.dat/waddata.tw");
    ASSERT_EQ(db.size(), 2u * WadRecordSize);
    WadRecord hangar;
    DecodeWadRecord(reinterpret_cast<const uint8_t*>(db.data()) + WadRecordSize, hangar);
    EXPECT_EQ(hangar.TimesPlayed, 1);
    EXPECT_GT(hangar.LastPlay, 0);
    EXPECT_GE(hangar.ElapsedTime, 0);
    // The engine really ran: it writes its own default settings file when it quits.
    EXPECT_TRUE(fs::exists(root + "/home/.local/share/chocolate-doom/default.cfg"));
    EXPECT_GE(hangar.ElapsedTime, 2); // the demo alone lasts three seconds
    EXPECT_FALSE(fs::exists(dir + "/TWRUN.BAT"));
    EXPECT_FALSE(fs::exists(dir + "/tw.dat/twreturn.tw"));
    EXPECT_FALSE(fs::exists(dir + "/hangar.wad")); // unpacked for the play, cleaned up at exit
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
