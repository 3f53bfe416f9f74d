// Adding WADs in a real terminal: Ins, A, then the new entries in two display modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"
#include "support/wadfixture.h"

namespace {

namespace fs = std::filesystem;

// The line of the screen that shows the WAD name (with a blank on both sides).
std::string ListLine(const std::string& screen, const std::string& name) {
    // The blanks keep a name from matching inside a longer word. If no line matches, the empty
    // result makes the caller's find checks fail.
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        if (line.find(" " + name + " ") != std::string::npos) return line;
    return "";
}

// Size in KB as the list shows it: thousands grouped by ",", then "k".
std::string SizeText(size_t bytes) {
    // The division drops the remainder: 1234567 bytes give 1205, and the comma goes in where three
    // digits remain, which makes "1,205k".
    std::string digits = std::to_string(bytes / 1024);
    std::string grouped;
    for (size_t k = 0; k < digits.size(); k++) {
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
        grouped += digits[k];
    }
    return grouped + "k";
}

std::string WadBytes(const std::vector<std::vector<FixtureLump>>& levels) {
    std::vector<FixtureLump> lumps;
    for (const auto& level : levels) lumps.insert(lumps.end(), level.begin(), level.end());
    return BuildWad(lumps);
}

// Covers a lone WAD, a WAD with a text file and a WAD already in an archive, then checks the list,
// the files on disk and the database size.
TEST(AddWadsInTerminal, InsAddsLooseWadsAndArchive) {
    if (!HostFileExists(Freedoom1Wad)) GTEST_SKIP() << "Freedoom is needed";
    if (std::system("command -v zip > /dev/null") != 0) GTEST_SKIP() << "Info-ZIP zip is needed";
    std::string dir = MakeTempDir("e2e-add");
    WriteHostFile(dir + "/DOOM.WAD", ReadHostFile(Freedoom1Wad));
    WriteHostFile(dir + "/DOOM.EXE", "#!/bin/sh\n");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_exec, fs::perm_options::add);
    WriteHostFile(dir + "/TW.DAT/TW.CFG", "Version=v1.01\r\nWADPath=C:\\WADS\\\r\n");

    std::string alpha = WadBytes({LevelLumps(Freedoom1Wad, "E1M1")});
    // The lumps of E1M2 are stored under the name E2M4, so the level code in the list must come
    // from the WAD's own lump names.
    std::string bravo = WadBytes({LevelLumps(Freedoom1Wad, "E1M2", "E2M4")});
    // Two levels in one WAD, which the list shows as MULT instead of a single level code.
    std::string charlie =
        WadBytes({LevelLumps(Freedoom1Wad, "E1M3"), LevelLumps(Freedoom1Wad, "E1M5")});
    WriteHostFile(dir + "/WADS/ALPHA.WAD", alpha);
    WriteHostFile(dir + "/WADS/BRAVO.WAD", bravo);
    WriteHostFile(dir + "/WADS/BRAVO.TXT", "Bravo, a level for E2M4.\r\n");
    // Staged outside the game directory, so that CHARLIE.WAD is never there as a loose file and
    // only the archive can be found.
    std::string staging = dir + "-zip";
    WriteHostFile(staging + "/CHARLIE.WAD", charlie);
    std::string zip = "cd " + ShellQuote(staging) + " && zip -q CHARLIE.ZIP CHARLIE.WAD && mv " +
                      "CHARLIE.ZIP " + ShellQuote(dir + "/WADS/CHARLIE.ZIP");
    ASSERT_EQ(std::system(zip.c_str()), 0) << zip;
    fs::remove_all(staging);

    TmuxSession s = StartTmux(
        dir, "env -u COMSPEC TERM=xterm-256color " TW_BIN_DIR "/tw; echo EXIT=$?", 25, true);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:    1")) << TmuxCapture(s);
    // IC is tmux's name for the Insert key.
    TmuxKeys(s, "IC");
    ASSERT_TRUE(TmuxWaitFor(s, "Add C:\\WADS\\ALPHA.WAD?")) << TmuxCapture(s);
    // This one answer covers all three WADs: the total goes from 1 to 4 with no further key.
    TmuxKeys(s, "A", true);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:    4", 60)) << TmuxCapture(s);

    // Display mode 0: no description yet, the archive letter and the flags.
    std::string screen = TmuxCapture(s);
    std::string a = ListLine(screen, "ALPHA"), b = ListLine(screen, "BRAVO"),
                c = ListLine(screen, "CHARLIE");
    EXPECT_NE(a.find("0.0 <NO DESCRIPTION ENTERED>"), std::string::npos) << screen;
    EXPECT_NE(a.find("  1 Z----SCD"), std::string::npos) << screen;
    // BRAVO alone has a text file beside it, and its line alone shows the T.
    EXPECT_NE(b.find("  1 Z---TSCD"), std::string::npos) << screen;
    EXPECT_NE(c.find("  1 Z----SCD"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Add WAD"), std::string::npos) << screen;

    // Display mode 1: size, no plays, and the level code.
    TmuxKeys(s, "M-y");
    ASSERT_TRUE(TmuxWaitFor(s, "<NOT PLAYED YET>")) << TmuxCapture(s);
    screen = TmuxCapture(s);
    a = ListLine(screen, "ALPHA");
    b = ListLine(screen, "BRAVO");
    c = ListLine(screen, "CHARLIE");
    // The expected size is that of the WAD itself, not of the archive it was packed into.
    EXPECT_NE(a.find(SizeText(alpha.size()) + " <NOT PLAYED YET>"), std::string::npos) << screen;
    EXPECT_NE(a.find("    0 E1M1"), std::string::npos) << screen;
    EXPECT_NE(b.find(SizeText(bravo.size())), std::string::npos) << screen;
    EXPECT_NE(b.find("    0 E2M4"), std::string::npos) << screen;
    EXPECT_NE(c.find(SizeText(charlie.size())), std::string::npos) << screen;
    EXPECT_NE(c.find("    0 MULT"), std::string::npos) << screen;

    // The program has to end before the directory and the database are checked, so that nothing is
    // still being written.
    ASSERT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);

    // The loose WADs went into archives beside them; the found archive stays.
    auto exists = [&](const std::string& lower) {
        // Accepts a name wholly in lower case or wholly in upper case; a mixed-case name counts as
        // missing. The cast to unsigned char is needed because toupper is undefined for negative
        // values.
        std::string upper = lower;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return HostFileExists(dir + "/WADS/" + lower) || HostFileExists(dir + "/WADS/" + upper);
    };
    EXPECT_TRUE(exists("alpha.zip"));
    EXPECT_TRUE(exists("bravo.zip"));
    EXPECT_TRUE(exists("charlie.zip"));
    EXPECT_FALSE(exists("alpha.wad"));
    EXPECT_FALSE(exists("bravo.wad"));
    // The text file goes from the directory along with its WAD.
    EXPECT_FALSE(exists("bravo.txt"));
    // CHARLIE.WAD was only ever inside its archive, so a copy in the game directory would be a
    // leftover from unpacking.
    EXPECT_FALSE(HostFileExists(dir + "/charlie.wad"));
    EXPECT_FALSE(HostFileExists(dir + "/CHARLIE.WAD"));
    std::string db = ReadHostFile(dir + "/TW.DAT/waddata.tw");
    // One 80-byte record for each WAD in the list, the game's own included: 4 * 80 = 320 bytes.
    EXPECT_EQ(db.size(), 4u * 80u);
}

} // namespace
