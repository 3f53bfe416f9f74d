// The main command loop driven by key scripts: cursor movement, jumps, tags, exit, user batches.
#include "mainscreen/mainloop.h"

#include <filesystem>

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/listcursor.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "mainscreen/listfixture.h"
#include "mainscreen/wadlist.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/hosthelpers.h"
#include "util/textnum.h"

namespace {

constexpr uint8_t Up = 72, Down = 80, PgUp = 73, PgDn = 81, Home = 71, End = 79;

class MainLoopTest : public ListTest {
  protected:
    // Runs the loop until the script runs out; false when the loop ended by a confirmed exit.
    bool RunLoop() {
        try {
            MainLoop();
        } catch (const KeyScriptEnded&) {
            return true;
        }
        return false;
    }
    // The screen row that shows the cursor marks (0 when none).
    static int CursorMarkRow() {
        for (int y = 4; y <= 23; y++)
            if (ScreenChar(2, y) == 16 && ScreenChar(79, y) == 17) return y;
        return 0;
    }
    static int ShownPage() { return std::stoi(Cols(24, 21, 22)); }
};

struct CursorCase {
    const char* Name;
    int Wads;
    std::vector<uint8_t> Keys; // extended scan codes
    int Page, Row;
    const char* Wad; // FileName under the cursor afterwards
};

class CursorKeys : public MainLoopTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorKeys, MoveTheCursor) {
    const CursorCase& c = GetParam();
    FillTable(c.Wads);
    for (uint8_t k : c.Keys) ScriptExtended(k);
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(ShownPage(), c.Page);
    EXPECT_EQ(CursorMarkRow(), c.Row);
    EXPECT_EQ(Config.LastWad, c.Wad);
}

const CursorCase CursorCases[] = {
    {"UpOnFirstRowOfPageOne", 30, {Up}, 1, 4, "DOOM"},
    {"DownOnLastWadDoesNothing", 3, {Down, Down, Down, Down}, 1, 6, "W003"},
    {"DownPastThePageEnd", 30, std::vector<uint8_t>(20, Down), 2, 4, "W021"},
    {"UpFromPageTwoTop", 30, {PgDn, Home, PgDn, Up}, 1, 23, "W020"},
    {"PgDnOntoShortLastPageMovesUp",
     44,
     {PgDn, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, PgDn},
     3,
     7,
     "W044"},
    {"PgUpOnPageOneActsAsHome", 30, {Down, Down, PgUp}, 1, 4, "DOOM"},
    {"PgDnOnLastPageActsAsEnd", 30, {PgDn, PgDn}, 2, 13, "W030"},
    {"EndThenHome", 45, {End, Home}, 1, 4, "DOOM"},
    {"End", 45, {End}, 3, 8, "W045"},
};

