// A whole play in a real terminal: tw, Enter on a packed WAD, a demo chosen on the DEMO rows,
// F10; chocolate-doom plays it under Xvfb and Tarnwick comes back with the Status window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/recordbytes.h"
#include "support/demofixture.h"
#include "support/hosthelpers.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"
#include "support/wadfixture.h"

namespace fs = std::filesystem;

namespace {

// The bytes are joined low byte first. The casts to uint8_t stop a char above 0x7F from spreading
// its sign into the other byte; the final cast then gives the sign back to the whole value, so FF
// FF reads as -1, which ExitWalkWad relies on for a missing side. Both at and at + 1 must lie
// inside the string.
int16_t Get16(const std::string& d, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(d[at]) |
                                (static_cast<uint8_t>(d[at + 1]) << 8));
}

// The counterpart of Get16: it overwrites two bytes in place and never grows the string. Negative
// values keep their two's complement form, so -48 is stored as D0 FF and reads back as -48; bits
// above the sixteenth are dropped.
void Put16(std::string& d, size_t at, int v) {
    d[at] = static_cast<char>(v & 0xFF);
    d[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The result refers into the vector, so a write through it changes what BuildWad later packs;
// adding or removing lumps would leave it dangling. With duplicate names the first lump wins, and
// a missing one throws instead of passing for empty data.
std::string& LumpData(std::vector<FixtureLump>& lumps, const std::string& name) {
    for (FixtureLump& l : lumps)
        if (l.Name == name) return l.Data;
    throw std::runtime_error("no lump " + name);
}

// Freedoom's E1M1 with its player start 48 units before a walk-over exit line (type 52): the
// first two-sided, axis-aligned, non-blocking line at least 128 long between sectors of one
// floor height with room to walk. A demo walking forward crosses it and ends the level.
std::string ExitWalkWad(const std::string& iwad) {
    std::vector<FixtureLump> lumps = LevelLumps(iwad, "E1M1");
    std::string& lines = LumpData(lumps, "LINEDEFS");
    const std::string& verts = LumpData(lumps, "VERTEXES");
    const std::string& sides = LumpData(lumps, "SIDEDEFS");
    const std::string& sectors = LumpData(lumps, "SECTORS");
    // A SIDEDEFS record is 30 bytes with its sector number in the last two, so side 2 is read at 2
    // * 30 + 28 = 88. The side must not be negative.
    auto sectorOf = [&](int side) { return Get16(sides, static_cast<size_t>(side) * 30 + 28); };
    // LINEDEFS records are 14 bytes; comparing at + 14 with the size leaves out an incomplete
    // record at the end.
    for (size_t at = 0; at + 14 <= lines.size(); at += 14) {
        int v1 = Get16(lines, at), v2 = Get16(lines, at + 2), flags = Get16(lines, at + 4);
        int special = Get16(lines, at + 6), right = Get16(lines, at + 10),
            left = Get16(lines, at + 12);
        // A left side of -1 marks a one-sided wall, and flag bit 0 a line that blocks the player.
        // This test has to come before sectorOf(left), which would turn -1 into a huge offset.
        // Lines that already have a special are passed over so that no existing action of the
        // level is replaced.
        if (left < 0 || (flags & 1) != 0 || special != 0) continue;
        // SECTORS records are 26 bytes: the floor height at offset 0, the ceiling height at offset
        // 2.
        size_t f = static_cast<size_t>(sectorOf(right)) * 26,
               b = static_cast<size_t>(sectorOf(left)) * 26;
        // Equal floors mean there is no step at the line, and 72 units of height on both sides
        // leave room for the 56-unit player.
        if (Get16(sectors, f) != Get16(sectors, b) ||
            Get16(sectors, f + 2) - Get16(sectors, f) < 72 ||
            Get16(sectors, b + 2) - Get16(sectors, b) < 72)
            continue;
        int x1 = Get16(verts, static_cast<size_t>(v1) * 4),
            y1 = Get16(verts, static_cast<size_t>(v1) * 4 + 2);
        int x2 = Get16(verts, static_cast<size_t>(v2) * 4),
            y2 = Get16(verts, static_cast<size_t>(v2) * 4 + 2);
        // Once one of the two differences is known to be zero, their sum is the line's length:
        // (0,0) to (128,0) gives 128 and is just long enough.
        if ((x1 != x2 && y1 != y2) || std::abs(x1 - x2) + std::abs(y1 - y2) < 128) continue;
        // The front (right) side's normal: the start stands there, facing the line.
        int nx = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0), ny = x2 > x1 ? -1 : (x2 < x1 ? 1 : 0);
        // The angle is opposite to the normal, in degrees with 0 as east and 90 as north. A line
        // from (0,0) to (128,0) has its right side to the south, so ny is -1, the start becomes
        // (64,-48) and the angle 90.
        int angle = nx == 1 ? 180 : nx == -1 ? 0 : ny == 1 ? 270 : 90;
        Put16(lines, at + 6, 52);
        std::string& things = LumpData(lumps, "THINGS");
        // THINGS records are 10 bytes: x, y, angle, type and flags. Type 1 is the first player's
        // start; the loop does not stop at a match, so every such start is moved to the same
        // place.
        for (size_t t = 0; t + 10 <= things.size(); t += 10) {
            if (Get16(things, t + 6) != 1) continue;
            Put16(things, t, (x1 + x2) / 2 + nx * 48);
            Put16(things, t + 2, (y1 + y2) / 2 + ny * 48);
            Put16(things, t + 4, angle);
        }
        return BuildWad(lumps);
    }
    // No line qualified. The caller must check for the empty string before writing the WAD.
    return "";
}

// A v1.9 demo of E1M1, skill 3, running forward for tics tics.
std::string RunningDemo(int tics) {
    // The 13-byte header: version 109, the skill counted from 0 (2 is skill 3), episode, map, four
    // game options and the viewing player, all five zero, then one in-game flag for each of four
    // players, with only the first set.
    std::string demo = {109, 2, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // One tic is four bytes: forward, sideways, turn, buttons. The braces build the string from a
    // list of chars, so the zeros are kept; a string literal would end at the first one. At 35
    // tics a second, 70 tics are two seconds.
    for (int i = 0; i < tics; i++) demo += std::string{50, 0, 0, 0};
    // The byte 0x80 marks the end of a demo.
    demo.push_back(static_cast<char>(0x80));
    return demo;
}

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

// Runs tw in DIR under an X server of its own, with a home of its own below ROOT; the
// session removes ROOT when it ends.
TmuxSession StartTwUnderXvfb(const std::string& root, const std::string& dir) {
    // HOME below root keeps the engine's settings away from the real home directory, and the dummy
    // audio driver lets SDL run without a sound device.
    TmuxSession s =
        StartTmux(dir, "env HOME=" + ShellQuote(root + "/home") +
                           " SDL_AUDIODRIVER=dummy TERM=xterm-256color " TW_SOURCE_DIR
                           "/tests/support/with-xvfb.sh " TW_BIN_DIR "/tw; echo EXIT=$?");
    s.OwnedDir = root;
    return s;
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
    // The commands are chained with &&, so "made" is printed only when all of them succeeded. By
    // then the loose HANGAR.WAD is deleted and the ZIP holds the only copy.
    ASSERT_NE(made.find("made"), std::string::npos) << made;
    WriteHostFile(dir + "/TESTDEMO.LMP", WalkingDemo(105));
    WriteHostFile(dir + "/tw.dat/tw.cfg", "Version=v1.01\r\nWADPath=C:\\WADS\\\r\n");
    // The order of the records matters: one Down from the top reaches HANGAR, and the check after
    // the play decodes the second record.
    WriteHostFile(dir + "/tw.dat/waddata.tw",
                  Record("DOOM", "DOOM - The Original", "SCD-", "MULT", 10.0) +
                      Record("HANGAR", "Hangar Remade", "S---", "E2M1", 7.5));

    TmuxSession s = StartTwUnderXvfb(root, dir);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
    EXPECT_TRUE(TmuxWaitFor(s, "E2M1", 2)) << TmuxCapture(s);
    ASSERT_TRUE(TmuxChooseDemoPlayback(s, "testdemo", "TESTDEMO")) << TmuxCapture(s);
    TmuxKeys(s, "F10");

    ASSERT_TRUE(TmuxWaitFor(s, "Elapsed This Play:", 120)) << TmuxCapture(s);
    std::string status = TmuxCapture(s);
    EXPECT_NE(status.find("[ Status ]"), std::string::npos) << status;
    EXPECT_NE(status.find("HANGAR.WAD ("), std::string::npos) << status;
    EXPECT_NE(status.find("Start Time:"), std::string::npos) << status;
    EXPECT_NE(status.find("Elapsed To Date:"), std::string::npos) << status;
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    ASSERT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);

    std::string db = ReadHostFile(dir + "/tw.dat/waddata.tw");
    ASSERT_EQ(db.size(), 2u * WadRecordSize);
    WadRecord hangar;
    // Skips the DOOM record; the size check above guarantees that a second one is there.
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

// The whole path of the per-map results: the adapter asks chocolate-doom for its report, the
// demo ends E1M1 over its exit line, the return keeps the map in EXITWALK.MAP and "R" on the
// WAD Information screen shows it.
TEST(PlayInTerminal, AFinishedMapShowsOnTheMapResultsScreen) {
    if (!fs::exists("/usr/games/chocolate-doom") || !fs::exists(Freedoom1) ||
        RunCaptured("command -v Xvfb").empty())
        GTEST_SKIP() << "needs chocolate-doom, freedoom and Xvfb";
    std::string root = MakeTempDir("results");
    std::string dir = root + "/game";
    fs::create_directories(dir + "/WADS");
    fs::create_symlink(Freedoom1, dir + "/DOOM.WAD");
    fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/DOOM.EXE",
                  dir + "/DOOM.EXE");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_all);
    std::string wad = ExitWalkWad(Freedoom1);
    // An empty result means ExitWalkWad found no fitting line, and there would be no exit for the
    // demo to cross.
    ASSERT_FALSE(wad.empty());
    WriteHostFile(dir + "/EXITWALK.WAD", wad);
    std::string made = RunCaptured("cd " + ShellQuote(dir) +
                                   " && zip -q -j WADS/EXITWALK.ZIP EXITWALK.WAD && rm EXITWALK.WAD"
                                   " && echo made");
    ASSERT_NE(made.find("made"), std::string::npos) << made;
    WriteHostFile(dir + "/EXITDEMO.LMP", RunningDemo(70));
    WriteHostFile(dir + "/tw.dat/tw.cfg", "Version=v1.01\r\nWADPath=C:\\WADS\\\r\n");
    WriteHostFile(dir + "/tw.dat/waddata.tw",
                  Record("DOOM", "DOOM - The Original", "SCD-", "MULT", 10.0) +
                      Record("EXITWALK", "Exit Walk", "S---", "E1M1", 5.0));

    TmuxSession s = StartTwUnderXvfb(root, dir);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Down");
    TmuxKeys(s, "M-i");
    ASSERT_TRUE(TmuxWaitFor(s, "EXITWALK.WAD (", 20)) << TmuxCapture(s);
    TmuxKeys(s, "R", true);
    // Before the play there must be nothing to show, so the results found later can only come from
    // this play.
    ASSERT_TRUE(TmuxWaitFor(s, "No Map Results Kept For EXITWALK.WAD", 5)) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitGone(s, "No Map Results Kept", 5)) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
    ASSERT_TRUE(TmuxChooseDemoPlayback(s, "exitdemo", "EXITDEMO")) << TmuxCapture(s);
    TmuxKeys(s, "F10");
    ASSERT_TRUE(TmuxWaitFor(s, "Elapsed This Play:", 120)) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    EXPECT_FALSE(fs::exists(dir + "/tw.dat/stats.tw"));

    // No Down is sent here: the test expects the bar to be on EXITWALK still after the play.
    TmuxKeys(s, "M-i");
    ASSERT_TRUE(TmuxWaitFor(s, "EXITWALK.WAD (", 20)) << TmuxCapture(s);
    TmuxKeys(s, "R", true);
    ASSERT_TRUE(TmuxWaitFor(s, "Map Results: EXITWALK.WAD", 5)) << TmuxCapture(s);
    std::string screen = TmuxCapture(s);
    EXPECT_NE(screen.find("Last Play"), std::string::npos) << screen;
    size_t row = screen.find("E1M1 ");
    ASSERT_NE(row, std::string::npos) << screen;
    // Cuts out the map's row alone, so that the counts below cannot match text elsewhere on the
    // screen. Without a newline after it, substr simply runs to the end of the capture.
    std::string line = screen.substr(row, screen.find('\n', row) - row);
    EXPECT_NE(line.find("0/25"), std::string::npos) << line; // Freedoom's E1M1 has 25 monsters
    EXPECT_NE(line.find("0/35"), std::string::npos) << line;
    EXPECT_NE(line.find("0/2"), std::string::npos) << line;
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitGone(s, "Map Results:", 5)) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    ASSERT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);
    std::string kept = ReadHostFile(dir + "/tw.dat/exitwalk.map");
    // The host file system may tell upper from lower case, so both spellings are tried. If neither
    // gives any text, substr(0, 5) of the empty string is still valid and the comparison fails
    // normally.
    if (kept.empty()) kept = ReadHostFile(dir + "/tw.dat/EXITWALK.MAP");
    EXPECT_EQ(kept.substr(0, 5), "E1M1 ") << kept;
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace
