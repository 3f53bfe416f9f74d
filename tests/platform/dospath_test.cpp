// Tests of DOS path handling: canonical names, case-insensitive resolution, drives, errors.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dosfind.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/process.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

class DosPathTest : public GameDirTest {};

std::string DosFormOf(const std::string& hostPath) {
    std::string out = "Z:";
    for (char c : hostPath) out += c == '/' ? '\\' : static_cast<char>(std::toupper(c));
    return out;
}

} // namespace

TEST(DosPathText, CanonicalForms) {
    struct Case {
        const char* name;
        const char* canonical;
    } cases[] = {
        {"tw.dat/waddata.tw", "TW.DAT\\WADDATA.TW"},
        {"c:\\tw.dat\\.\\x.cfg", "C:\\TW.DAT\\X.CFG"},
        {"C:\\A\\..\\B\\", "C:\\B"},
        {"C:\\..\\B", "C:\\B"},
        {"..\\WADS", "..\\WADS"},
        {"A\\..\\..\\B", "..\\B"},
        {"z:/home//user", "Z:\\HOME\\USER"},
        {"C:\\", "C:\\"},
        {"C:", "C:"},
        {"SUB\\..", "."},
        // Folding never turns a relative name into another drive, and only a letter is one.
        {"A\\..\\Z:X", ".\\Z:X"},
        {"1:X", ".\\1:X"},
        {"\\:", "\\:"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanonicalDosPath(c.name), c.canonical) << c.name;
        EXPECT_EQ(CanonicalDosPath(c.canonical), c.canonical) << c.name; // a stable form
    }
}

TEST(DosPathText, DosFileNamesAndDevices) {
    struct Case {
        const char* name;
        bool valid;
    } names[] = {
        {"DOOM.WAD", true},
        {"scythe2.wad", true},
        {"README", true},
        {"A.B", true},
        {"TW.DAT", true},
        {"12345678.123", true},
        {"123456789.WAD", false},
        {"DOOM.WADS", false},
        {"MY WAD.WAD", false},
        {"A.B.C", false},
        {"FOO.", false},
        {".PROFILE", false},
        {"A+B.TXT", false},
        {"A*.WAD", false},
        {"", false},
        {"SIGIL_V1_21.WAD", false},
        {"X[1].WAD", false},
        {"TAB\t.WAD", false},
    };
    for (const auto& c : names) EXPECT_EQ(IsDosFileName(c.name), c.valid) << c.name;

    EXPECT_TRUE(IsVisibleHostName("scythe2.wad"));
    EXPECT_FALSE(IsVisibleHostName("%1.wad"));
    EXPECT_FALSE(IsVisibleHostName("-x.wad"));
    EXPECT_FALSE(IsVisibleHostName("sigil_v1_21.wad"));
    EXPECT_TRUE(IsVisibleHostName("a-b.wad"));

    for (const char* device : {"NUL", "nul", "C:\\TW.DAT\\NUL", "LPT1", "PRN", "LPT3", "NUL.TXT"})
        EXPECT_TRUE(IsDosDevice(device)) << device;
    for (const char* file : {"NULL", "LPT4", "TW.DAT\\PRNX", "NUL\\FOO"})
        EXPECT_FALSE(IsDosDevice(file)) << file;
}

TEST_F(DosPathTest, ResolvesExistingMixedCaseTrees) {
    WriteHostFile(Host("Tw.Dat/WadData.TW"), "x");
    WriteHostFile(Host("WADS/Doom/E1.wad"), "x");
    struct Case {
        const char* name;
        const char* host;
    } cases[] = {
        {"TW.DAT\\WADDATA.TW", "Tw.Dat/WadData.TW"},
        {"c:\\tw.dat\\waddata.tw", "Tw.Dat/WadData.TW"},
        {"C:tw.dat/WadData.TW", "Tw.Dat/WadData.TW"},
        {"wads\\doom\\e1.WAD", "WADS/Doom/E1.wad"},
        {"WADS\\DOOM\\..\\DOOM\\.\\E1.WAD", "WADS/Doom/E1.wad"},
        {"WADS\\", "WADS"},
    };
    for (const Case& c : cases) {
        std::string host;
        EXPECT_EQ(DosToHostPath(c.name, host), 0) << c.name;
        EXPECT_EQ(host, Host(c.host)) << c.name;
    }
    std::string root;
    ASSERT_EQ(DosToHostPath("C:\\", root), 0);
    EXPECT_EQ(root, GameDirectory());
}

