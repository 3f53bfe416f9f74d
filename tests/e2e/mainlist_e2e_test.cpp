// The main list in a real terminal: start with Freedoom as DOOM.WAD, move, tag, help, exit.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/wadrecord.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"

namespace {

// Covers the add-on records, which differ only in name, group and description; the DOOM record in
// the test sets its flags, rating and level itself.
std::string RecordBytes(const std::string& name, const std::string& description, uint8_t group) {
    return WadRecordBytes(MakeWadRecord(name, group, description));
}

TEST(MainListInTerminal, MoveTagHelpAndExit) {
    std::string dir = MakeTempDir("e2e");
    // Without Freedoom installed the test fails here; it does not skip.
    ASSERT_TRUE(HostFileExists("/usr/share/games/doom/freedoom1.wad"));
    WriteHostFile(dir + "/DOOM.WAD", ReadHostFile("/usr/share/games/doom/freedoom1.wad"));
    // An empty script is enough, since no key sent below launches a game.
    WriteHostFile(dir + "/DOOM.EXE", "#!/bin/sh\n");
    WadRecord iwad;
    iwad.FileName.Set("DOOM");
    iwad.Description.Set("DOOM - The Original");
    iwad.Flags.Set("SCD-");
    iwad.Rating = 10.0;
    iwad.EpisodeMission.Set("MULT");
    // The order fixes the offsets checked at the end: DOOM is record 0, ALPHA 1, BRAVO 2, CHARLIE
    // 3.
    WriteHostFile(dir + "/tw.dat/waddata.tw", WadRecordBytes(iwad) +
                                                  RecordBytes("ALPHA", "First Add-On", 1) +
                                                  RecordBytes("BRAVO", "Second Add-On", 1) +
                                                  RecordBytes("CHARLIE", "Third Add-On", 2));

    TmuxSession s = StartTmux(
        dir, "env TWBAT=1 TERM=xterm-256color " TW_BIN_DIR "/tarnwick; echo EXIT=$?", 25, true);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    std::string screen = TmuxCapture(s);
    EXPECT_NE(screen.find("DOOM - The Original"), std::string::npos);
    EXPECT_NE(screen.find("Second Add-On"), std::string::npos);
    EXPECT_NE(screen.find("\u2554"), std::string::npos); // double-line frame corner
    EXPECT_NE(screen.find("Page  1 Of  1    Total WADs:    4    (   0 Tagged)"), std::string::npos);
    EXPECT_NE(TmuxCapture(s, true).find("\x1b["), std::string::npos); // colours arrive

    // From DOOM, two steps down pass ALPHA and reach BRAVO, so Space tags record 2.
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Space");
    ASSERT_TRUE(TmuxWaitFor(s, "(   1 Tagged)")) << TmuxCapture(s);

    TmuxKeys(s, "F1");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Help ]")) << TmuxCapture(s);
    TmuxKeys(s, "PageDown");
    ASSERT_TRUE(TmuxWaitFor(s, "Information On Current WAD")) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    EXPECT_TRUE(TmuxWaitGone(s, "[ Help ]")) << TmuxCapture(s);

    // Quitting comes before the files are read, because the checks below are on what Tarnwick
    // leaves on disk.
    ASSERT_TRUE(TmuxQuitTarnwick(s)) << TmuxCapture(s);

    std::string cfg = ReadHostFile(dir + "/tw.dat/tw.cfg");
    // The bar was still on BRAVO at exit, so that name is the one remembered.
    EXPECT_NE(cfg.find("Version=v1.01\r\nLastWad=BRAVO\r\n"), std::string::npos) << cfg;
    std::string db = ReadHostFile(dir + "/tw.dat/waddata.tw");
    // Exactly four records must remain, which also keeps the indexing below within the string.
    ASSERT_EQ(db.size(), 4u * WadRecordSize);
    // Byte 57 of a record holds its tag; ALPHA, passed on the way down, must stay untagged.
    EXPECT_EQ(db[2 * WadRecordSize + 57], 1); // BRAVO tagged
    EXPECT_EQ(db[1 * WadRecordSize + 57], 0);
}

} // namespace
