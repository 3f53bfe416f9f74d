// A collection as Linux players keep it, added with one Ins and played with a real engine:
// a long-named WAD (its DOS alias), an idgames archive with a patch and a titled text file,
// a WAD kept loose with ZipNewWads=0 and an archive without a WAD of its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/demofixture.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"

namespace fs = std::filesystem;

namespace {

const char* const Freedoom1 = "/usr/share/games/doom/freedoom1.wad";

// The line of the screen that shows the WAD name (with a blank on both sides).
std::string ListLine(const std::string& screen, const std::string& name) {
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        if (line.find(" " + name + " ") != std::string::npos) return line;
    return "";
}

// Every file below dir (but the data directory) with its size: what a clean-up must restore.
std::map<std::string, uintmax_t> FilesBelow(const std::string& dir) {
    std::map<std::string, uintmax_t> files;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator();
         ++it) {
        std::string rel = fs::relative(it->path(), dir).string();
        if (rel == "tw.dat") {
            it.disable_recursion_pending();
            continue;
        }
        files[rel] = it->is_regular_file() ? it->file_size() : 0;
    }
    return files;
}

TEST(CollectionInTerminal, OneInsAddsTodaysCollectionAndEachWadPlays) {
    if (!fs::exists("/usr/games/chocolate-doom") || !fs::exists(Freedoom1) ||
        RunCaptured("command -v Xvfb").empty() || RunCaptured("command -v zip").empty())
        GTEST_SKIP() << "needs chocolate-doom, freedoom, Xvfb and Info-ZIP zip";
    std::string root = MakeTempDir("collection");
    std::string dir = root + "/game";
    fs::create_directories(dir + "/WADS");
    fs::create_symlink(Freedoom1, dir + "/DOOM.WAD");
    fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/DOOM.EXE",
                  dir + "/DOOM.EXE");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_all);
    // The engine's standard output (where it says what it loads) goes to a log.
    WriteHostFile(root + "/engine", "#!/bin/sh\nexec /usr/games/chocolate-doom \"$@\" >>\"" + root +
                                        "/engine.log\"\n");
    fs::permissions(root + "/engine", fs::perms::owner_all);
    std::string made = RunCaptured("cd " + ShellQuote(dir + "/WADS") +
                                   " && " TW_BIN_DIR "/mkwad 'My Cool Map v1.2.wad' " + Freedoom1 +
                                   " E1M1=E1M2 && " TW_BIN_DIR "/mkwad keep.wad " + Freedoom1 +
                                   " E1M1=E1M3 && " TW_BIN_DIR "/mkwad solo.wad " + Freedoom1 +
                                   " E1M1=E1M4 && cp solo.wad dehmap.wad && echo made");
    ASSERT_NE(made.find("made"), std::string::npos) << made;
    WriteHostFile(dir + "/WADS/My Cool Map v1.2.txt", "Title   : My Cool Map\r\n");
    WriteHostFile(dir + "/WADS/solo.txt", "===\r\nTitle                   : Solo Deluxe\r\n");
    WriteHostFile(dir + "/WADS/solo.deh", "Patch File for DeHackEd v3.0\n\nDoom version = 19\n"
                                          "Patch format = 6\n\nMisc 0\nInitial Health = 150\n");
    std::string zipped = RunCaptured("cd " + ShellQuote(dir + "/WADS") +
                                     " && zip -q -m solo.zip solo.wad solo.deh solo.txt && "
                                     "zip -q -m bundle.zip dehmap.wad && echo zipped");
    ASSERT_NE(zipped.find("zipped"), std::string::npos) << zipped;
    // An unpacker that takes a second, so that its status box can be read.
    WriteHostFile(dir + "/SLOWUNZ.BAT", "#!/bin/sh\nsleep 1\nexec " TW_BIN_DIR "/twunzip \"$@\"\n");
    fs::permissions(dir + "/SLOWUNZ.BAT", fs::perms::owner_all);
    WriteHostFile(dir + "/tw.dat/tw.cfg", "Version=v1.01\r\nWADPath=C:\\WADS\\\r\nZipNewWads=0\r\n"
                                          "CleanType=0\r\nPkunzipCmdLine=SLOWUNZ.BAT\r\n");
    WriteHostFile(dir + "/TESTDEMO.LMP", WalkingDemo(70));

    TmuxSession s =
        StartTmux(dir, "env HOME=" + ShellQuote(root + "/home") +
                           " CHOCOLATE_DOOM=" + ShellQuote(root + "/engine") +
                           " SDL_AUDIODRIVER=dummy TERM=xterm-256color " TW_SOURCE_DIR
                           "/tests/support/with-xvfb.sh " TW_BIN_DIR "/tw; echo EXIT=$?");
    s.OwnedDir = root;
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:    1")) << TmuxCapture(s);
    TmuxKeys(s, "IC");
    ASSERT_TRUE(TmuxWaitFor(s, "Add C:\\WADS\\KEEP.WAD?")) << TmuxCapture(s);
    TmuxKeys(s, "A", true);
    // Adding without questions shows how far it is: two loose WADs, then two archives.
    ASSERT_TRUE(TmuxWaitFor(s, "UnZIPing BUNDLE.ZIP (3 Of 4)", 60)) << TmuxCapture(s);
    ASSERT_TRUE(TmuxWaitFor(s, "BUNDLE.ZIP Holds No BUNDLE.WAD", 60)) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "UnZIPing SOLO.ZIP (4 Of 4)", 60)) << TmuxCapture(s);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:    4", 60)) << TmuxCapture(s);

    std::string screen = TmuxCapture(s);
    std::string keep = ListLine(screen, "KEEP"), cool = ListLine(screen, "MYCOQAVN"),
                solo = ListLine(screen, "SOLO");
    EXPECT_NE(keep.find("<NO DESCRIPTION ENTERED>"), std::string::npos) << screen;
    EXPECT_NE(keep.find("  1 L----S"), std::string::npos) << screen;
    EXPECT_NE(cool.find("My Cool Map"), std::string::npos) << screen;
    EXPECT_NE(cool.find("  1 L---TS"), std::string::npos) << screen;
    EXPECT_NE(solo.find("Solo Deluxe"), std::string::npos) << screen;
    EXPECT_NE(solo.find("  1 Z---TS"), std::string::npos) << screen;
    // The loose WADs are where they were; the long-named one under its own name.
    EXPECT_TRUE(fs::exists(dir + "/WADS/keep.wad"));
    EXPECT_TRUE(fs::exists(dir + "/WADS/My Cool Map v1.2.wad"));
    EXPECT_FALSE(fs::exists(dir + "/WADS/keep.zip"));
    EXPECT_TRUE(fs::exists(dir + "/WADS/bundle.zip"));
    std::map<std::string, uintmax_t> before = FilesBelow(dir);

    // Each WAD in list order (group 1 by name: KEEP, MYCOQAVN, SOLO), with the demo.
    struct Play {
        const char* Name;
        std::vector<std::string> Loaded; // lines the engine writes
    };
    const Play plays[] = {
        {"KEEP", {" adding " + dir + "/WADS/keep.wad"}},
        {"MYCOQAVN", {" adding " + dir + "/WADS/My Cool Map v1.2.wad"}},
        {"SOLO", {" loading " + dir + "/solo.deh", " adding " + dir + "/solo.wad"}},
    };
    for (const Play& p : plays) {
        SCOPED_TRACE(p.Name);
        fs::remove(root + "/engine.log");
        TmuxKeys(s, "Down");
        TmuxKeys(s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
        ASSERT_TRUE(TmuxChooseDemoPlayback(s, "testdemo", "TESTDEMO")) << TmuxCapture(s);
        TmuxKeys(s, "F10");
        ASSERT_TRUE(TmuxWaitFor(s, "Elapsed This Play:", 120)) << TmuxCapture(s);
        std::string log = ReadHostFile(root + "/engine.log");
        for (const std::string& line : p.Loaded)
            EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\n" << log;
        TmuxKeys(s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
        // The clean-up after the play left exactly what was there before it.
        EXPECT_EQ(FilesBelow(dir), before);
        EXPECT_FALSE(fs::exists(dir + "/tw.dat/twdel.tw"));
    }
    ASSERT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);
    EXPECT_EQ(FilesBelow(dir), before);
}

} // namespace