TEST_F(DosPathTest, CaseTieBreakIsExactUpperLowerThenSmallestHostName) {
    WriteHostFile(Host("ab.txt"), "lower");
    WriteHostFile(Host("Ab.txt"), "mixed");
    WriteHostFile(Host("AB.txt"), "upper");
    std::string host;
    ASSERT_EQ(DosToHostPath("AB.TXT", host), 0);
    EXPECT_EQ(host, Host("ab.txt")); // no exact or upper-case spelling: the lower-case one
    ASSERT_EQ(DosToHostPath("Ab.txt", host), 0);
    EXPECT_EQ(host, Host("Ab.txt")); // exact match first
    WriteHostFile(Host("AB.TXT"), "all upper");
    ASSERT_EQ(DosToHostPath("ab.TXT", host), 0);
    EXPECT_EQ(host, Host("AB.TXT")); // the upper-case spelling before the lower-case one
    fs::remove(Host("ab.txt"));
    fs::remove(Host("AB.TXT"));
    DosForgetListings();
    ASSERT_EQ(DosToHostPath("AB.TXT", host), 0);
    EXPECT_EQ(host, Host("AB.txt")); // neither: byte-wise smallest
}

TEST_F(DosPathTest, NewNamesAreLowerCaseInExistingDirectories) {
    fs::create_directories(Host("Sub"));
    std::string host;
    ASSERT_EQ(DosToHostPath("SUB\\NEWFILE.TXT", host, true), 0);
    EXPECT_EQ(host, Host("Sub/newfile.txt"));
    EXPECT_EQ(DosToHostPath("NOSUCH\\NEWFILE.TXT", host, true), DosPathNotFound);

    DosFile file;
    ASSERT_EQ(DosCreate("TW.DAT.NEW", file), 0);
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_TRUE(fs::exists(Host("tw.dat.new")));
    ASSERT_EQ(DosMakeDir("TW.DAT"), 0);
    EXPECT_TRUE(fs::is_directory(Host("tw.dat")));
    ASSERT_EQ(DosCreate("TW.DAT\\WADDATA.TW", file), 0);
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_TRUE(fs::exists(Host("tw.dat/waddata.tw")));
    EXPECT_EQ(DosMakeDir("tw.dat"), DosAccessDenied);
}

TEST_F(DosPathTest, ErrorNumbers) {
    WriteHostFile(Host("file.txt"), "x");
    WriteHostFile(Host("my wad.wad"), "x");
    WriteHostFile(Host("bad dir/inside.txt"), "x");
    WriteHostFile(Host("a+b.txt"), "x");
    fs::create_directories(Host("Sub"));
    struct Case {
        const char* name;
        int error;
    } cases[] = {
        {"X:\\FILE.TXT", DosInvalidDrive},
        {"D:FILE.TXT", DosInvalidDrive},
        {"C:\\NOSUCH\\FILE.TXT", DosPathNotFound},
        {"MISSING.TXT", DosFileNotFound},
        {"SUB\\MISSING.TXT", DosFileNotFound},
        {"FILE.TXT\\X.TXT", DosPathNotFound},
        {"MY WAD.WAD", DosFileNotFound},
        {"BAD DIR\\INSIDE.TXT", DosPathNotFound},
        {"A+B.TXT", DosFileNotFound},
        {"*.TXT", DosFileNotFound},
        {"..\\..\\FILE.TXT", DosPathNotFound},
        {"SUB", DosAccessDenied},
        {"C:\\", DosAccessDenied},
        {"FILE.TXT", DosOk},
    };
    for (const Case& c : cases) {
        DosFile file;
        int err = DosOpen(c.name, OpenRead, file);
        EXPECT_EQ(err, c.error) << c.name;
        if (err == 0) DosClose(file);
    }
    uint8_t attr;
    EXPECT_EQ(DosGetAttributes("NOSUCH\\X", attr), DosPathNotFound);
    EXPECT_EQ(DosGetAttributes("X:\\", attr), DosInvalidDrive);
    uint32_t size;
    EXPECT_EQ(DosGetFileSize("SUB", size), DosAccessDenied);
    EXPECT_EQ(DosChangeDir("FILE.TXT"), DosPathNotFound);
    EXPECT_EQ(DosChangeDir("NOSUCH"), DosPathNotFound);
}

