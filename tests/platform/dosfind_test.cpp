// Tests of DOS directory searches: wildcards, attributes, 8.3 visibility and order.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "platform/dosnames.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

// Checks DOS directory searches, from bare pattern matching up to listings of real files. The
// fixture's tests write host files into the game directory, search them through DosFindFirst and
// DosFindNext, and compare the names found as ordered lists, so they pin the sort order as well as
// the set of names.
class DosFindTest : public GameDirTest {};

// Runs one search to its end. A directory gets a trailing backslash, so a list also tells it apart
// from a file. The error handed back is that of DosFindFirst alone, not the code that ended the
// loop.
std::vector<std::string> Found(const std::string& pattern, uint8_t attr, int* error = nullptr) {
    DosSearch search;
    DosFindData data;
    std::vector<std::string> names;
    int err = DosFindFirst(pattern, attr, search, data);
    if (error) *error = err;
    if (err != 0) return names;
    while (err == 0) {
        names.push_back(data.Name + ((data.Attr & AttrDirectory) ? "\\" : ""));
        err = DosFindNext(search, data);
    }
    // The loop stops on any nonzero code; this tells a normal end from a search that failed
    // midway.
    EXPECT_EQ(err, DosNoMoreFiles);
    return names;
}

} // namespace

// Name and extension are matched as separate parts: "*" has no extension and so refuses DOOM.WAD.
// A "?" may stand for no character at the end of a part, but never for two: DOOMSAV?.DSG takes
// DOOMSAV.DSG, not DOOMSAV10.DSG.
TEST(DosWildcard, EightThreeRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "DOOM.WAD", true},
        {"*.*", "README", true},
        {"*.WAD", "README", false},
        {"*.WAD", "DOOM.WAD", true},
        {"*.wad", "doom.WAD", true},
        {"*.WAD", "DOOM.WADX", false},
        {"DOOMSAV?.DSG", "DOOMSAV0.DSG", true},
        {"DOOMSAV?.DSG", "DOOMSAV.DSG", true},
        {"DOOMSAV?.DSG", "DOOMSAV10.DSG", false},
        {"DOOMSAV?.DSG", "DOOMSAV1.LMP", false},
        {"*", "README", true},
        {"*", "DOOM.WAD", false},
        {"*.", "README", true},
        {"*.", "DOOM.WAD", false},
        {"D*.W*", "DOOM2.WAD", true},
        {"D*X.WAD", "DOOM.WAD", true}, // '*' ends the part
        {"?.*", "AB.TXT", false},
        {"??.*", "A.TXT", true},
        {"DOOM.WAD", "DOOM.WAD", true},
        {"DOOM.WAD", "DOOM2.WAD", false},
        {"*.??", "A.TXT", false},
        {"*.?", "A.C", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.WAD", "..", false},
        // Characters beyond a part's 8 or 3 places are dropped, as DOS reads a pattern.
        {"LONGNAMEX.*", "LONGNAME.TXT", true},
        {"?????????.WAD", "ABCDEFGH.WAD", true},
        {"*.WADX", "DOOM.WAD", true},
        {"LONGNAMEX.*", "LONGNAMX.TXT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// 8.3 names show as they are; other names (long, with blanks, '%', a leading '-') under their
// aliases; hidden host files not at all.
TEST_F(DosFindTest, EightThreeNamesAndAliasesAreVisible) {
    for (const char* name : {"sigil_v1_21.wad", "scythe2.wad", "%1.wad", "-x.wad", "my wad.wad",
                             "DOOM.WAD", "readme", ".hidden", "a+b.wad", "Av.Wad"})
        WriteHostFile(Host(name), "wad");
    fs::create_directories(Host("Maps"));
    fs::create_directories(Host("long directory"));
    // All eight .wad files come back: three under their own names in upper case, five under
    // aliases. The aliases are spelled out, so a change in how they are formed fails here.
    std::vector<std::string> wads{"16TDV.WAD",    "ABR9YD.WAD",  "AV.WAD",       "DOOM.WAD",
                                  "MYWAKSV3.WAD", "SCYTHE2.WAD", "SIGIEN7F.WAD", "X618G.WAD"};
    EXPECT_EQ(Found("*.WAD", 0), wads);
    std::vector<std::string> all = wads;
    all.insert(all.begin() + 5, "README");
    EXPECT_EQ(Found("*.*", 0), all);
    // Directories sort among the files by name instead of forming a group. The second index counts
    // the entry just inserted, so these two lines must keep their order.
    all.insert(all.begin() + 4, "LONGLKQS\\");
    all.insert(all.begin() + 5, "MAPS\\");
    EXPECT_EQ(Found("*.*", AttrDirectory), all);
    EXPECT_EQ(Found("c:\\*.*", AttrAnyFile), Found("*.*", AttrDirectory));
    EXPECT_EQ(Found("SCYTHE2.WAD", 0), std::vector<std::string>{"SCYTHE2.WAD"});
}

TEST_F(DosFindTest, EntriesCarrySizeTimeAndAttributes) {
    WriteHostFile(Host("Saves/doomsav3.dsg"), std::string(300, 's'));
    WriteHostFile(Host("Saves/DOOMSAV0.DSG"), "s");
    WriteHostFile(Host("Saves/doomsav.dsg"), "");
    WriteHostFile(Host("Saves/doomsav12.dsg"), ""); // nine characters: not an 8.3 name
    // The nine-character name stays out under its alias too: DOOMM6WT differs from the pattern at
    // the fifth character.
    EXPECT_EQ(Found("SAVES\\DOOMSAV?.DSG", 0),
              (std::vector<std::string>{"DOOMSAV.DSG", "DOOMSAV0.DSG", "DOOMSAV3.DSG"}));
    DosSearch search;
    DosFindData data;
    ASSERT_EQ(DosFindFirst("saves/doomsav3.dsg", 0, search, data), 0);
    EXPECT_EQ(data.Size, 300u);
    EXPECT_EQ(data.Attr, 0);
    int32_t stamp = 0;
    ASSERT_EQ(DosGetFileTime("SAVES\\DOOMSAV3.DSG", stamp), 0);
    EXPECT_EQ(data.Time, stamp);
    // Two zero stamps would also be equal, so this makes sure a time was really filled in.
    EXPECT_NE(data.Time, 0);
    // Below the root, a directory search lists "." and ".." first, as DOS does.
    EXPECT_EQ(Found("SAVES\\*.*", AttrDirectory),
              (std::vector<std::string>{".\\", "..\\", "DOOMM6WT.DSG", "DOOMSAV.DSG",
                                        "DOOMSAV0.DSG", "DOOMSAV3.DSG"}));
}

TEST_F(DosFindTest, CaseVariantsAreListedOnce) {
    // Needs a host file system that tells case apart. The contents differ in length, 5 and 6
    // bytes, so the size shows which file was picked.
    WriteHostFile(Host("dup.wad"), "lower");
    WriteHostFile(Host("DUP.WAD"), "upper!");
    DosSearch search;
    DosFindData data;
    ASSERT_EQ(DosFindFirst("*.WAD", 0, search, data), 0);
    EXPECT_EQ(data.Name, "DUP.WAD");
    EXPECT_EQ(data.Size, 6u); // the entry path resolution picks: the smallest host name
    EXPECT_EQ(DosFindNext(search, data), DosNoMoreFiles);
}

TEST_F(DosFindTest, SearchErrors) {
    WriteHostFile(Host("file.txt"), "x");
    int err = 0;
    // No match in an existing directory gives DosNoMoreFiles; a missing directory, or a file used
    // as one, is a path error.
    EXPECT_TRUE(Found("*.WAD", AttrAnyFile, &err).empty());
    EXPECT_EQ(err, DosNoMoreFiles);
    Found("NOSUCH\\*.*", 0, &err);
    EXPECT_EQ(err, DosPathNotFound);
    Found("FILE.TXT\\*.*", 0, &err);
    EXPECT_EQ(err, DosPathNotFound);
    Found("X:\\*.*", 0, &err);
    EXPECT_EQ(err, DosInvalidDrive);
}

// A file named like a device could never be opened by its name: it shows under its alias.
TEST_F(DosFindTest, FilesNamedLikeDevicesShowUnderTheirAliases) {
    // The part before the dot decides: nul.txt counts as a device, null.txt does not.
    WriteHostFile(Host("nul.txt"), "x");
    WriteHostFile(Host("lpt1"), "x");
    WriteHostFile(Host("null.txt"), "x");
    EXPECT_EQ(Found("*.*", 0), (std::vector<std::string>{"LPT12V6I", "NULBCWW.TXT", "NULL.TXT"}));
}
