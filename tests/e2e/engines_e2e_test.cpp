// The engine for each WAD in a real terminal: woof chosen with Alt-G for one WAD and
// chocolate-doom for another, each launch starts its own engine through the one adapter.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/recordbytes.h"
#include "support/hosthelpers.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"
#include "support/wadfixture.h"

namespace fs = std::filesystem;

namespace {

std::string Record(const std::string& name, const std::string& level) {
    WadRecord r;
    r.FileName.Set(name);
    r.Description.Set(name + " level");
    r.Group = name == "DOOM" ? 0 : 1;
    r.EpisodeMission.Set(level);
    return WadRecordBytes(r);
}

// From Game Options: Alt-G, the bar moved down to the engine's row, Enter; for woof Enter
// again on the level list (its preset).
void ChooseEngine(const TmuxSession& s, int downs, bool levelList) {
    TmuxKeys(s, "M-g");
    ASSERT_TRUE(TmuxWaitFor(s, "Plays It", 10)) << TmuxCapture(s);
    for (int i = 0; i < downs; i++) TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    if (levelList) {
        ASSERT_TRUE(TmuxWaitFor(s, "Preset: vanilla", 10)) << TmuxCapture(s);
        TmuxKeys(s, "Enter");
    }
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 10)) << TmuxCapture(s);
}

TEST(EnginesInTerminal, EachWadStartsItsChosenEngine) {
    if (RunCaptured("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    std::string root = MakeTempDir("engines");
    std::string dir = root + "/game";
    fs::create_directories(dir + "/tw.dat");
    WriteHostFile(dir + "/DOOM.WAD", "IWAD");
    fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/DOOM.EXE",
                  dir + "/DOOM.EXE");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_all);
    // Stand-ins for the two engines: each writes its name and arguments into a log.
    for (const char* name : {"choco", "woof"}) {
        WriteHostFile(root + "/" + name,
                      std::string("#!/bin/sh\necho ") + name + " \"$*\" >>" + root + "/ran\n");
        fs::permissions(root + "/" + name, fs::perms::owner_all);
    }
    // Each replaces E1M1, so Game Options opens without a box to answer.
    WriteHostFile(dir + "/ALPHA.WAD", BuildWad({{"E1M1", ""}, {"THINGS", ""}}));
    WriteHostFile(dir + "/BRAVO.WAD", BuildWad({{"E1M1", ""}, {"THINGS", ""}}));
    WriteHostFile(dir + "/tw.dat/tw.cfg", "Version=v1.01\r\nWADPath=C:\\\r\nCleanType=2\r\n");
    WriteHostFile(dir + "/tw.dat/waddata.tw",
                  Record("DOOM", "E1M1") + Record("ALPHA", "E1M1") + Record("BRAVO", "E1M1"));
    // Installed: chocolate-doom and woof only, so the list reads <NONE>, Automatic,
    // chocolate-doom, woof.
    TmuxSession s = StartTmux(
        dir, "env HOME=" + ShellQuote(root + "/home") + " DISPLAY=:tw-test CHOCOLATE_DOOM=" +
                 ShellQuote(root + "/choco") + " WOOF=" + ShellQuote(root + "/woof") +
                 " CRISPY_DOOM=/nonexistent DSDA_DOOM=/nonexistent TERM=xterm-256color " TW_BIN_DIR
                 "/tw; echo EXIT=$?");
    s.OwnedDir = root;
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    for (int wad = 0; wad < 2; wad++) {
        SCOPED_TRACE(wad);
        TmuxKeys(s, "Down");
        TmuxKeys(s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
        ChooseEngine(s, wad == 0 ? 3 : 2, wad == 0);
        TmuxKeys(s, "F10");
        ASSERT_TRUE(TmuxWaitFor(s, "Elapsed This Play:", 30)) << TmuxCapture(s);
        TmuxKeys(s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    }
    EXPECT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);
    std::string ran = ReadHostFile(root + "/ran");
    size_t woof = ran.find("woof ");
    size_t choco = ran.find("choco ");
    ASSERT_NE(woof, std::string::npos) << ran;
    ASSERT_NE(choco, std::string::npos) << ran;
    EXPECT_LT(woof, choco) << ran;
    EXPECT_NE(ran.find("-complevel vanilla", woof), std::string::npos) << ran;
    EXPECT_NE(ran.find("-dehlump", choco), std::string::npos) << ran;
    EXPECT_EQ(ReadHostFile(dir + "/tw.dat/alpha.eng"), "Engine=woof\r\nComplevel=\r\n");
    EXPECT_EQ(ReadHostFile(dir + "/tw.dat/bravo.eng"), "Engine=chocolate-doom\r\nComplevel=\r\n");
    StopTmux(s); // removes the directories
}

} // namespace
