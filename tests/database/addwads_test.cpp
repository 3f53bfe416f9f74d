// Adding new WADs from the WAD path: questions, packing, unpacking, new records and limits.
#include "database/addwads.h"
#include "mainscreen/mainkeys.h"
#include "platform/doserror.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "database/dbcommandtest.h"
#include "support/archivefixture.h"
#include "support/hosthelpers.h"
#include "support/wadfixture.h"
#include "ui/textwindow.h"

namespace {

namespace fs = std::filesystem;

constexpr uint8_t ScanIns = 82;

class AddWadsTest : public DbCommandTest {
  protected:
    void SetUp() override {
        DbCommandTest::SetUp();
        if (!HaveInfoZip()) GTEST_SKIP() << "Info-ZIP zip and unzip are needed";
        Config.WADPath = "C:\\WADS\\";
        Config.SortFields = "GF ";
        ASSERT_EQ(DosMakeDir("WADS"), DosOk);
    }

    // A WAD replacing the level of marker, with a player 1 and a deathmatch start and a
    // 3000-byte lump, so that its size is 3 KB.
    static std::string LevelWad(const std::string& marker) {
        return BuildWad({{marker, ""},
                         {"THINGS", ThingBytes(0, 0, 0, 1, 7) + ThingBytes(64, 0, 0, 11, 7)},
                         {"PADDING", std::string(3000, 'p')}});
    }
    // A WAD of two levels with co-operative starts only.
    static std::string TwoLevelWad() {
        return BuildWad({{"E2M2", ""},
                         {"THINGS", ThingBytes(0, 0, 0, 2, 7)},
                         {"E2M3", ""},
                         {"THINGS", ThingBytes(0, 0, 0, 3, 7)}});
    }
    // Makes a ZIP archive (host path relative to the game directory) with Info-ZIP.
    void MakeZip(const std::string& archive,
                 const std::map<std::string, std::string>& members) const {
        MakeInfoZip(Host(archive), members);
    }
    // Upper-cased member names of an archive, sorted; empty when it cannot be listed.
    std::vector<std::string> ZipMembers(const std::string& archive) const {
        return InfoZipMemberNames(Host(archive));
    }
    // The bytes of one member of an archive.
    std::string ZipMember(const std::string& archive, const std::string& member) const {
        return InfoZipMemberBytes(Host(archive), member);
    }
    // True when the host file exists under its lower-case or upper-case name.
    bool HostExistsAnyCase(const std::string& lower) const {
        std::string upper = lower;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return HostFileExists(Host(lower)) || HostFileExists(Host(upper));
    }
    // Host names in the game directory itself (files only).
    std::vector<std::string> GameDirFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(GameDir))
            if (e.is_regular_file()) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Appends a script: '~' is a one-second pause (so that the next answer is not a key
    // pressed while scanning), '^' an extended key (Up), every other character a key byte.
    // It starts with a pause: keys typed before the scan starts are discarded.
    static void Script(const std::string& keys) {
        ScriptPause(1);
        for (char c : keys) {
            if (c == '~')
                ScriptPause(1);
            else if (c == '^')
                ScriptExtended(Up);
            else
                ScriptKey(static_cast<uint8_t>(c));
        }
    }

    ScopedEnv NoComspec{"COMSPEC", nullptr}; // our own interpreter, in-process
};

// A loose WAD and its text become one archive beside them; the record is read from the WAD.
TEST_F(AddWadsTest, LooseWadWithTextIsPackedAndRecorded) {
    Config.NewGroup = 7;
    std::string wad = LevelWad("E1M4");
    WriteHostFile(Host("wads/alpha.wad"), wad);
    WriteHostFile(Host("wads/alpha.txt"), "About Alpha\r\n");
    Script("Y");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);

    // Pass 2 sees the new ALPHA.ZIP and skips it: no second question was asked.
    EXPECT_EQ(ZipMembers("wads/alpha.zip"), (std::vector<std::string>{"ALPHA.TXT", "ALPHA.WAD"}));
    EXPECT_EQ(ZipMember("wads/alpha.zip", "ALPHA.WAD"), wad);
    EXPECT_FALSE(HostFileExists(Host("wads/alpha.wad")));
    EXPECT_FALSE(HostFileExists(Host("wads/alpha.txt")));

