// twzip and twunzip: the archive command lines the program runs, on archives made by
// Info-ZIP zip and by the tools themselves, and hostile or broken input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

class ArchiveToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveProgram("zip")) GTEST_SKIP() << "Info-ZIP zip is not installed";
        Root = MakeTempDir("ziptools");
        Dir = Root + "/game";
        fs::create_directories(Dir + "/tw.dat");
    }
    void TearDown() override {
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
    }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    // Writes a file in the game directory with the given modification time.
    void Put(const std::string& name, const std::string& data, std::time_t when) {
        WriteHostFile(Path(name), data);
        SetFileTime(Path(name), when);
    }
    // Makes an archive with Info-ZIP zip from files of the game directory.
    void InfoZip(const std::string& archive, const std::vector<std::string>& files) {
        std::string line = "zip -q -9 " + ShellQuote(archive);
        for (const std::string& f : files) line += " " + ShellQuote(f);
        ToolResult r = RunIn(Dir, line);
        ASSERT_EQ(r.Status, 0) << r.Err;
    }
    const ZipMember* Find(const std::vector<ZipMember>& members, const std::string& name) {
        for (const ZipMember& m : members)
            if (m.Name == name) return &m;
        return nullptr;
    }
    std::vector<std::string> MemberNames(const std::string& archive) {
        std::vector<std::string> names;
        for (const ZipMember& m : ReadZipMembers(Path(archive))) names.push_back(m.Name);
        return names;
    }
    std::string Root;
    std::string Dir;
    const std::time_t Old = LocalHostTime(2020, 2, 3, 4, 5, 6);
    const std::time_t Newer = LocalHostTime(2022, 7, 8, 9, 10, 12);
};

using Names = std::vector<std::string>;

