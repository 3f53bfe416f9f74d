// DOS aliases of host names that are no 8.3 names: the rule, its stability, clashes, and the
// aliases seen by searches, opens, renames and deletions.
#include "platform/dosaliases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dosfind.h"
#include "platform/dospath.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

// The aliases are stored in databases: these values must never change.
TEST(DosAliasRule, GivesStableAliases) {
    struct Case {
        const char* Host;
        const char* Alias;
    };
    const Case cases[] = {
        {"My Cool Map v1.2.wad", "MYCOQAVN.WAD"},
        {"My Cool Map v1.2.txt", "MYCOQAVN.TXT"}, // same base, same alias base
        {"eviternity2.wad", "EVITBX10.WAD"},
        {"Eviternity2.wad", "EVITEIL0.WAD"}, // differs only in case: another alias
        {"sigil_v1_21.wad", "SIGIEN7F.WAD"},
        {"\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1.wad", "_80HX.WAD"}, // no ASCII letter
        {"-x.wad", "X618G.WAD"},                                       // never a leading '-'
        {"%1.wad", "16TDV.WAD"},
        {"long directory", "LONGLKQS"},
        {"readme.html", "READGO13.HTM"},   // extension: its first three characters
        {"archive.tar.gz", "ARCHWPBS.GZ"}, // the base ends at the last dot
    };
    for (const Case& c : cases) EXPECT_EQ(DosAliasOf(c.Host), c.Alias) << c.Host;
    for (const Case& c : cases) {
        EXPECT_TRUE(NeedsDosAlias(c.Host)) << c.Host;
        std::string alias = DosAliasOf(c.Host);
        EXPECT_TRUE(IsVisibleHostName(alias)) << alias; // a safe 8.3 name, no device
        for (char ch : alias)
            EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                        ch == '.')
                << alias;
    }
    // Bytes beyond ASCII are DOS characters: a short name holding them is its own DOS name.
    for (const char* plain :
         {"DOOM.WAD", "doom.wad", "Av.Wad", "README", ".hidden", ".", "..", "caf\xC3\xA9.wad"})
        EXPECT_FALSE(NeedsDosAlias(plain)) << plain;
}

// Two bases that give the same alias base are told apart in sorted order of the bases, for
// every extension of each; an alias that a real 8.3 name takes is that file's; the others
// never change when files come and go.
TEST(DosAliasRule, ClashesAndRealNames) {
    // "map pack 2594" and "map pack 8530" both give MAPPBRH6.
    ASSERT_EQ(DosAliasBase("map pack 2594"), DosAliasBase("map pack 8530"));
    std::map<std::string, std::string> aliases = DosAliasesOf(
        {"map pack 8530.wad", "map pack 2594.wad", "map pack 8530.txt", "other name.wad"});
    EXPECT_EQ(aliases, (std::map<std::string, std::string>{{"MAPPBRH6.WAD", "map pack 2594.wad"},
                                                           {"MAPPBR~1.TXT", "map pack 8530.txt"},
                                                           {"MAPPBR~1.WAD", "map pack 8530.wad"},
                                                           {"OTHEXZKC.WAD", "other name.wad"}}));
    // Without the clash, adding or removing other files leaves each alias as it was.
    std::map<std::string, std::string> alone = DosAliasesOf({"other name.wad"});
    EXPECT_EQ(alone, (std::map<std::string, std::string>{{"OTHEXZKC.WAD", "other name.wad"}}));
    // A real file of the alias's name wins.
    aliases = DosAliasesOf({"other name.wad", "othexzkc.wad"});
    EXPECT_EQ(aliases.count("OTHEXZKC.WAD"), 0u);
}

class DosAliasFiles : public GameDirTest {};

std::vector<std::string> Search(const std::string& pattern) {
    DosSearch search;
    DosFindData data;
    std::vector<std::string> names;
    for (int err = DosFindFirst(pattern, AttrAnyFile, search, data); err == 0;
         err = DosFindNext(search, data))
        if (data.Name != "." && data.Name != "..") names.push_back(data.Name);
    return names;
}

// An alias opens, renames and deletes the host file; a file renamed by another program is
// found under its new name's alias at once, and no more under the old one.
TEST_F(DosAliasFiles, OpenRenameDeleteAndRenamedOutside) {
    WriteHostFile(Host("WADS/My Cool Map v1.2.wad"), "PWAD");
    WriteHostFile(Host("WADS/eviternity2.wad"), "E2");
    EXPECT_EQ(Search("WADS\\*.WAD"), (std::vector<std::string>{"EVITBX10.WAD", "MYCOQAVN.WAD"}));
    std::string host;
    ASSERT_EQ(DosToHostPath("C:\\WADS\\mycoqavn.wad", host), DosOk);
    EXPECT_EQ(host, GameDir + "/WADS/My Cool Map v1.2.wad");
    DosFile file;
    ASSERT_EQ(DosOpen("WADS\\MYCOQAVN.WAD", OpenRead, file), DosOk);
    std::string line;
    EXPECT_TRUE(DosReadLine(file, line));
    EXPECT_EQ(line, "PWAD");
    DosClose(file);

    fs::rename(Host("WADS/My Cool Map v1.2.wad"), Host("WADS/My Cool Map v1.3.wad"));
    EXPECT_FALSE(DosExists("WADS\\MYCOQAVN.WAD"));
    std::string renamed = DosAliasOf("My Cool Map v1.3.wad");
    EXPECT_TRUE(DosExists("WADS\\" + renamed));

    ASSERT_EQ(DosRename("WADS\\" + renamed, "WADS\\COOL.WAD"), DosOk);
    EXPECT_EQ(ReadHostFile(Host("WADS/cool.wad")), "PWAD");
    ASSERT_EQ(DosDelete("WADS\\EVITBX10.WAD"), DosOk);
    EXPECT_FALSE(fs::exists(Host("WADS/eviternity2.wad")));
    EXPECT_EQ(Search("WADS\\*.*"), std::vector<std::string>{"COOL.WAD"});
}

} // namespace