    ASSERT_EQ(FileNames(), (std::vector<std::string>{"DOOM", "ALPHA"}));
    WadRecord r = FileRecord("ALPHA");
    EXPECT_EQ(r.Path.Get(), "");
    EXPECT_EQ(FlagChars(r), "S-DT");
    EXPECT_EQ(r.Flags.Length, 3);
    EXPECT_EQ(r.EpisodeMission.Get(), "E1M4");
    EXPECT_EQ(r.Size, wad.size() / 1024);
    EXPECT_EQ(r.Size, 3);
    EXPECT_EQ(r.Group, 7);
    EXPECT_EQ(r.Description.Get(), ""); // a text without a Title line gives no title
    EXPECT_EQ(r.Rating, 0.0);
    EXPECT_EQ(r.TimesPlayed, 0);
    EXPECT_EQ(r.LastPlay, 0);
    EXPECT_EQ(r.Tagged, 0);
    EXPECT_EQ(r.Deleted, 0);
}

// A loose WAD's DEHACKED patches are packed into its new archive with it and its text.
TEST_F(AddWadsTest, LooseWadsPatchIsPackedWithIt) {
    WriteHostFile(Host("wads/solo.wad"), LevelWad("E1M1"));
    WriteHostFile(Host("wads/solo.deh"), "Patch File for DeHackEd");
    WriteHostFile(Host("wads/solo.bex"), "BEX");
    WriteHostFile(Host("wads/solo.txt"), "Title : Solo\r\n");
    Script("Y");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ZipMembers("wads/solo.zip"),
              (std::vector<std::string>{"SOLO.BEX", "SOLO.DEH", "SOLO.TXT", "SOLO.WAD"}));
    for (const char* moved : {"wads/solo.wad", "wads/solo.deh", "wads/solo.bex", "wads/solo.txt"})
        EXPECT_FALSE(HostFileExists(Host(moved))) << moved;
    EXPECT_EQ(FileRecord("SOLO").Description.Get(), "Solo");
}

// An archive in a subdirectory is unpacked into the game directory, read, and cleaned away.
TEST_F(AddWadsTest, ArchiveInSubdirectoryIsReadAndCleanedUp) {
    MakeZip("wads/sub/bravo.zip", {{"BRAVO.WAD", TwoLevelWad()}});
    std::string before = ReadHostFile(Host("wads/sub/bravo.zip"));
    Script("\r");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);

    WadRecord r = FileRecord("BRAVO");
    EXPECT_EQ(r.FileName.Get(), "BRAVO");
    EXPECT_EQ(r.Path.Get(), "SUB");
    EXPECT_EQ(FlagChars(r), "-C--");
    EXPECT_EQ(r.EpisodeMission.Get(), "MULT");
    EXPECT_EQ(r.Size, 0);
    // The archive stays as it was; nothing unpacked is left in the game directory.
    EXPECT_EQ(ReadHostFile(Host("wads/sub/bravo.zip")), before);
    EXPECT_FALSE(HostFileExists(Host("bravo.wad")));
    EXPECT_FALSE(HostFileExists(Host("bravo.txt")));
}

// The text flag of an archive comes from the text file unpacked with its WAD.
TEST_F(AddWadsTest, ArchiveWithTextSetsTextFlag) {
    MakeZip("wads/echo.zip", {{"ECHO.WAD", LevelWad("E3M9")}, {"ECHO.TXT", "text"}});
    Script("Y");
    ASSERT_NO_THROW(AddNewWads());
    WadRecord r = FileRecord("ECHO");
    EXPECT_EQ(FlagChars(r), "S-DT");
    EXPECT_EQ(r.EpisodeMission.Get(), "E3M9");
    EXPECT_EQ(r.Path.Get(), "");
    EXPECT_FALSE(HostFileExists(Host("echo.wad")));
    EXPECT_FALSE(HostFileExists(Host("echo.txt")));
}

// Names already in the table and DOOM are never asked for; the result is "No New WADs Found".
TEST_F(AddWadsTest, KnownNamesAreNeverAsked) {
    Store({Wad("CHARLIE"), Wad("DELTA")});
    WriteHostFile(Host("wads/charlie.wad"), LevelWad("E1M1"));
    WriteHostFile(Host("wads/doom.wad"), LevelWad("E1M2"));
    MakeZip("wads/sub/delta.zip", {{"DELTA.WAD", LevelWad("E1M3")}});
    MakeZip("wads/doom.zip", {{"DOOM.WAD", LevelWad("E1M4")}});
    RemoveDatabase();
    // The script ends in the key wait of the message: it is still on the screen.
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("No New WADs Found"));
    EXPECT_FALSE(ScreenShows("Add WAD"));
    // Nothing was packed, unpacked or saved.
    EXPECT_TRUE(HostFileExists(Host("wads/charlie.wad")));
    EXPECT_FALSE(HostFileExists(Host("wads/charlie.zip")));
    EXPECT_FALSE(HostFileExists(Host("delta.wad")));
    EXPECT_FALSE(DatabaseWritten());
}