INSTANTIATE_TEST_SUITE_P(Edges, CursorKeys, ::testing::ValuesIn(CursorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Passes the headless console through and notes the first list row's WAD name whenever the
// program takes a key, to see which pages were drawn while keys were waiting.
struct RowNotingConsole : Console {
    Console& Inner;
    std::vector<std::string> Noted;
    explicit RowNotingConsole(Console& inner) : Inner(inner) {}
    int MaxRows() override { return Inner.MaxRows(); }
    void Present(const TextScreen& screen) override { Inner.Present(screen); }
    bool WaitForKey(int timeoutMs) override { return Inner.WaitForKey(timeoutMs); }
    uint8_t TakeKey() override {
        Noted.push_back(ScreenRowText(4).substr(3, 8));
        return Inner.TakeKey();
    }
    void Flush() override { Inner.Flush(); }
    void Suspend() override { Inner.Suspend(); }
    void Resume() override { Inner.Resume(); }
    void Finish(const TextScreen& screen) override { Inner.Finish(screen); }
    void Exiting(int status) override { Inner.Exiting(status); }
};

struct TypeAheadCase {
    const char* Name;
    int Wads;
    std::vector<int> Keys;              // extended scan codes; 0 = a pause of a second
    std::vector<std::string> FirstRows; // the first row's name as each key is taken
    int Page;
    const char* Wad;
};

class TypeAhead : public MainLoopTest, public ::testing::WithParamInterface<TypeAheadCase> {};

// Keys typed ahead are all dispatched, but only the page shown once they stop is drawn; the
// cursor is still corrected onto each page's last row on the way.
TEST_P(TypeAhead, DrawsOnlyThePageShownWhenTheKeysStop) {
    const TypeAheadCase& c = GetParam();
    FillTable(c.Wads);
    RowNotingConsole noting(CurrentConsole());
    UseConsole(&noting);
    ScriptPause(1); // page 1 is shown before the keys come
    for (int k : c.Keys)
        if (k == 0)
            ScriptPause(1);
        else
            ScriptExtended(static_cast<uint8_t>(k));
    bool stillInLoop = RunLoop();
    UseHeadlessConsole(50);
    ASSERT_TRUE(stillInLoop);
    // Two bytes per extended key: note one name per key.
    std::vector<std::string> perKey;
    for (size_t i = 0; i < noting.Noted.size(); i += 2) perKey.push_back(noting.Noted[i]);
    EXPECT_EQ(perKey, c.FirstRows);
    EXPECT_EQ(ShownPage(), c.Page);
    EXPECT_EQ(Config.LastWad, c.Wad);
    EXPECT_EQ(Cols(4, 4, 11), PadText(WadTable[(c.Page - 1) * 20 + 1].FileName.Get(), 8, 1, ' '));
}

const TypeAheadCase TypeAheadCases[] = {
    {"HeldPgDn", 80, {PgDn, PgDn, PgDn}, {"DOOM    ", "DOOM    ", "DOOM    "}, 4, "W061"},
    {"PageDrawnWhileNoKeyWaits",
     80,
     {PgDn, PgDn, 0, PgDn, Up},
     {"DOOM    ", "DOOM    ", "W041    ", "W041    "},
     3,
     "W060"},
    {"ShortLastPageCorrectsTheCursorUndrawn",
     44,
     {Down, Down, Down, Down, Down, Down, Down, Down, Down, Down, PgDn, PgDn, Up},
     {"DOOM    ", "DOOM    ", "DOOM    ", "DOOM    ", "DOOM    ", "DOOM    ", "DOOM    ",
      "DOOM    ", "DOOM    ", "DOOM    ", "DOOM    ", "DOOM    ", "DOOM    "},
     3,
     "W043"},
};

INSTANTIATE_TEST_SUITE_P(Keys, TypeAhead, ::testing::ValuesIn(TypeAheadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainLoopTest, ACommandKeyDrawsTheSkippedPageFirst) {
    FillTable(80);
    ScriptExtended(PgDn);
    ScriptExtended(PgDn);
    ScriptKey(27); // the exit question opens over page 3
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(Cols(4, 4, 11), "W041    ");
    EXPECT_NE(Cols(13, 25, 54).find("Are You Sure?"), std::string::npos);
}

TEST_F(MainLoopTest, LettersJumpToTheFirstWadFromSlotTwo) {
    FillTable(30);
    WadTable[25].FileName.Set("DOOMX");
    ScriptText("D");
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(Config.LastWad, "DOOMX"); // slot 1 "DOOM" is never found by a letter
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_EQ(CursorMarkRow(), 8);
    ScriptText("Q"); // no WAD starts with Q: the cursor stays
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(Config.LastWad, "DOOMX");
}

TEST_F(MainLoopTest, SpaceTagsAndStickyCursorFollowsAfterResort) {
    FillTable(6);
    Config.SortFields = "1F ";
    Config.SortOrder = 1; // tagged WADs first
    Config.StickyCursor = 1;
    Config.LastWad = "W005";
    ScriptText(" ");
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(WadTable[2].FileName.Get(), "W005");
    EXPECT_EQ(WadTable[2].Tagged, 1);
    EXPECT_EQ(Config.LastWad, "W005");
    EXPECT_EQ(CursorMarkRow(), 5);
}

// The tag goes to disk with the re-sorted table (one rewrite of the whole file).
TEST_F(MainLoopTest, SpaceWithTheTagSortSavesTheSortedTable) {
    FillTable(6);
    Config.SortFields = "1F ";
    Config.SortOrder = 1;
    Config.LastWad = "W005";
    SaveDatabase(false);
    ScriptText(" ");
    ASSERT_TRUE(RunLoop());
    for (int slot = 2; slot <= 6; slot++) ClearSlot(slot);
    LoadDatabase();
    EXPECT_EQ(WadTable[2].FileName.Get(), "W005");
    EXPECT_EQ(WadTable[2].Tagged, 1);
    EXPECT_EQ(WadTable[3].FileName.Get(), "W006");
    EXPECT_EQ(CountTagged(), 1);
}

TEST_F(MainLoopTest, WithoutStickyCursorTheRowStays) {
    FillTable(6);
    Config.SortFields = "1F ";
    Config.SortOrder = 1;
    Config.StickyCursor = 0;
    Config.LastWad = "W005";
    ScriptText(" ");
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(CursorMarkRow(), 8);
    EXPECT_EQ(Config.LastWad, "W003");
}

TEST_F(MainLoopTest, SpaceOnSlotOneDoesNothing) {
    FillTable(3);
    ScriptText(" ");
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(CountTagged(), 0);
}

TEST_F(MainLoopTest, EscEscReturnsToTheListAndEscYExits) {
    FillTable(3);
    ScriptKey(27);
    ScriptKey(27);
    ASSERT_TRUE(RunLoop()); // still in the loop
    ScriptExtended(Down);
    ScriptKey(27);
    ScriptText("Y");
    EXPECT_FALSE(RunLoop());
    EXPECT_EQ(Config.LastWad, "W002");
}

TEST_F(MainLoopTest, ExitQuestionBox) {
    FillTable(3);
    ScriptKey(27);
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(Cols(12, 25, 54),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4[ Exit Tarnwick ]\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_NE(Cols(13, 25, 54).find("Are You Sure?"), std::string::npos);
    EXPECT_NE(Cols(14, 25, 54).find("[ [Y] or N ]"), std::string::npos);
}

TEST_F(MainLoopTest, MissingUserBatchShowsNotFound) {
    FillTable(3);
    ScriptExtended(63); // F5
    ASSERT_TRUE(RunLoop());
    EXPECT_NE(ScreenRowText(13).find("5.BAT Not Found"), std::string::npos);
}

TEST_F(MainLoopTest, AltYCyclesTheDisplayMode) {
    FillTable(3);
    ScriptExtended(21);
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(DisplayMode, 1);
    EXPECT_EQ(Cols(5, 21, 36), "<NOT PLAYED YET>");
    ScriptExtended(21);
    ScriptExtended(21);
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(DisplayMode, 0);
}

TEST_F(MainLoopTest, CtrlCClearsTags) {
    FillTable(4);
    WadTable[3].Tagged = 1;
    ScriptKey(3);
    ScriptKey(13);
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(CountTagged(), 0);
    ScriptKey(3); // nothing tagged now: the status box waits for a key
    ASSERT_TRUE(RunLoop());
    EXPECT_NE(ScreenRowText(13).find("No Tagged WADs"), std::string::npos);
}

TEST_F(MainLoopTest, AltJJumpsToTheLastPlayedWad) {
    FillTable(30);
    WadTable[7].LastPlay = 0x1F000000;
    WadTable[26].LastPlay = 0x1F000010;
    ScriptExtended(36);
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(Config.LastWad, "W026");
    EXPECT_EQ(ShownPage(), 2);
}

TEST_F(MainLoopTest, HelpPages) {
    FillTable(3);
    ScriptExtended(59);
    ASSERT_TRUE(RunLoop());
    EXPECT_NE(ScreenRowText(3).find("[ Help ]"), std::string::npos);
    EXPECT_NE(ScreenRowText(5).find("Cursor Up/Down One WAD"), std::string::npos);
    ScriptExtended(59);
    ScriptExtended(PgDn);
    ScriptExtended(PgDn); // already on page 2: stays
    ASSERT_TRUE(RunLoop());
    EXPECT_NE(ScreenRowText(5).find("Information On Current WAD"), std::string::npos);
    EXPECT_NE(ScreenRowText(21).find("Clean-Up UnZIPed WADs"), std::string::npos);
    SetTextMode(false); // a fresh screen: the help window above was left open
    ScriptExtended(59);
    ScriptExtended(PgUp); // on page 1: stays
    ScriptKey(27);        // leaves the help: the list is back
    ASSERT_TRUE(RunLoop());
    EXPECT_EQ(ScreenRowText(3).find("[ Help ]"), std::string::npos);
}

// F2 to F10 run 2.BAT to 10.BAT with the WAD's name and directory; a record whose name the
// command interpreter would misread is not passed on.
class UserBatchTest : public MainLoopTest {
  protected:
    ScopedEnv NoComspec{"COMSPEC", nullptr}; // our own interpreter, in-process
};

TEST_F(UserBatchTest, RunsTheKeysBatchWithTheWadsNameAndDirectory) {
    const struct {
        uint8_t Scan;
        const char* Batch;
        const char* Name;
        const char* Path;
        const char* Args;    // what the batch wrote, or "" when it did not run
        const char* Refused; // the status box saying why it did not run
        const char* WadPath = "C:\\";
    } cases[] = {
        {60, "2.bat", "W002", "SUB", "W002 C:\\SUB\\\n", ""},
        {68, "10.bat", "W002", "", "W002 C:\\\\\n", ""},
        {60, "2.bat", "X>OUT", "SUB", "", "WAD Name Or Path Unsafe For Batch Files"},
        {60, "2.bat", "W002", "A%PATH%", "", "WAD Name Or Path Unsafe For Batch Files"},
        {60, "2.bat", "W002", "SUB", "", "WAD Path Setting Unsafe For Batch Files", "C:\\A|B\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name + std::string(" ") + c.Path);
        FillTable(3);
        WadTable[2].FileName.Set(c.Name);
        WadTable[2].Path.Set(c.Path);
        Config.LastWad = c.Name;
        Config.WADPath = c.WadPath;
        std::filesystem::remove(Host("args.txt"));
        std::filesystem::remove(Host("out"));
        WriteHostFile(Host(c.Batch), "@ECHO OFF\r\nECHO %1 %2> C:\\ARGS.TXT\r\n");
        ScriptExtended(c.Scan);
        ASSERT_TRUE(RunLoop());
        std::filesystem::remove(Host(c.Batch));
        if (*c.Args) {
            ASSERT_TRUE(HostFileExists(Host("args.txt")));
            EXPECT_EQ(ReadHostFile(Host("args.txt")), c.Args);
        } else {
            EXPECT_FALSE(HostFileExists(Host("args.txt")));
            EXPECT_FALSE(HostFileExists(Host("out")));
        }
        bool shown = false;
        for (int y = 1; y <= 25 && *c.Refused; y++)
            shown = shown || ScreenRowText(y).find(c.Refused) != std::string::npos;
        EXPECT_EQ(shown, *c.Refused != 0);
        EXPECT_EQ(Config.LastWad, c.Name); // back on the list, on the same WAD
    }
}

} // namespace
