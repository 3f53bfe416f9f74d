// The saved game editor in a real terminal: from the Saved Games screen, Alt-E, a new
// description typed and saved, and the WAD's saved-game archive holding it afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/archivefixture.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"
#include "support/wadfixture.h"

namespace {

namespace fs = std::filesystem;

// A 300-byte slot file: the description with zero bytes up to byte 22, then bytes that must
// survive the edit, with episode 1 and mission 3 at bytes 41 and 42.
std::string SlotBytes(const std::string& description) {
    std::string bytes = description + std::string(23 - description.size(), '\0');
    for (int i = 23; i < 300; i++) bytes += static_cast<char>('a' + i % 26);
    bytes[41] = 1;
    bytes[42] = 3;
    return bytes;
}

// Removes a directory when the test ends, also when an assertion failed before the session
// took the game directory over.
struct RemovedAtEnd {
    std::string Dir;
    ~RemovedAtEnd() {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
};

TEST(SavedGameEditorInTerminal, NewDescriptionReachesTheArchive) {
    if (!HostFileExists(Freedoom1Wad)) GTEST_SKIP() << "Freedoom is needed";
    if (!HaveInfoZip()) GTEST_SKIP() << "Info-ZIP zip and unzip are needed";
    std::string dir = MakeTempDir("e2e-saves");
    RemovedAtEnd gameDir{dir};
    WriteHostFile(dir + "/DOOM.WAD", ReadHostFile(Freedoom1Wad));
    WriteHostFile(dir + "/DOOM.EXE", "#!/bin/sh\n");
    fs::permissions(dir + "/DOOM.EXE", fs::perms::owner_exec, fs::perm_options::add);
    WriteHostFile(dir + "/TW.DAT/TW.CFG", "Version=v1.01\r\nAutoLoadSG=0\r\n");
    // The archive's member is older than any rewrite, so that the update replaces it.
    std::string staging = dir + "-zip";
    RemovedAtEnd stagingDir{staging};
    WriteHostFile(staging + "/DOOMSAV0.DSG", SlotBytes("OLD NAME"));
    fs::last_write_time(staging + "/DOOMSAV0.DSG",
                        fs::last_write_time(staging + "/DOOMSAV0.DSG") - std::chrono::hours(24));
    std::string zip = "cd " + ShellQuote(staging) + " && zip -q DOOM.SAV DOOMSAV0.DSG && mv " +
                      "DOOM.SAV " + ShellQuote(dir + "/TW.DAT/DOOM.SAV");
    ASSERT_EQ(std::system(zip.c_str()), 0) << zip;

    TmuxSession s = StartTmux(
        dir, "env -u COMSPEC TERM=xterm-256color " TW_BIN_DIR "/tw; echo EXIT=$?", 25, true);
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:    1")) << TmuxCapture(s);
    // Game Options on the game's own WAD restores its saved games; row 12 opens them.
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "Load Saved Game")) << TmuxCapture(s);
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "<ALT-E> Edit")) << TmuxCapture(s);
    ASSERT_TRUE(TmuxWaitFor(s, "OLD NAME")) << TmuxCapture(s);

    TmuxKeys(s, "M-e");
    ASSERT_TRUE(TmuxWaitFor(s, "Saved Game Editor")) << TmuxCapture(s);
    ASSERT_TRUE(TmuxWaitFor(s, "Miscellaneous")) << TmuxCapture(s);
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "New Description:")) << TmuxCapture(s);
    TmuxKeys(s, "my new save", true);
    ASSERT_TRUE(TmuxWaitFor(s, "MY NEW SAVE")) << TmuxCapture(s); // upper-cased as typed
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitGone(s, "New Description:")) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitFor(s, "Save Changes?")) << TmuxCapture(s);
    TmuxKeys(s, "Y", true);
    ASSERT_TRUE(TmuxWaitGone(s, "Saved Game Editor", 20)) << TmuxCapture(s);
    // The Saved Games screen shows the new description of slot 0.
    ASSERT_TRUE(TmuxWaitFor(s, "MY NEW SAVE")) << TmuxCapture(s);
    EXPECT_EQ(TmuxCapture(s).find("OLD NAME"), std::string::npos) << TmuxCapture(s);

    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitGone(s, "<ALT-E> Edit")) << TmuxCapture(s);
    TmuxKeys(s, "Escape");
    ASSERT_TRUE(TmuxWaitGone(s, "Load Saved Game")) << TmuxCapture(s);
    ASSERT_TRUE(TmuxQuitTarnwick(s, 20)) << TmuxCapture(s);

    // Leaving Game Options deleted the slot file; the archive holds the change, with the
    // bytes after the description as they were and the file's length kept.
    EXPECT_FALSE(HostFileExists(dir + "/doomsav0.dsg"));
    std::string expected = SlotBytes("MY NEW SAVE");
    EXPECT_EQ(InfoZipMemberBytes(dir + "/TW.DAT/DOOM.SAV", "DOOMSAV0.DSG"), expected);
    EXPECT_EQ(InfoZipMemberNames(dir + "/TW.DAT/DOOM.SAV"),
              (std::vector<std::string>{"DOOMSAV0.DSG"}));
}

} // namespace