// In DOOM II mode DOOM.WAD is skipped as well as the game's own DOOM2; levels are maps.
TEST_F(AddWadsTest, DoomTwoModeSkipsBothMainWads) {
    ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
    SetUpMode(2);
    SetConfigDefaults();
    Config.WADPath = "C:\\WADS\\";
    WriteHostFile(Host("wads/doom.wad"), LevelWad("MAP01"));
    MakeZip("wads/doom2.zip", {{"DOOM2.WAD", LevelWad("MAP02")}});
    WriteHostFile(Host("wads/november.wad"), LevelWad("MAP07"));
    Script("A");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM2", "NOVEMBER"}));
    EXPECT_EQ(WadTable[2].EpisodeMission.Get(), "L07 ");
    EXPECT_TRUE(HostFileExists(Host("wads/doom.wad")));
    EXPECT_TRUE(HostFileExists(Host("tw2.dat/waddata.tw2")));
}

// Both IWADs in one game directory that is also the WAD path: neither mode offers either one,
// so neither is packed away (DOOM II mode would no longer start without its DOOM2.WAD).
TEST_F(AddWadsTest, NeitherModeOffersEitherIwad) {
    ASSERT_EQ(DosMakeDir("TW2.DAT"), DosOk);
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SetUpMode(mode);
        SetConfigDefaults();
        Config.WADPath = "C:\\";
        WriteHostFile(Host("DOOM.WAD"), LevelWad("E1M1"));
        WriteHostFile(Host("DOOM2.WAD"), LevelWad("MAP01"));
        EXPECT_THROW(AddNewWads(), KeyScriptEnded);
        EXPECT_TRUE(ScreenShows("No New WADs Found"));
        EXPECT_FALSE(ScreenShows("Add WAD"));
        EXPECT_EQ(ReadHostFile(Host("DOOM.WAD")), LevelWad("E1M1"));
        EXPECT_EQ(ReadHostFile(Host("DOOM2.WAD")), LevelWad("MAP01"));
        EXPECT_FALSE(HostExistsAnyCase("doom.zip"));
        EXPECT_FALSE(HostExistsAnyCase("doom2.zip"));
    }
}

// With a key for the message the screen comes back as it was.
TEST_F(AddWadsTest, NothingNewRestoresTheScreen) {
    GotoXY(1, 13);
    WriteText("under the boxes");
    Script("x");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_TRUE(ScreenShows("under the boxes"));
    EXPECT_FALSE(ScreenShows("No New WADs Found"));
    EXPECT_EQ(CountWads(), 1);
}

// The question names the file with its directory, in the Add WAD window.
TEST_F(AddWadsTest, QuestionShowsDirectoryAndFile) {
    fs::create_directories(Host("wads/sub"));
    WriteHostFile(Host("wads/sub/foxtrot.wad"), LevelWad("E1M1"));
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("Add C:\\WADS\\SUB\\FOXTROT.WAD?"), std::string::npos);
    EXPECT_NE(ScreenRowText(12).find("Add WAD"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("[Y], N, A, Q"), std::string::npos);
    EXPECT_EQ(ScreenChar(5, 12), 0xDA); // single-line frame from column 5
    EXPECT_EQ(ScreenAttr(6, 13), 0x2A); // light green on green
}

struct AnswerCase {
    const char* Name;
    const char* Keys;
    std::vector<std::string> Added; // in table order after sorting (group 1, then name)
    bool Saved;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.Name;
}

// The files are asked for in the order ALPHA.WAD, BRAVO.WAD (pass 1), CHARLIE.ZIP (pass 2).
const AnswerCase AnswerCases[] = {
    {"AllAtFirst", "A", {"ALPHA", "BRAVO", "CHARLIE"}, true},
    {"AllLater", "N~a", {"BRAVO", "CHARLIE"}, true},
    {"QuitAtFirst", "Q", {}, false},
    {"EscAtFirst", "\x1B", {}, false},
    {"OneByOne", "N~Y~n", {"BRAVO"}, true},
    {"EnterThenQuit", "\r~q", {"ALPHA"}, true},
    {"EveryYes", "y~\r~Y", {"ALPHA", "BRAVO", "CHARLIE"}, true},
    {"OtherKeysIgnored", "^7 N~Z^Y~N", {"BRAVO"}, true},
    // A key typed while the scan goes on stops it; the key is discarded.
    {"KeyWhileScanning", "YN", {"ALPHA"}, true},
};

class Answers : public AddWadsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, DecideWhatIsAdded) {
    const AnswerCase& c = GetParam();
    WriteHostFile(Host("wads/alpha.wad"), LevelWad("E1M1"));
    WriteHostFile(Host("wads/bravo.wad"), LevelWad("E1M2"));
    MakeZip("wads/charlie.zip", {{"CHARLIE.WAD", LevelWad("E1M3")}});
    Script(c.Keys);
    // No message waits for a key at the end: an unexpected wait would end the script.
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    std::vector<std::string> expected{"DOOM"};
    expected.insert(expected.end(), c.Added.begin(), c.Added.end());
    EXPECT_EQ(TableNames(), expected);
    EXPECT_EQ(DatabaseWritten(), c.Saved);
    if (c.Saved) {
        EXPECT_EQ(FileNames(), expected);
    }
    for (const char* name : {"ALPHA", "BRAVO"}) {
        bool added = std::find(c.Added.begin(), c.Added.end(), name) != c.Added.end();
        std::string lower = name;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
        EXPECT_EQ(HostFileExists(Host("wads/" + lower + ".zip")), added) << name;
        EXPECT_EQ(HostFileExists(Host("wads/" + lower + ".wad")), !added) << name;
    }
    EXPECT_TRUE(HostFileExists(Host("wads/charlie.zip")));
    EXPECT_FALSE(HostFileExists(Host("charlie.wad")));
}

INSTANTIATE_TEST_SUITE_P(Cases, Answers, ::testing::ValuesIn(AnswerCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Host names that are no DOS 8.3 names, or that carry '%' or a leading '-', are never seen.
// Host names that are no DOS names (long, with blanks, '%', a leading '-') are added under
// their aliases and stay loose whatever ZipNewWads says (an archive would lose the name);
// archive members follow the same rule.
TEST_F(AddWadsTest, LongAndHostileNamesAreAddedUnderAliasesAndStayLoose) {
    const char* hostile[] = {"my wad.wad", "x;y.wad", "sigil_v1_21.wad", "%1.wad", "-x.wad"};
    for (const char* name : hostile)
        WriteHostFile(Host(std::string("wads/") + name), LevelWad("E1M1"));
    WriteHostFile(Host("wads/GOOD.WAD"), LevelWad("E2M1"));
    MakeZip("wads/-y.zip", {{"Y.WAD", LevelWad("E1M1")}});
    MakeZip("wads/%2.zip", {{"%2.WAD", LevelWad("E1M1")}});
    Script("A~x"); // -y.zip holds no WAD of its alias base: its box waits
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"DOOM", "16TDV", "26F2U", "GOOD", "MYWAKSV3",
                                                     "SIGIEN7F", "X618G", "XYMVAV"}));
    EXPECT_EQ(FileRecord("GOOD").EpisodeMission.Get(), "E2M1");
    EXPECT_EQ(FileRecord("MYWAKSV3").EpisodeMission.Get(), "E1M1");
    EXPECT_EQ(FileRecord("26F2U").EpisodeMission.Get(), "E1M1");
    EXPECT_TRUE(HostExistsAnyCase("wads/good.zip"));
    EXPECT_FALSE(HostExistsAnyCase("wads/good.wad"));
    for (const char* name : hostile)
        EXPECT_TRUE(HostFileExists(Host(std::string("wads/") + name))) << name;
    for (const char* alias : {"wads/mywaksv3.zip", "wads/16tdv.zip", "wads/x618g.zip"})
        EXPECT_FALSE(HostExistsAnyCase(alias)) << alias;
    EXPECT_EQ(ZipMembers("wads/-y.zip"), (std::vector<std::string>{"Y.WAD"}));
    EXPECT_FALSE(HostFileExists(Host("y.wad")));
    EXPECT_FALSE(HostFileExists(Host("%2.wad")));
}