TEST_F(DosPathTest, CurrentDirectoryAndDrives) {
    EXPECT_EQ(DosCurrentDir(), "C:\\");
    WriteHostFile(Host("Sub/Deeper/f.txt"), "x");
    ASSERT_EQ(DosChangeDir("sub"), 0);
    EXPECT_EQ(DosCurrentDir(), "C:\\SUB");
    std::string host;
    ASSERT_EQ(DosToHostPath("DEEPER\\F.TXT", host), 0);
    EXPECT_EQ(host, Host("Sub/Deeper/f.txt"));
    ASSERT_EQ(DosToHostPath("..\\SUB\\DEEPER", host), 0);
    EXPECT_EQ(host, Host("Sub/Deeper"));
    ASSERT_EQ(DosToHostPath("\\SUB", host), 0);
    EXPECT_EQ(host, Host("Sub"));
    ASSERT_EQ(DosChangeDir("DEEPER"), 0);
    EXPECT_EQ(DosCurrentDir(), "C:\\SUB\\DEEPER");
    EXPECT_EQ(HostToDosPath(Host("Sub/Deeper/f.txt")), "C:\\SUB\\DEEPER\\F.TXT");
    ASSERT_EQ(DosChangeDir("C:\\"), 0);
    EXPECT_EQ(DosCurrentDir(), "C:\\");
    EXPECT_EQ(DosToHostPath("..", host), DosPathNotFound); // nothing above C:'s root

    // Z: is the host root; the game directory is reachable through it in any letter case.
    std::string viaZ = DosFormOf(GameDirectory());
    ASSERT_EQ(DosToHostPath(viaZ + "\\SUB", host), 0);
    EXPECT_EQ(host, Host("Sub"));
    EXPECT_EQ(HostToDosPath("/"), "Z:\\");
    EXPECT_EQ(HostToDosPath(fs::path(GameDirectory()).parent_path().string()),
              DosFormOf(fs::path(GameDirectory()).parent_path().string()));
    ASSERT_EQ(DosChangeDir("Z:\\"), 0);
    EXPECT_EQ(DosCurrentDir(), "Z:\\");
    EXPECT_EQ(DosDriveOf("FOO"), 'Z');
    ASSERT_EQ(DosToHostPath("C:SUB", host), 0); // another drive's relative path: from its root
    EXPECT_EQ(host, Host("Sub"));
    ASSERT_EQ(DosChangeDir(viaZ), 0);
    EXPECT_EQ(DosCurrentDir(), "C:\\");
    EXPECT_EQ(DosDriveOf("FOO"), 'C');
}

TEST_F(DosPathTest, NulDeviceInAnyExistingDirectory) {
    fs::create_directories(Host("Sub"));
    std::string host;
    ASSERT_EQ(DosToHostPath("SUB\\NUL", host), 0);
    EXPECT_EQ(host, "/dev/null");
    EXPECT_EQ(DosToHostPath("NOSUCH\\NUL", host), DosPathNotFound); // "IF EXIST DIR\NUL"
    DosFile file;
    ASSERT_EQ(DosCreate("NUL", file), 0);
    EXPECT_EQ(DosWriteLine(file, "discarded"), 0);
    EXPECT_EQ(DosClose(file), 0);
    EXPECT_FALSE(fs::exists(Host("nul")));
    ASSERT_EQ(DosOpen("nul", OpenRead, file), 0);
    std::string line;
    EXPECT_FALSE(DosReadLine(file, line));
    DosClose(file);
    EXPECT_EQ(DosOpen("LPT1", OpenRead, file), DosAccessDenied);
    EXPECT_EQ(DosDelete("NUL"), DosAccessDenied);
}

TEST_F(DosPathTest, TrailingDotMeansNoExtension) {
    WriteHostFile(Host("readme"), "x");
    std::string host;
    ASSERT_EQ(DosToHostPath("README.", host), 0);
    EXPECT_EQ(host, Host("readme"));
}