// Commands 1, 2 and 9: one member of an Info-ZIP archive into the current directory.
TEST_F(ArchiveToolsTest, UnpacksNamedMembersOfInfoZipArchives) {
    fs::create_directories(Path("src/deep"));
    Put("src/deep/SCYTHE.WAD", "wad bytes", LocalHostTime(2019, 11, 12, 13, 14, 16));
    Put("src/deep/SCYTHE.TXT", "text", Old);
    fs::create_directories(Path("wads"));
    InfoZip("wads/SCYTHE.ZIP", {"src/deep/SCYTHE.WAD", "src/deep/SCYTHE.TXT"});
    fs::remove_all(Path("src"));

    ToolResult r = RunTool(Dir, "twunzip", {"wads/SCYTHE.ZIP", "SCYTHE.WAD"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ListDir(Dir), (Names{"scythe.wad", "tw.dat", "wads"}));
    EXPECT_EQ(ReadHostFile(Path("scythe.wad")), "wad bytes");
    EXPECT_EQ(GetFileTime(Path("scythe.wad")), LocalHostTime(2019, 11, 12, 13, 14, 16));

    // Member names match ignoring case, with wildcards; several names in one command.
    r = RunTool(Dir, "twunzip", {"-o", "wads/SCYTHE.ZIP", "scythe.wad", "SC*.T?T"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadHostFile(Path("scythe.txt")), "text");
    EXPECT_EQ(GetFileTime(Path("scythe.txt")), Old);
}

// Of two members with the same base name only the first comes out, with -o as without: what
// is examined when a WAD is added is what is played later.
TEST_F(ArchiveToolsTest, FirstOfTwoMembersWithOneBaseName) {
    fs::create_directories(Path("a"));
    fs::create_directories(Path("b"));
    Put("a/SCYTHE.WAD", "first", Old);
    Put("b/scythe.wad", "second", Old);
    InfoZip("TWO.ZIP", {"a/SCYTHE.WAD", "b/scythe.wad"});
    fs::remove_all(Path("a"));
    fs::remove_all(Path("b"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"TWO.ZIP", "SCYTHE.WAD"},
          std::vector<std::string>{"-o", "TWO.ZIP", "SCYTHE.WAD"}}) {
        fs::remove(Path("scythe.wad"));
        ToolResult r = RunTool(Dir, "twunzip", args);
        EXPECT_EQ(ReadHostFile(Path("scythe.wad")), "first") << args[0];
        EXPECT_NE(r.Out.find("same name as an earlier member"), std::string::npos) << r.Out;
    }
}

// Without -o an existing file is kept and reported; with -o it is replaced under its own name.
TEST_F(ArchiveToolsTest, OverwritesOnlyWithO) {
    Put("DOOMSAV1.DSG", "archived", Old);
    InfoZip("tw.dat/saves.zip", {"DOOMSAV1.DSG"});
    Put("DOOMSAV1.DSG", "on disk", Newer);

    ToolResult r = RunTool(Dir, "twunzip", {"tw.dat/saves.zip", "DOOMSAV1.DSG"});
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Out.find("DOOMSAV1.DSG"), std::string::npos);
    EXPECT_EQ(ReadHostFile(Path("DOOMSAV1.DSG")), "on disk");

    // Options are read only before the archive name: a later "-o" is a member name.
    r = RunTool(Dir, "twunzip", {"tw.dat/saves.zip", "-o"});
    EXPECT_NE(r.Status, 0);
    EXPECT_EQ(ReadHostFile(Path("DOOMSAV1.DSG")), "on disk");

    r = RunTool(Dir, "twunzip", {"-o", "tw.dat/saves.zip"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadHostFile(Path("DOOMSAV1.DSG")), "archived");
    EXPECT_EQ(GetFileTime(Path("DOOMSAV1.DSG")), Old);
    EXPECT_EQ(ListDir(Dir), (Names{"DOOMSAV1.DSG", "tw.dat"}));
}

// Extracted files get the permissions any new file gets under the umask, whether they are new
// or replace a file (whose own permissions go), and no temporary file is left beside them.
TEST_F(ArchiveToolsTest, ExtractedFilesFollowTheUmask) {
    Put("MAP.WAD", "map", Old);
    Put("MAP.TXT", "text", Old);
    InfoZip("MAP.ZIP", {"MAP.WAD", "MAP.TXT"});
    fs::remove(Path("MAP.WAD"));
    fs::permissions(Path("MAP.TXT"), fs::perms::owner_read);
    for (mode_t mask : {mode_t{022}, mode_t{027}}) {
        SCOPED_TRACE(mask);
        mode_t before = umask(mask);
        ToolResult r = RunTool(Dir, "twunzip", {"-o", "MAP.ZIP"});
        umask(before);
        EXPECT_EQ(r.Status, 0) << r.Out;
        auto expected = static_cast<fs::perms>(0666 & ~mask);
        for (const char* name : {"map.wad", "MAP.TXT"})
            EXPECT_EQ(fs::status(Path(name)).permissions(), expected) << name;
        EXPECT_EQ(ReadHostFile(Path("MAP.TXT")), "text");
        EXPECT_EQ(ListDir(Dir), (Names{"MAP.TXT", "MAP.ZIP", "map.wad", "tw.dat"}));
    }
}

// Commands 4 and 6: a new archive from DOOMSAV?.DSG, then updates against an Info-ZIP one.
TEST_F(ArchiveToolsTest, PacksSavedGamesByDosNameAndTime) {
    Put("doomsav0.dsg", "slot 0", Old);
    Put("DOOMSAV3.DSG", "slot 3", Newer);
    Put("DOOMSAV0.TXT", "other extension", Old);
    Put("DOOMSAV10.DSG", "too long", Old);
    ToolResult r = RunTool(Dir, "twzip", {"-ex", "-u", "tw.dat/SCYTHE.SAV", "DOOMSAV?.DSG"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ListDir(Path("tw.dat")), (Names{"scythe.sav"}));
    std::vector<ZipMember> members = ReadZipMembers(Path("tw.dat/scythe.sav"));
    ASSERT_EQ(members.size(), 2u);
    const ZipMember* m0 = Find(members, "DOOMSAV0.DSG");
    const ZipMember* m3 = Find(members, "DOOMSAV3.DSG");
    ASSERT_TRUE(m0 && m3);
    EXPECT_EQ(m0->Method, 8);
    EXPECT_EQ(uint32_t(m0->Date) << 16 | m0->Time, DosStamp(Old));
    EXPECT_EQ(uint32_t(m3->Date) << 16 | m3->Time, DosStamp(Newer));
    EXPECT_EQ(m3->Crc, Crc32("slot 3"));
    // -u leaves the files in place.
    EXPECT_TRUE(HostFileExists(Path("doomsav0.dsg")));

    // Update of an Info-ZIP archive: a newer file replaces its member, an older one does
    // not, a new one is added and other members stay.
    fs::remove(Path("tw.dat/scythe.sav"));
    Put("DOOMSAV1.DSG", "old slot 1", Old);
    Put("DOOMSAV2.DSG", "new slot 2", Newer);
    Put("DOOMSAV4.DSG", "keep slot 4", Old);
    InfoZip("tw.dat/scythe.sav", {"DOOMSAV1.DSG", "DOOMSAV2.DSG", "DOOMSAV4.DSG"});
    for (const char* n :
         {"doomsav0.dsg", "DOOMSAV3.DSG", "DOOMSAV0.TXT", "DOOMSAV10.DSG", "DOOMSAV4.DSG"})
        fs::remove(Path(n));
    Put("DOOMSAV1.DSG", "new slot 1", Newer);
    Put("DOOMSAV2.DSG", "old slot 2", Old);
    Put("DOOMSAV5.DSG", "slot 5", Old);
    r = RunTool(Dir, "twzip", {"-ex", "-u", "tw.dat/scythe.sav", "DOOMSAV?.DSG"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    members = ReadZipMembers(Path("tw.dat/scythe.sav"));
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(Find(members, "DOOMSAV1.DSG")->Crc, Crc32("new slot 1"));
    EXPECT_EQ(Find(members, "DOOMSAV2.DSG")->Crc, Crc32("new slot 2"));
    EXPECT_EQ(Find(members, "DOOMSAV4.DSG")->Crc, Crc32("keep slot 4"));
    ASSERT_TRUE(Find(members, "DOOMSAV5.DSG"));

    // And the round trip: what was packed comes back with its time.
    fs::remove(Path("DOOMSAV1.DSG"));
    r = RunTool(Dir, "twunzip", {"tw.dat/scythe.sav", "DOOMSAV1.DSG"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadHostFile(Path("doomsav1.dsg")), "new slot 1");
    EXPECT_EQ(GetFileTime(Path("doomsav1.dsg")), Newer);
}

// Commands 5 and 10: -mu deletes what was packed, only after the archive is written.
// The archive tools and the program share one set of DOS rules: a time past the last DOS time
// packs as that last time, and pattern characters beyond a part's width are dropped.
TEST_F(ArchiveToolsTest, SharesTheProgramsDosTimeAndWildcardRules) {
    Put("ABCDEFGH.WAD", "future", LocalHostTime(2110, 6, 7, 8, 9, 10));
    ToolResult r = RunTool(Dir, "twzip", {"FUTURE.ZIP", "?????????.WAD"});
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    std::vector<ZipMember> members = ReadZipMembers(Path("future.zip"));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].Name, "ABCDEFGH.WAD");
    uint32_t last = (127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u);
    EXPECT_EQ(uint32_t(members[0].Date) << 16 | members[0].Time, last);
}

// Every byte of each file goes in, whatever its size (none, one read, many reads), at every
// level; a file named twice is packed once without a word, and a second file whose name
// differs only in case is reported and left out.
TEST_F(ArchiveToolsTest, PacksWholeFilesOncePerMemberName) {
    std::string big;
    for (uint32_t i = 0, x = 1; i < 300000; i++, x = x * 1103515245u + 12345u)
        big += static_cast<char>(x >> 24);
    const struct {
        const char* Name;
        std::string Data;
    } files[] = {{"EMPTY.TXT", ""}, {"ONE.TXT", "one line\r\n"}, {"BIG.WAD", big}};
    for (const auto& f : files) Put(f.Name, f.Data, Old);
    Put("one.txt", "the other one", Old);
    for (const char* level : {"-ex", "-es", "-e0"}) {
        SCOPED_TRACE(level);
        fs::remove(Path("all.zip"));
        ToolResult r = RunTool(Dir, "twzip", {level, "ALL.ZIP", "*.*", "BIG.WAD"});
        EXPECT_EQ(r.Status, 0) << r.Out;
        EXPECT_EQ(r.Out.find("BIG.WAD: a member named"), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find("one.txt: a member named ONE.TXT is already added"), std::string::npos)
            << r.Out;
        std::vector<ZipMember> members = ReadZipMembers(Path("all.zip"));
        ASSERT_EQ(MemberNames("all.zip"), (Names{"BIG.WAD", "EMPTY.TXT", "ONE.TXT"}));
        for (const auto& f : files) {
            const ZipMember* m = Find(members, f.Name);
            EXPECT_EQ(m->Size, f.Data.size()) << f.Name;
            EXPECT_EQ(m->Crc, Crc32(f.Data)) << f.Name;
        }
        EXPECT_EQ(RunIn(Dir, "unzip -tq all.zip").Status, 0);
    }
}

TEST_F(ArchiveToolsTest, MovesFilesIntoArchives) {
    Put("DOOMSAV0.DSG", "slot 0", Old);
    Put("doomsav2.dsg", "slot 2", Old);
    ToolResult r = RunTool(Dir, "twzip", {"-ex", "-mu", "tw.dat/DOOM.SAV", "DOOMSAV?.DSG"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ListDir(Dir), (Names{"tw.dat"}));
    EXPECT_EQ(MemberNames("tw.dat/doom.sav"), (Names{"DOOMSAV0.DSG", "DOOMSAV2.DSG"}));

    // A loose WAD in a subdirectory without its text file: the WAD is moved, the missing
    // text is reported.
    fs::create_directories(Path("wads/extra"));
    Put("wads/extra/newwad.wad", "new wad", Old);
    r = RunTool(
        Dir, "twzip",
        {"-ex", "-mu", "wads/extra/NEWWAD.ZIP", "wads/extra/NEWWAD.WAD", "wads/extra/NEWWAD.TXT"});
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Out.find("NEWWAD.TXT"), std::string::npos);
    EXPECT_EQ(ListDir(Path("wads/extra")), (Names{"newwad.zip"}));
    EXPECT_EQ(MemberNames("wads/extra/newwad.zip"), (Names{"NEWWAD.WAD"}));

    // A file older than its member is neither packed nor deleted.
    Put("DOOMSAV0.DSG", "older", LocalHostTime(2010, 1, 1, 0, 0, 0));
    r = RunTool(Dir, "twzip", {"-ex", "-mu", "tw.dat/doom.sav", "DOOMSAV?.DSG"});
    EXPECT_NE(r.Status, 0);
    EXPECT_EQ(ReadHostFile(Path("DOOMSAV0.DSG")), "older");
    EXPECT_EQ(Find(ReadZipMembers(Path("tw.dat/doom.sav")), "DOOMSAV0.DSG")->Crc, Crc32("slot 0"));

    // A file with its member's time and size but other bytes is not what the archive holds:
    // it is kept (the move compares the bytes read back, not only the size).
    Put("DOOMSAV2.DSG", "SLOT 2", Old);
    r = RunTool(Dir, "twzip", {"-ex", "-mu", "tw.dat/doom.sav", "DOOMSAV2.DSG"});
    EXPECT_NE(r.Status, 0);
    EXPECT_EQ(ReadHostFile(Path("DOOMSAV2.DSG")), "SLOT 2");
    EXPECT_EQ(Find(ReadZipMembers(Path("tw.dat/doom.sav")), "DOOMSAV2.DSG")->Crc, Crc32("slot 2"));
}

// Command 7: -d removes one member; a member that is not there changes nothing.
TEST_F(ArchiveToolsTest, DeletesMembers) {
    Put("DOOMSAV1.DSG", "one", Old);
    Put("DOOMSAV4.DSG", "four", Old);
    InfoZip("tw.dat/scythe.sav", {"DOOMSAV1.DSG", "DOOMSAV4.DSG"});
    std::string before = ReadHostFile(Path("tw.dat/scythe.sav"));

    ToolResult r = RunTool(Dir, "twzip", {"-d", "tw.dat/scythe.sav", "DOOMSAV3.DSG"});
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Out.find("DOOMSAV3.DSG"), std::string::npos);
    EXPECT_EQ(ReadHostFile(Path("tw.dat/scythe.sav")), before);

    r = RunTool(Dir, "twzip", {"-d", "tw.dat/SCYTHE.SAV", "doomsav1.dsg"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(MemberNames("tw.dat/scythe.sav"), (Names{"DOOMSAV4.DSG"}));
    EXPECT_EQ(ReadHostFile(Path("DOOMSAV1.DSG")), "one");
}

// Command 8: an updated WAD goes back into its archive; names without extension get ".ZIP".
TEST_F(ArchiveToolsTest, ReplacesAWadAndAddsZipExtension) {
    Put("SCYTHE.WAD", "first", Old);
    Put("SCYTHE.TXT", "text", Old);
    fs::create_directories(Path("wads"));
    InfoZip("wads/SCYTHE.ZIP", {"SCYTHE.WAD", "SCYTHE.TXT"});
    Put("SCYTHE.WAD", "reassigned", Newer);
    ToolResult r = RunTool(Dir, "twzip", {"-ex", "-u", "wads/scythe", "SCYTHE.WAD"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ListDir(Path("wads")), (Names{"SCYTHE.ZIP"}));
    std::vector<ZipMember> members = ReadZipMembers(Path("wads/SCYTHE.ZIP"));
    EXPECT_EQ(Find(members, "SCYTHE.WAD")->Crc, Crc32("reassigned"));
    EXPECT_EQ(Find(members, "SCYTHE.TXT")->Crc, Crc32("text"));

    // Info-ZIP reads what twzip wrote.
    r = RunIn(Dir, "unzip -tq wads/SCYTHE.ZIP");
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;

    // A new archive named without extension.
    r = RunTool(Dir, "twzip", {"NEWPACK", "SCYTHE.TXT"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(HostFileExists(Path("newpack.zip")));
    fs::remove(Path("SCYTHE.TXT"));
    r = RunTool(Dir, "twunzip", {"NEWPACK", "SCYTHE.TXT"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadHostFile(Path("scythe.txt")), "text");
}

// Info-ZIP's view of archives: the short zipinfo line of each member, with times as
// yyyymmdd.hhmmss, taken from the extended timestamp when a member has one.
class ZipInfoTest : public ArchiveToolsTest {
  protected:
    void SetUp() override {
        if (!HaveProgram("zipinfo")) GTEST_SKIP() << "Info-ZIP zipinfo is not installed";
        ArchiveToolsTest::SetUp();
    }
    // The words of zipinfo's line for member: attributes, version, system, size, type,
    // method (defX maximal, defN normal, defF fast, defS super-fast, stor), time, name.
    std::vector<std::string> MemberLine(const std::string& archive, const std::string& member) {
        ToolResult r = RunIn(Dir, "zipinfo -T -s " + ShellQuote(archive));
        EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
        size_t start = 0;
        for (size_t end; (end = r.Out.find('\n', start)) != std::string::npos; start = end + 1) {
            std::vector<std::string> words;
            std::string line = r.Out.substr(start, end - start);
            for (size_t at = 0; at < line.size();) {
                size_t next = line.find(' ', at);
                if (next == std::string::npos) next = line.size();
                if (next > at) words.push_back(line.substr(at, next - at));
                at = next + 1;
            }
            if (words.size() == 8 && words[7] == member) return words;
        }
        ADD_FAILURE() << member << " not listed: " << r.Out;
        return std::vector<std::string>(8);
    }
    // Text that deflates well but differently at each level.
    static std::string Compressible() {
        std::string text;
        for (int i = 1; i <= 6000; i++)
            text += "line " + std::to_string(i) + " repeats " + std::to_string(i * i % 977) +
                    " words and " + std::to_string(i % 13) + " more\r\n";
        return text;
    }
};

// -ex packs at the maximal level, no option and -en at the normal one, -ef and -es at the
// fast ones; a replaced member gets the level of the run, not its old one or libzip's.
TEST_F(ZipInfoTest, CompressionLevelsFollowTheOptions) {
    const std::string data = Compressible();
    Put("LEVELS.WAD", data, Old);
    const struct {
        const char* Option;
        const char* Method;
    } cases[] = {{"", "defN"}, {"-en", "defN"}, {"-ex", "defX"}, {"-ef", "defF"}, {"-es", "defF"}};
    std::vector<std::string> archives;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("option '") + c.Option + "'");
        std::string archive = std::string("l") + (c.Option[0] ? c.Option + 1 : "") + ".zip";
        std::vector<std::string> args;
        if (c.Option[0]) args.push_back(c.Option);
        args.insert(args.end(), {archive, "LEVELS.WAD"});
        ToolResult r = RunTool(Dir, "twzip", args);
        ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
        EXPECT_EQ(MemberLine(archive, "LEVELS.WAD")[5], c.Method);
        EXPECT_EQ(RunIn(Dir, "unzip -tq " + archive).Status, 0);
        archives.push_back(ReadHostFile(Path(archive)));
    }
    // No option is -en, byte for byte, and not -ex; the fast levels differ from each other
    // and pack less tightly than the normal one (zlib's two fastest levels have no fixed
    // order between them).
    EXPECT_EQ(archives[0], archives[1]);
    EXPECT_NE(archives[0], archives[2]);
    EXPECT_NE(archives[3], archives[4]);
    EXPECT_LE(archives[2].size(), archives[1].size());
    EXPECT_LT(archives[1].size(), archives[3].size());
    EXPECT_LT(archives[1].size(), archives[4].size());

    // Replacing the member of an archive Info-ZIP packed at its maximal level.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("update with '") + c.Option + "'");
        Put("LEVELS.WAD", data, Old);
        fs::remove(Path("INFO.ZIP"));
        InfoZip("INFO.ZIP", {"LEVELS.WAD"});
        ASSERT_EQ(MemberLine("INFO.ZIP", "LEVELS.WAD")[5], "defX");
        Put("LEVELS.WAD", data + "changed", Newer);
        std::vector<std::string> args = {"-u"};
        if (c.Option[0]) args.push_back(c.Option);
        args.insert(args.end(), {"INFO.ZIP", "LEVELS.WAD"});
        ToolResult r = RunTool(Dir, "twzip", args);
        ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
        EXPECT_EQ(MemberLine("INFO.ZIP", "LEVELS.WAD")[5], c.Method);
        EXPECT_EQ(RunIn(Dir, "unzip -tq INFO.ZIP").Status, 0);
    }
}

// A member that -u replaces in an Info-ZIP archive carries the new file's time for every tool:
// the old extended timestamp goes with the old member; the members left alone keep theirs.
TEST_F(ZipInfoTest, UpdatedMembersShowTheirNewTime) {
    Put("DOOMSAV1.DSG", "old slot 1", Old);
    Put("DOOMSAV2.DSG", "slot 2", Old);
    InfoZip("tw.dat/scythe.sav", {"DOOMSAV1.DSG", "DOOMSAV2.DSG"});
    ASSERT_EQ(MemberLine("tw.dat/scythe.sav", "DOOMSAV1.DSG")[6], "20200203.040506");
    Put("DOOMSAV1.DSG", "new slot 1", Newer);
    ToolResult r = RunTool(Dir, "twzip", {"-ex", "-u", "tw.dat/scythe.sav", "DOOMSAV?.DSG"});
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_EQ(MemberLine("tw.dat/scythe.sav", "DOOMSAV1.DSG")[6], "20220708.091012");
    EXPECT_EQ(MemberLine("tw.dat/scythe.sav", "DOOMSAV2.DSG")[6], "20200203.040506");
    // Info-ZIP's unzip restores the new time too.
    fs::create_directories(Path("out"));
    r = RunIn(Path("out"), "unzip -q ../tw.dat/scythe.sav");
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_EQ(ReadHostFile(Path("out/DOOMSAV1.DSG")), "new slot 1");
    EXPECT_EQ(GetFileTime(Path("out/DOOMSAV1.DSG")), Newer);
    EXPECT_EQ(GetFileTime(Path("out/DOOMSAV2.DSG")), Old);
}

// Missing archives and files: one line on standard error, a non-zero status, nothing made.
TEST_F(ArchiveToolsTest, ReportsMissingArchivesAndFiles) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"twunzip", {"tw.dat/none.sav"}},
        {"twunzip", {"-o", "NOWHERE.ZIP", "A.WAD"}},
        {"twzip", {"-d", "tw.dat/none.sav", "DOOMSAV1.DSG"}},
        {"twzip", {"-ex", "-u", "tw.dat/none.sav", "DOOMSAV?.DSG"}},
        {"twzip", {"-ex", "-mu", "wads/NEW.ZIP", "wads/NEW.WAD"}},
        {"twzip", {"-ex", "-u", "tw.dat/none.sav"}},
        {"twzip", {"-q", "tw.dat/none.sav", "A.WAD"}},
    };
    for (const Case& c : cases) {
        ToolResult r = RunTool(Dir, c.tool, c.args);
        std::string what = std::string(c.tool) + " " + c.args[0];
        EXPECT_NE(r.Status, 0) << what;
        // One line on standard output, where "> NUL" silences it; nothing on standard error.
        EXPECT_FALSE(r.Out.empty()) << what;
        EXPECT_EQ(r.Out.find('\n'), r.Out.size() - 1) << what << ": " << r.Out;
        EXPECT_EQ(r.Err, "") << what;
        EXPECT_EQ(ListDir(Dir), (Names{"tw.dat"})) << what;
        EXPECT_TRUE(ListDir(Path("tw.dat")).empty()) << what;
    }
}

// Truncated or damaged archives: nothing extracted, no archive rewritten.
TEST_F(ArchiveToolsTest, RefusesDamagedArchives) {
    Put("BIG.WAD", std::string(20000, 'x') + "end", Old);
    Put("SMALL.TXT", "small", Old);
    InfoZip("good.zip", {"BIG.WAD", "SMALL.TXT"});
    fs::remove(Path("BIG.WAD"));
    fs::remove(Path("SMALL.TXT"));
    std::string good = ReadHostFile(Path("good.zip"));

    WriteHostFile(Path("cut.zip"), good.substr(0, good.size() / 2));
    ToolResult r = RunTool(Dir, "twunzip", {"-o", "cut.zip"});
    EXPECT_NE(r.Status, 0);
    EXPECT_FALSE(r.Out.empty());
    r = RunTool(Dir, "twzip", {"-ex", "-u", "cut.zip", "good.zip"});
    EXPECT_NE(r.Status, 0);
    EXPECT_EQ(ReadHostFile(Path("cut.zip")), good.substr(0, good.size() / 2));

    // A member whose data was changed fails its check; the file it would replace stays.
    std::string bad = good;
    size_t data = 30 + static_cast<unsigned char>(good[26]) + static_cast<unsigned char>(good[28]);
    bad[data + 4] = static_cast<char>(bad[data + 4] ^ 0x55);
    WriteHostFile(Path("bad.zip"), bad);
    Put("big.wad", "precious", Old);
    r = RunTool(Dir, "twunzip", {"-o", "bad.zip", "BIG.WAD"});
    EXPECT_NE(r.Status, 0);
    EXPECT_FALSE(r.Out.empty());
    EXPECT_TRUE(ReadHostFile(Path("big.wad")) == "precious");
    EXPECT_EQ(ListDir(Dir), (Names{"bad.zip", "big.wad", "cut.zip", "good.zip", "tw.dat"}));
}

// The archive twzip changes: through a link the file it names is rewritten and the link stays;
// a FIFO or a device in the archive's place is refused by both tools and stays as it was.
TEST_F(ArchiveToolsTest, ChangesOnlyRegularArchiveFiles) {
    Put("A.TXT", "first", Old);
    Put("B.TXT", "second", Old);
    InfoZip("real.zip", {"A.TXT"});
    fs::create_symlink("real.zip", Path("link.zip"));
    ToolResult r = RunTool(Dir, "twzip", {"-a", "LINK.ZIP", "B.TXT"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_TRUE(fs::is_symlink(Path("link.zip")));
    EXPECT_EQ(MemberNames("real.zip"), (Names{"A.TXT", "B.TXT"}));
    r = RunTool(Dir, "twzip", {"-d", "LINK.ZIP", "A.TXT"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_TRUE(fs::is_symlink(Path("link.zip")));
    EXPECT_EQ(MemberNames("real.zip"), (Names{"B.TXT"}));

    const struct {
        const char* What;
        SpecialFileKind Kind;
    } cases[] = {{"FIFO", FifoFile}, {"null device", NullDevice}, {"full device", FullDevice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(MakeSpecialFile(Path("dev.zip"), c.Kind));
        for (const char* option : {"-a", "-d"}) {
            r = RunTool(Dir, "twzip", {option, "DEV.ZIP", "A.TXT"});
            EXPECT_NE(r.Status, 0);
            EXPECT_NE(r.Out.find("not a regular file"), std::string::npos) << r.Out;
            EXPECT_TRUE(IsSpecialFile(Path("dev.zip"), c.Kind));
        }
        // Nor is it read as an archive: refused at once, a FIFO without waiting for a writer.
        r = RunTool(Dir, "twunzip", {"-o", "DEV.ZIP"});
        EXPECT_NE(r.Status, 0);
        EXPECT_TRUE(IsSpecialFile(Path("dev.zip"), c.Kind));
        fs::remove(Path("dev.zip"));
    }
    EXPECT_EQ(ListDir(Dir), (Names{"A.TXT", "B.TXT", "link.zip", "real.zip", "tw.dat"}));
}

// Members that name other places are skipped; no file is ever written outside the current
// directory, also not through a link that stands where a member goes.
TEST_F(ArchiveToolsTest, NeverWritesOutsideTheCurrentDirectory) {
    std::string outsideAbs = "/tw-twunzip-test-" + fs::path(Root).filename().string();
    std::vector<CraftMember> members = {
        {"../evil.txt", "up"},          {outsideAbs, "root"},     {"sub/../../evil2.txt", "up2"},
        {"..\\evil3.txt", "up3"},       {"C:evil4.txt", "drive"}, {"keep/GOOD.TXT", "good"},
        {"LINKED.TXT", "through link"},
    };
    WriteStoredZip(Path("evil.zip"), members);
    WriteHostFile(Root + "/target.txt", "outside");
    fs::create_symlink(Root + "/target.txt", Path("linked.txt"));

    ToolResult r = RunTool(Dir, "twunzip", {"-o", "evil.zip"});
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Out.find("../evil.txt"), std::string::npos);
    EXPECT_FALSE(HostFileExists(outsideAbs));
    if (HostFileExists(outsideAbs)) fs::remove(outsideAbs);
    EXPECT_EQ(ListDir(Root), (Names{"game", "target.txt"}));
    EXPECT_EQ(ReadHostFile(Root + "/target.txt"), "outside");
    EXPECT_EQ(ListDir(Dir), (Names{"evil.zip", "good.txt", "linked.txt", "tw.dat"}));
    EXPECT_EQ(ReadHostFile(Path("good.txt")), "good");
    EXPECT_FALSE(fs::is_symlink(Path("linked.txt")));
    EXPECT_EQ(ReadHostFile(Path("linked.txt")), "through link");
}

} // namespace