// Damaged archives and odd WAD files give messages or "NONE"/"---" entries; the scan goes on.
TEST_F(AddWadsTest, DamagedInputsDoNotStopTheScan) {
    std::string noise;
    uint32_t x = 12345;
    for (int k = 0; k < 5000; k++) {
        x = x * 1103515245u + 12345u;
        noise += static_cast<char>(x >> 24);
    }
    // Lump count and directory offset far beyond the end of the file.
    std::string huge = "PWAD" + LE32Bytes(0x7FFFFFFF) + LE32Bytes(0x7FFFFF00) + noise;
    WriteHostFile(Host("wads/empty.wad"), "");
    WriteHostFile(Host("wads/noise.wad"), noise);
    WriteHostFile(Host("wads/huge.wad"), huge);
    WriteHostFile(Host("wads/short.wad"), "PWAD\x01");
    MakeZip("wads/other.zip", {{"SOMETHIN.WAD", LevelWad("E1M1")}, {"OTHER.TXT", "text"}});
    WriteHostFile(Host("wads/broken.zip"), "PK\x03\x04" + noise);
    WriteHostFile(Host("wads/zero.zip"), "");
    MakeZip("wads/later.zip", {{"LATER.WAD", LevelWad("E1M5")}});
    // The three archives without their WAD (broken, other, zero) each explain themselves.
    Script("A~x~x~x");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);

    EXPECT_EQ(FileNames(),
              (std::vector<std::string>{"DOOM", "EMPTY", "HUGE", "LATER", "NOISE", "SHORT"}));
    for (const char* name : {"EMPTY", "HUGE", "SHORT"}) {
        WadRecord r = FileRecord(name);
        EXPECT_EQ(FlagChars(r), "----") << name;
        EXPECT_EQ(r.EpisodeMission.Get(), "NONE") << name;
    }
    EXPECT_EQ(FileRecord("NOISE").Size, 4);
    EXPECT_EQ(FileRecord("LATER").EpisodeMission.Get(), "E1M5");
    // The archives that held no WAD of their name stay; nothing unpacked is left behind.
    EXPECT_TRUE(HostFileExists(Host("wads/other.zip")));
    EXPECT_TRUE(HostFileExists(Host("wads/broken.zip")));
    for (std::string name : GameDirFiles()) {
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        bool unpacked = name.size() > 4 && (name.ends_with(".wad") || name.ends_with(".txt"));
        EXPECT_TRUE(!unpacked || name == "doom.wad") << name;
    }
}

// An archive holding no WAD of its own name (another name, two WADs) is explained in a box
// that waits, is not added, and is offered again by the next Ins, which adds it once mended.
TEST_F(AddWadsTest, ArchiveWithoutItsOwnWadIsExplainedAndOfferedAgain) {
    MakeZip("wads/bundle.zip", {{"DEHMAP.WAD", LevelWad("E1M1")}, {"BUNDLE.TXT", "Title: X"}});
    MakeZip("wads/multi.zip", {{"ONE.WAD", LevelWad("E1M1")}, {"TWO.WAD", LevelWad("E1M2")}});
    for (const char* archive : {"BUNDLE", "MULTI"}) {
        SCOPED_TRACE(archive);
        // The first run stops at the box of the archive asked for (answered N for the other).
        Script(std::string(archive) == "BUNDLE" ? "Y" : "N~Y");
        EXPECT_THROW(AddNewWads(), KeyScriptEnded);
        EXPECT_TRUE(ScreenShows(std::string(archive) + ".ZIP Holds No " + archive + ".WAD"));
        EXPECT_TRUE(ScreenShows("It Was Not Added"));
    }
    // Both boxes answered: nothing added, nothing left unpacked, and no "No New WADs Found".
    Script("A~x~x");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(CountWads(), 1);
    EXPECT_FALSE(ScreenShows("No New WADs Found"));
    for (const char* left : {"dehmap.wad", "bundle.txt", "one.wad", "DEHMAP.WAD", "BUNDLE.TXT"})
        EXPECT_FALSE(HostFileExists(Host(left))) << left;
    // Mended, the archive is offered again (the question shows) and added.
    MakeZip("wads/bundle.zip", {{"BUNDLE.WAD", LevelWad("E1M1")}});
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("Add C:\\WADS\\BUNDLE.ZIP?"));
    Script("Y~N");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "BUNDLE"}));
}