// Listings kept between lookups never hide a change: ours, a child program's or another
// program's (or machine's), each seen by the next lookup.
TEST_F(DosPathTest, KeptListingsSeeEveryChange) {
    fs::create_directories(Host("Sub"));
    WriteHostFile(Host("Sub/Other.Txt"), "x");
    std::string host;
    ASSERT_EQ(DosToHostPath("SUB\\NEW.TXT", host), DosFileNotFound); // the listing is read

    // Made by another program.
    WriteHostFile(Host("Sub/New.Txt"), "x");
    ASSERT_EQ(DosToHostPath("SUB\\NEW.TXT", host), 0);
    EXPECT_EQ(host, Host("Sub/New.Txt"));

    // Our own create, rename and delete: seen at once.
    EXPECT_FALSE(DosExists("SUB\\MINE.TXT"));
    DosFile file;
    ASSERT_EQ(DosCreate("SUB\\MINE.TXT", file), 0);
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_TRUE(DosExists("SUB\\MINE.TXT"));
    ASSERT_EQ(DosRename("SUB\\MINE.TXT", "SUB\\THEIRS.TXT"), 0);
    EXPECT_FALSE(DosExists("SUB\\MINE.TXT"));
    EXPECT_TRUE(DosExists("SUB\\THEIRS.TXT"));
    ASSERT_EQ(DosDelete("SUB\\THEIRS.TXT"), 0);
    EXPECT_FALSE(DosExists("SUB\\THEIRS.TXT"));

    // A child program's files.
    EXPECT_FALSE(DosExists("SUB\\CHILD.TXT"));
    ASSERT_EQ(RunHostProgram({"/bin/sh", "-c", "touch Sub/Child.TXT && rm Sub/Other.Txt"}), 0);
    EXPECT_TRUE(DosExists("SUB\\CHILD.TXT"));
    EXPECT_FALSE(DosExists("SUB\\OTHER.TXT"));
}

// A listing of a directory that has not changed for a while is kept between lookups; a
// change to the directory (its time) makes it read again.
TEST_F(DosPathTest, OldDirectoriesKeepTheirListingUntilTheyChange) {
    fs::create_directories(Host("Old"));
    WriteHostFile(Host("Old/Kept.Wad"), "x");
    auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(Host("Old"), past);
    EXPECT_FALSE(DosExists("OLD\\NEW.WAD"));
    EXPECT_TRUE(DosExists("OLD\\KEPT.WAD"));
    for (int lookup = 0; lookup < 3; lookup++) {
        EXPECT_TRUE(DosExists("old\\kept.wad"));
        EXPECT_FALSE(DosExists("OLD\\NEW.WAD"));
    }
    WriteHostFile(Host("Old/new.WAD"), "x"); // the directory's time moves on
    EXPECT_TRUE(DosExists("OLD\\NEW.WAD"));
    fs::remove(Host("Old/Kept.Wad"));
    EXPECT_FALSE(DosExists("OLD\\KEPT.WAD"));
}

// The tie-break is the same whichever way the name is found: one pass over a directory just
// changed, a listing kept for a screen draw, or a listing kept because the directory is old.
TEST_F(DosPathTest, TieBreakIsTheSameForScansAndKeptListings) {
    for (const char* dir : {"Tie", "Old"}) {
        std::string d = std::string(dir) + "/";
        WriteHostFile(Host(d + "ab.txt"), "x");
        WriteHostFile(Host(d + "aB.txt"), "x");
        WriteHostFile(Host(d + "Ab.txt"), "x");
        fs::create_directories(Host(d + "sub/X"));
        fs::create_symlink("sub", Host(d + "Link"));
    }
    // The old directory's times lie an hour back (its status changed just now, though: the
    // listing is kept only by a draw until two seconds have passed).
    auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(Host("Old"), past);
    struct Case {
        const char* name;
        const char* host; // below the directory; "" = missing
    } cases[] = {
        {"AB.TXT", "ab.txt"}, // no exact or upper-case spelling: the lower-case one
        {"aB.txt", "aB.txt"}, // the exact spelling, though larger than another
        {"ab.txt", "ab.txt"}, {"aB.TXT", "ab.txt"},  {"AC.TXT", ""},
        {"SUB\\x", "sub/X"},  {"LINK\\X", "Link/X"}, // a link to a directory leads on
        {"AB.TXT\\X", ""},                           // a file is no directory
    };
    for (int inDraw = 0; inDraw < 2; inDraw++) {
        DosForgetListings();
        if (inDraw) DosBeginDraw();
        for (int pass = 0; pass < 2; pass++) {
            for (const char* dir : {"TIE", "OLD"}) {
                for (const Case& c : cases) {
                    std::string name = std::string(dir) + "\\" + c.name, host;
                    int err = DosToHostPath(name, host);
                    std::string where =
                        name + (inDraw ? " in a draw" : "") + " pass " + std::to_string(pass);
                    if (*c.host == 0) {
                        EXPECT_NE(err, 0) << where;
                        continue;
                    }
                    std::string expected =
                        std::string(dir == std::string("TIE") ? "Tie/" : "Old/") + c.host;
                    ASSERT_EQ(err, 0) << where;
                    EXPECT_EQ(host, Host(expected)) << where;
                }
            }
        }
        if (inDraw) DosEndDraw();
    }
}

// Within a screen draw each directory is checked once, yet our own changes and a forgotten
// listing take effect at once; another program's change is seen by the first lookup after
// the draw.
TEST_F(DosPathTest, ScreenDrawChecksEachDirectoryOnce) {
    fs::create_directories(Host("Sub"));
    WriteHostFile(Host("Sub/Old.Txt"), "x");
    DosBeginDraw();
    EXPECT_TRUE(DosExists("SUB\\OLD.TXT"));
    EXPECT_FALSE(DosExists("SUB\\NEW.TXT")); // the listing is read, and kept for the draw

    // Ours: a create, a rename and a delete within the draw.
    DosFile file;
    ASSERT_EQ(DosCreate("SUB\\MINE.TXT", file), 0);
    ASSERT_EQ(DosClose(file), 0);
    EXPECT_TRUE(DosExists("SUB\\MINE.TXT"));
    ASSERT_EQ(DosRename("SUB\\MINE.TXT", "SUB\\MOVED.TXT"), 0);
    EXPECT_FALSE(DosExists("SUB\\MINE.TXT"));
    EXPECT_TRUE(DosExists("SUB\\MOVED.TXT"));
    ASSERT_EQ(DosDelete("SUB\\MOVED.TXT"), 0);
    EXPECT_FALSE(DosExists("SUB\\MOVED.TXT"));

    // Another program's, made during the draw (nested draws count as one).
    EXPECT_FALSE(DosExists("SUB\\NEW.TXT"));
    WriteHostFile(Host("Sub/New.Txt"), "x");
    DosBeginDraw();
    DosEndDraw();
    EXPECT_FALSE(DosExists("SUB\\NEW.TXT")); // the draw goes on with what it read
    DosEndDraw();
    EXPECT_TRUE(DosExists("SUB\\NEW.TXT"));

    // The next draw checks again; forgetting the listings (a child program, the auto-sync
    // poll) takes effect within a draw.
    DosBeginDraw();
    EXPECT_TRUE(DosExists("SUB\\NEW.TXT"));
    fs::remove(Host("Sub/New.Txt"));
    WriteHostFile(Host("Sub/Other.Txt"), "x");
    DosForgetListings();
    EXPECT_FALSE(DosExists("SUB\\NEW.TXT"));
    EXPECT_TRUE(DosExists("SUB\\OTHER.TXT"));
    DosEndDraw();
}

// The names a search of pattern finds, joined with blanks.
static std::string Found(const std::string& pattern) {
    std::string names;
    DosSearch search;
    DosFindData found;
    for (int err = DosFindFirst(pattern, 0, search, found); err == DosOk;
         err = DosFindNext(search, found))
        names += (names.empty() ? "" : " ") + found.Name;
    return names;
}