// With ZipNewWads 0 a loose WAD is added where it lies: no archive, its files untouched, the
// record's Path its directory; archives are added as before.
TEST_F(AddWadsTest, ZipNewWadsOffAddsLooseWadsAsTheyLie) {
    Config.ZipNewWads = 0;
    std::string wad = LevelWad("E1M4");
    WriteHostFile(Host("wads/sub/keep.wad"), wad);
    WriteHostFile(Host("wads/sub/keep.txt"), "Title      : Keep Me Loose\r\n");
    MakeZip("wads/solo.zip", {{"SOLO.WAD", LevelWad("E1M2")}});
    Script("A");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"DOOM", "KEEP", "SOLO"}));
    WadRecord r = FileRecord("KEEP");
    EXPECT_EQ(r.Path.Get(), "SUB");
    EXPECT_EQ(FlagChars(r), "S-DT");
    EXPECT_EQ(r.EpisodeMission.Get(), "E1M4");
    EXPECT_EQ(r.Description.Get(), "Keep Me Loose");
    EXPECT_EQ(ReadHostFile(Host("wads/sub/keep.wad")), wad);
    EXPECT_TRUE(HostFileExists(Host("wads/sub/keep.txt")));
    EXPECT_FALSE(HostExistsAnyCase("wads/sub/keep.zip"));
    // Offered no more: its name is in the table.
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("No New WADs Found"));
}

// A new entry's title comes from its text file's Title line, loose or in the archive.
TEST_F(AddWadsTest, TitleLineOfTheTextFileFillsTheDescription) {
    WriteHostFile(Host("wads/hangar.wad"), LevelWad("E1M1"));
    WriteHostFile(Host("wads/hangar.txt"), "====\r\nTitle                   : Hangar Deluxe\r\n"
                                           "Title : not this one\r\n");
    MakeZip("wads/sub/solo.zip",
            {{"SOLO.WAD", LevelWad("E1M2")},
             {"SOLO.TXT", "Title:A Title Far Longer Than The Thirty Characters\n"}});
    Script("A");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(FileRecord("HANGAR").Description.Get(), "Hangar Deluxe");
    EXPECT_EQ(FileRecord("SOLO").Description.Get(), "A Title Far Longer Than The Th");
}

// A WAD path that does not exist is named in its box, not reported as "No New WADs Found".
TEST_F(AddWadsTest, MissingWadPathIsNamed) {
    Config.WADPath = "C:\\NOWHERE\\";
    Script("");
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("WAD Path C:\\NOWHERE\\ Not Found"));
    EXPECT_FALSE(ScreenShows("No New WADs Found"));
    EXPECT_FALSE(ScreenShows("Checking For New WADs"));
}

// A WAD or text of the archive's name already in the game directory is neither overwritten
// nor deleted; the archive is not added.
TEST_F(AddWadsTest, GameDirectoryFilesAreNotOverwritten) {
    WriteHostFile(Host("golf.txt"), "the user's own notes");
    WriteHostFile(Host("hotel.wad"), "the user's own wad");
    MakeZip("wads/golf.zip", {{"GOLF.WAD", LevelWad("E1M1")}, {"GOLF.TXT", "archived text"}});
    MakeZip("wads/hotel.zip", {{"HOTEL.WAD", LevelWad("E1M2")}});
    MakeZip("wads/india.zip", {{"INDIA.WAD", LevelWad("E1M3")}});
    Script("A");
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("GOLF.TXT Already Exists"));
    EXPECT_TRUE(ScreenShows("In The Game Directory"));
    // The next run: both messages answered, INDIA added.
    Script("A~x~x");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"DOOM", "INDIA"}));
    EXPECT_EQ(ReadHostFile(Host("golf.txt")), "the user's own notes");
    EXPECT_EQ(ReadHostFile(Host("hotel.wad")), "the user's own wad");
    EXPECT_FALSE(HostFileExists(Host("golf.wad")));
    EXPECT_FALSE(HostFileExists(Host("india.wad")));
}