// Within a command over many names, searches and lookups see one listing of a directory:
// the command's own creations, deletions and renames at once, a name another program makes
// meanwhile in neither (never found by one and missing for the other), and after the
// command in both.
TEST_F(DosPathTest, CommandSeesItsOwnChangesAndOthersAfterwards) {
    WriteHostFile(Host("sub/a.txt"), "a");
    WriteHostFile(Host("sub/b.txt"), "b");
    DosBeginCommand();
    EXPECT_EQ(Found("SUB\\*.TXT"), "A.TXT B.TXT");
    WriteHostFile(Host("sub/late.txt"), "by another program");
    WriteHostFile(Host("sub/Later.TXT"), "by another program");
    DosFile file;
    ASSERT_EQ(DosCreate("SUB\\OWN.TXT", file), DosOk);
    ASSERT_EQ(DosClose(file), DosOk);
    ASSERT_EQ(DosDelete("SUB\\A.TXT"), DosOk);
    ASSERT_EQ(DosRename("SUB\\B.TXT", "SUB\\C.TXT"), DosOk);
    ASSERT_EQ(DosMakeDir("SUB\\DIR.TXT"), DosOk);
    EXPECT_EQ(Found("SUB\\*.TXT"), "C.TXT OWN.TXT");
    for (const char* name : {"SUB\\OWN.TXT", "SUB\\C.TXT", "SUB\\DIR.TXT"})
        EXPECT_TRUE(DosExists(name)) << name;
    for (const char* name : {"SUB\\A.TXT", "SUB\\B.TXT", "SUB\\LATE.TXT", "SUB\\LATER.TXT"})
        EXPECT_FALSE(DosExists(name)) << name;
    DosEndCommand();
    EXPECT_EQ(Found("SUB\\*.TXT"), "C.TXT LATE.TXT LATER.TXT OWN.TXT");
    EXPECT_TRUE(DosExists("SUB\\LATE.TXT"));
    EXPECT_TRUE(DosExists("SUB\\LATER.TXT"));
    EXPECT_TRUE(fs::is_directory(Host("sub/dir.txt")));
    EXPECT_EQ(ReadHostFile(Host("sub/c.txt")), "b");
}

// A directory renamed or removed within a command takes its listing with it: a new directory
// of the old name is read afresh.
TEST_F(DosPathTest, CommandForgetsTheListingOfARenamedDirectory) {
    WriteHostFile(Host("old/a.txt"), "a");
    DosBeginCommand();
    EXPECT_TRUE(DosExists("OLD\\A.TXT"));
    ASSERT_EQ(DosRename("OLD", "NEW"), DosOk);
    ASSERT_EQ(DosMakeDir("OLD"), DosOk);
    EXPECT_FALSE(DosExists("OLD\\A.TXT"));
    EXPECT_TRUE(DosExists("NEW\\A.TXT"));
    ASSERT_EQ(DosDelete("NEW\\A.TXT"), DosOk);
    ASSERT_EQ(DosRemoveDir("NEW"), DosOk);
    ASSERT_EQ(DosMakeDir("NEW"), DosOk);
    WriteHostFile(Host("new/b.txt"), "b");
    EXPECT_TRUE(DosExists("NEW\\B.TXT"));
    DosEndCommand();
}

// A kept listing follows a command's own creations and deletions however many there are (its
// table grows as names come), and a deleted spelling leaves the others of its name in place.
TEST_F(DosPathTest, CommandListingFollowsManyOwnChanges) {
    auto dosName = [](int i) { return "MANY\\F" + std::to_string(i) + ".TXT"; };
    for (int i = 0; i < 40; i++) WriteHostFile(Host("many/f" + std::to_string(i) + ".txt"), "x");
    WriteHostFile(Host("many/Dup.txt"), "mixed");
    WriteHostFile(Host("many/DUP.TXT"), "upper");
    DosBeginCommand();
    EXPECT_FALSE(DosExists("MANY\\NONE.TXT")); // the listing is read and kept
    for (int i = 40; i < 340; i++) {
        DosFile file;
        ASSERT_EQ(DosCreate(dosName(i), file), DosOk) << i;
        ASSERT_EQ(DosClose(file), DosOk);
    }
    for (int i = 0; i < 340; i += 2) ASSERT_EQ(DosDelete(dosName(i)), DosOk) << i;
    for (int i = 0; i < 340; i++) EXPECT_EQ(DosExists(dosName(i)), i % 2 == 1) << i;

    std::string host;
    ASSERT_EQ(DosToHostPath("MANY\\DUP.TXT", host), DosOk);
    EXPECT_EQ(host, Host("many/DUP.TXT"));
    ASSERT_EQ(DosDelete("MANY\\DUP.TXT"), DosOk);
    ASSERT_EQ(DosToHostPath("MANY\\DUP.TXT", host), DosOk);
    EXPECT_EQ(host, Host("many/Dup.txt"));
    DosEndCommand();
    for (int i = 0; i < 340; i++)
        EXPECT_EQ(DosExists(dosName(i)), fs::exists(Host("many/f" + std::to_string(i) + ".txt")))
            << i;
}