// A loose WAD whose pack made no archive (a PKZIP command line naming no program, or one
// that does nothing) stays where it was and is not added, so that the next Ins offers it
// again; a status box says so, and an archive found in the same run is still added.
TEST_F(AddWadsTest, LooseWadWhosePackFailedIsKeptAndNotAdded) {
    struct Case {
        const char* What;
        const char* Pkzip;
        bool WithArchive;
    };
    const Case cases[] = {
        {"wrong program name", "PKZIPX.EXE", true},
        {"a command that packs nothing", "REM", true},
        {"the only new WAD", "PKZIPX.EXE", false},
    };
    std::string wad = LevelWad("E1M4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Config.PkzipCmdLine = c.Pkzip;
        ClearSlot(2);
        RemoveDatabase();
        fs::remove(Host("wads/charlie.zip"));
        WriteHostFile(Host("wads/alpha.wad"), wad);
        WriteHostFile(Host("wads/alpha.txt"), "About Alpha\r\n");
        if (c.WithArchive) MakeZip("wads/charlie.zip", {{"CHARLIE.WAD", LevelWad("E1M3")}});
        ClearScreen();
        // The box waits for the x; with nothing added no further message waits.
        Script("A~x");
        ASSERT_NO_THROW(AddNewWads());
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(ReadHostFile(Host("wads/alpha.wad")), wad);
        EXPECT_EQ(ReadHostFile(Host("wads/alpha.txt")), "About Alpha\r\n");
        EXPECT_FALSE(HostExistsAnyCase("wads/alpha.zip"));
        std::vector<std::string> expected{"DOOM"};
        if (c.WithArchive) expected.push_back("CHARLIE");
        EXPECT_EQ(TableNames(), expected);
        EXPECT_EQ(DatabaseWritten(), c.WithArchive);
        if (c.WithArchive) {
            EXPECT_EQ(FileNames(), expected);
        }
    }
    // Once PKZIP is named right, the next Ins offers the WAD again and packs it.
    Config.PkzipCmdLine = "PKZIP.EXE";
    Script("A");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "ALPHA"}));
    EXPECT_EQ(ZipMember("wads/alpha.zip", "ALPHA.WAD"), wad);
    EXPECT_FALSE(HostFileExists(Host("wads/alpha.wad")));
}

// The failure's box names the WAD and waits for a key.
TEST_F(AddWadsTest, FailedPackShowsItsBox) {
    Config.PkzipCmdLine = "PKZIPX.EXE";
    WriteHostFile(Host("wads/alpha.wad"), LevelWad("E1M4"));
    Script("Y");
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("ALPHA.WAD Could Not Be ZIPed"));
    EXPECT_TRUE(ScreenShows("It Was Kept And Not Added"));
    EXPECT_FALSE(ScreenShows("No New WADs Found"));
}

// The directory list: the WAD path, then its subdirectories in name order, at most 100.
TEST_F(AddWadsTest, DirectoryListHoldsWadPathAndSubdirectories) {
    for (const char* dir : {"sub", "abcdefgh", "a.b", "x.wad", "abcdefgh.xyz", "long name"})
        fs::create_directories(Host(std::string("wads/") + dir));
    fs::create_directories(Host("wads/sub/deeper"));
    WriteHostFile(Host("wads/plain.zip"), "");
    EXPECT_EQ(ListWadDirectories(), (std::vector<std::string>{"", "A.B\\", "ABCDEFGH\\",
                                                              "LONGPYW2\\", "SUB\\", "X.WAD\\"}));
}

TEST_F(AddWadsTest, DirectoryListStopsAtOneHundred) {
    for (int k = 0; k < 105; k++) fs::create_directories(Host("wads/d" + std::to_string(1000 + k)));
    std::vector<std::string> dirs = ListWadDirectories();
    ASSERT_EQ(dirs.size(), 101u);
    EXPECT_EQ(dirs[1], "D1000\\");
    EXPECT_EQ(dirs[100], "D1099\\");
}

// Subdirectories are searched one level deep only; a directory named like a WAD is no WAD.
TEST_F(AddWadsTest, OnlyImmediateSubdirectoriesAreSearched) {
    fs::create_directories(Host("wads/x.wad"));
    WriteHostFile(Host("wads/sub/deeper/juliet.wad"), LevelWad("E1M1"));
    WriteHostFile(Host("wads/sub/kilo.wad"), LevelWad("E1M2"));
    Script("A");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"DOOM", "KILO"}));
    EXPECT_EQ(FileRecord("KILO").Path.Get(), "SUB");
    EXPECT_TRUE(HostFileExists(Host("wads/sub/kilo.zip")));
    EXPECT_TRUE(HostFileExists(Host("wads/sub/deeper/juliet.wad")));
}

// A WAD from a Freedoom level: the record carries the level's real play modes.
TEST_F(AddWadsTest, FreedoomLevelGivesItsPlayModes) {
    if (!HostFileExists(Freedoom1Wad)) GTEST_SKIP() << "Freedoom is needed";
    std::string wad = BuildWad(LevelLumps(Freedoom1Wad, "E1M1", "E2M7"));
    WriteHostFile(Host("wads/lima.wad"), wad);
    Script("Y");
    ASSERT_NO_THROW(AddNewWads());
    WadRecord r = FileRecord("LIMA");
    EXPECT_EQ(FlagChars(r), "SCD-");
    EXPECT_EQ(r.EpisodeMission.Get(), "E2M7");
    EXPECT_EQ(r.Size, wad.size() / 1024);
}

class LimitTest : public AddWadsTest {
  protected:
    // Fills the table up to count WADs (slot 1 included) with names W0002, W0003, ...
    static void FillTo(int count) {
        for (int slot = 2; slot <= count; slot++) {
            std::string name = "W" + std::to_string(10000 + slot).substr(1);
            WadTable[slot] = Wad(name, 2);
        }
        if (count < MaxWads) ClearSlot(count + 1);
    }
};

// With 749 WADs one more is added, then the limit messages come, and the table is saved.
TEST_F(LimitTest, OneMoreThenTheLimitMessages) {
    FillTo(749);
    for (const char* name : {"alpha", "bravo"})
        WriteHostFile(Host(std::string("wads/") + name + ".wad"), LevelWad("E1M1"));
    MakeZip("wads/charlie.zip", {{"CHARLIE.WAD", LevelWad("E1M3")}});
    Script("A");
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("Maximum WAD Limit Reached."));
    EXPECT_TRUE(ScreenShows("Some WADs May Not Have Been Added."));
    EXPECT_EQ(CountWads(), MaxWads);
}

TEST_F(LimitTest, AddedWadIsSortedAndSaved) {
    FillTo(749);
    for (const char* name : {"alpha", "bravo"})
        WriteHostFile(Host(std::string("wads/") + name + ".wad"), LevelWad("E1M1"));
    MakeZip("wads/charlie.zip", {{"CHARLIE.WAD", LevelWad("E1M3")}});
    Script("A~x");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_EQ(ScriptRemaining(), 0);
    ASSERT_EQ(CountWads(), MaxWads);
    std::vector<WadRecord> records = FileRecords();
    ASSERT_EQ(records.size(), static_cast<size_t>(MaxWads));
    // Group 1 sorts before the group-2 fillers.
    EXPECT_EQ(records[1].FileName.Get(), "ALPHA");
    EXPECT_EQ(records[2].FileName.Get(), "W0002");
    EXPECT_TRUE(HostFileExists(Host("wads/alpha.zip")));
    EXPECT_TRUE(HostFileExists(Host("wads/bravo.wad")));
    EXPECT_FALSE(HostFileExists(Host("wads/bravo.zip")));
    EXPECT_FALSE(HostFileExists(Host("charlie.wad")));
}

// A full table only says so: no scan, nothing packed.
TEST_F(LimitTest, FullTableOnlySaysSo) {
    FillTo(MaxWads);
    WriteHostFile(Host("wads/alpha.wad"), LevelWad("E1M1"));
    EXPECT_THROW(AddNewWads(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("Maximum WAD Limit Reached"));
    EXPECT_FALSE(ScreenShows("Some WADs"));
    Script("x");
    ASSERT_NO_THROW(AddNewWads());
    EXPECT_TRUE(HostFileExists(Host("wads/alpha.wad")));
    EXPECT_FALSE(HostFileExists(Host("wads/alpha.zip")));
    EXPECT_FALSE(DatabaseWritten());
}

// Ins on the main list: the cursor follows its WAD after the sort, and the list is redrawn.
TEST_F(AddWadsTest, InsKeyKeepsTheCursorOnItsWad) {
    Store({Wad("MIKE")});
    WriteHostFile(Host("wads/alpha.wad"), LevelWad("E1M1"));
    MainLoopState s;
    s.Redraw = false;
    s.Cursor.CursorIndex = 2;
    s.Cursor.CursorRow = 5;
    Script("A");
    ASSERT_NO_THROW(DispatchMainKey(s, KeyCode{true, ScanIns}));
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "ALPHA", "MIKE"}));
    EXPECT_EQ(s.Cursor.CursorIndex, 3);
    EXPECT_EQ(s.Cursor.CursorRow, 6);
    EXPECT_TRUE(s.Redraw);

    Config.StickyCursor = 0;
    WriteHostFile(Host("wads/aaa.wad"), LevelWad("E1M2"));
    s.Redraw = false;
    Script("A");
    ASSERT_NO_THROW(DispatchMainKey(s, KeyCode{true, ScanIns}));
    EXPECT_EQ(WadTable[s.Cursor.CursorIndex].FileName.Get(), "ALPHA");
    EXPECT_TRUE(s.Redraw);
}

} // namespace
