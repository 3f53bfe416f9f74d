// Deleting a WAD's files, marking and restoring its record, and packing the database.
#include "database/deletepack.h"

#include "core/configrecord.h"
#include "database/dbcommandtest.h"
#include "mainscreen/mainkeys.h"

namespace {

// Host names of the four files of ALPHA (archive in the WADS subdirectory of the WAD path).
const char* const AlphaFiles[4] = {"wads/alpha.zip", "alpha.wad", "tw.dat/alpha.sav",
                                   "tw.dat/alpha.not"};

// Fixture for the delete and restore tests: ALPHA's record and its four files, made and checked in
// the order of the AlphaFiles array, so that a vector of four flags describes what is on disk
// before and after a run.
class DeleteTest : public DbCommandTest {
  protected:
    void SetUp() override {
        DbCommandTest::SetUp();
        // Sorting by name alone leaves the Deleted flag out of the order, so marking a record
        // gives no reason to move it and a test can go on using its slot number.
        Config.SortFields = "F  ";
    }
    static WadRecord Alpha() {
        WadRecord r = Wad("ALPHA");
        r.Path.Set("WADS");
        return r;
    }
    // Writes the files of ALPHA whose entry in present is true.
    void MakeFiles(const char* const files[4], const std::vector<bool>& present) {
        // Both arguments are indexed from 0 to 3 without a check, so present must hold four
        // entries in the order of files.
        for (int k = 0; k < 4; k++)
            if (present[k]) WriteHostFile(Host(files[k]), "data");
    }
    // Reports in the order of files, so the result compares directly with the Left flags of a
    // case.
    std::vector<bool> FilesLeft(const char* const files[4]) const {
        std::vector<bool> left;
        for (int k = 0; k < 4; k++) left.push_back(HostFileExists(Host(files[k])));
        return left;
    }
};

struct DeleteCase {
    const char* Name;
    std::vector<bool> Present; // archive, unpacked WAD, saved games, notes
    std::string Answers;       // one key per question asked
    // Which files must still exist afterwards, in the same order as Present; a file that was never
    // there is false here too.
    std::vector<bool> Left;
    // The record's expected mark after the call: 1 when the last question was answered with yes.
    uint8_t Deleted;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the struct's raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
    *os << c.Name;
}

// Each question is asked only for a file that is there; Enter means no, Esc is not accepted.
const DeleteCase DeleteCases[] = {
    {"NoFilesOnlyRecordQuestion", {false, false, false, false}, "Y", {0, 0, 0, 0}, 1},
    {"NoFilesRecordKept", {false, false, false, false}, "\r", {0, 0, 0, 0}, 0},
    {"AllYes", {true, true, true, true}, "YYYYY", {0, 0, 0, 0}, 1},
    {"AllNo", {true, true, true, true}, "\r\rNN\r", {1, 1, 1, 1}, 0},
    {"ZipAndNotesOnly", {true, false, false, true}, "YNY", {0, 0, 0, 1}, 1},
    {"WadAndSavedGames", {false, true, true, false}, "NYN", {0, 1, 0, 0}, 0},
    {"EscIgnored", {true, false, false, false}, "\x1BY\x1BN", {0, 0, 0, 0}, 0},
    {"LowerCaseAnswers", {false, true, false, false}, "yy", {0, 0, 0, 0}, 1},
};

class Deletes : public DeleteTest, public ::testing::WithParamInterface<DeleteCase> {};

// Runs one table row. In ZipAndNotesOnly the keys Y, N, Y delete the archive, keep the notes and
// mark the record; the WAD and saved games are absent and use up no key.
TEST_P(Deletes, AskForEachFileThenTheRecord) {
    const DeleteCase& c = GetParam();
    // BRAVO is stored before ALPHA, against name order, on purpose: ALPHA must still be in slot 3
    // afterwards, so a needless re-sort by name would fail the checks below.
    Store({Wad("BRAVO"), Alpha()});
    MakeFiles(AlphaFiles, c.Present);
    RemoveDatabase();
    Keys(c.Answers);
    ASSERT_NO_THROW(DeleteOrRestoreWad(3));
    // The key count is exact both ways: a question too many throws KeyScriptEnded, and a question
    // too few leaves keys over.
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(FilesLeft(AlphaFiles), c.Left);
    EXPECT_EQ(WadTable[3].Deleted, c.Deleted);
    // The record is written whatever the answers.
    ASSERT_TRUE(DatabaseWritten());
    // File records count from 0 and slots from 1, so slot 3 is record 2.
    EXPECT_EQ(FileRecords().at(2).FileName.Get(), "ALPHA");
    EXPECT_EQ(FileRecords().at(2).Deleted, c.Deleted);
}

// The name generator makes the Name field part of the test's name, so names must be unique and may
// hold only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Cases, Deletes, ::testing::ValuesIn(DeleteCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each case answers one more question with no than the case before, then runs out of keys. The
// exception leaves the next question on the screen, where its title, text and choices are read
// from rows 12 to 14. As no file is ever deleted, one set of files serves all five cases.
TEST_F(DeleteTest, QuestionsComeInOrder) {
    Store({Alpha()});
    MakeFiles(AlphaFiles, {true, true, true, true});
    const struct {
        std::string Answers;
        std::string Title, Question;
    } cases[] = {
        {"", "Delete ZIP", "Delete ALPHA.ZIP?"},
        {"N", "Delete WAD", "Delete ALPHA.WAD?"},
        {"NN", "Delete Saved Games", "Delete ALPHA.SAV?"},
        {"NNN", "Delete Notes", "Delete ALPHA.NOT?"},
        {"NNNN", "Delete Record", "Mark ALPHA.WAD's Record For Deletion?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        SetKeyScript({});
        Keys(c.Answers);
        EXPECT_THROW(DeleteOrRestoreWad(2), KeyScriptEnded);
        EXPECT_NE(ScreenRowText(12).find(c.Title), std::string::npos);
        EXPECT_NE(ScreenRowText(13).find(c.Question), std::string::npos);
        EXPECT_NE(ScreenRowText(14).find("Y or [N]"), std::string::npos);
    }
}

// The game's own slot: its IWAD is never offered and its record never marked.
TEST_F(DeleteTest, SlotOneAsksOnlyForArchiveSavedGamesAndNotes) {
    const char* const doomFiles[4] = {"doom.zip", "doom.wad", "tw.dat/doom.sav", "tw.dat/doom.not"};
    Store({Wad("ALPHA")});
    MakeFiles(doomFiles, {true, true, true, true});
    // Four files exist but three keys are enough: neither DOOM.WAD nor the record gets a question.
    Keys("YYY");
    ASSERT_NO_THROW(DeleteOrRestoreWad(1));
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(FilesLeft(doomFiles), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(FileRecords().at(0).Deleted, 0);
}

// A marked record gets a single question whose default is yes, the reverse of the delete
// questions: Enter restores, N keeps the mark, and Esc or q is passed over until a valid key
// comes. All four files are present to show that none of them is asked about or touched.
TEST_F(DeleteTest, RestoreAsksOnlyTheRestoreQuestion) {
    const struct {
        std::string Answers;
        uint8_t Deleted;
    } cases[] = {{"\r", 0}, {"Y", 0}, {"N", 1}, {"\x1Bq\r", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answers);
        WadRecord alpha = Alpha();
        alpha.Deleted = 1;
        Store({alpha});
        MakeFiles(AlphaFiles, {true, true, true, true});
        RemoveDatabase();
        SetKeyScript({});
        Keys(c.Answers);
        ASSERT_NO_THROW(DeleteOrRestoreWad(2));
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(FilesLeft(AlphaFiles), (std::vector<bool>{true, true, true, true}));
        ASSERT_TRUE(DatabaseWritten());
        EXPECT_EQ(FileRecords().at(1).Deleted, c.Deleted);
    }
    // The last case restored the record, so it is marked again to bring the question back; the
    // empty script then stops with the question still showing.
    WadTable[2].Deleted = 1;
    SetKeyScript({});
    EXPECT_THROW(DeleteOrRestoreWad(2), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("Restore ALPHA.WAD?"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("[Y] or N"), std::string::npos);
}

// With "2F " unmarked WADs come before marked ones, so marking ALPHA moves it behind BRAVO. With
// "GF " both are in group 1 and name order stays. The file must show the same order as the table,
// so the sort has to come before the save.
TEST_F(DeleteTest, MarkingResortsByDeletionFlag) {
    const struct {
        std::string SortFields;
        std::vector<std::string> Order;
    } cases[] = {{"2F ", {"DOOM", "BRAVO", "ALPHA"}}, {"GF ", {"DOOM", "ALPHA", "BRAVO"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SortFields);
        Config.SortFields = c.SortFields;
        Store({Wad("ALPHA"), Wad("BRAVO")});
        SetKeyScript({});
        Keys("Y");
        ASSERT_NO_THROW(DeleteOrRestoreWad(2));
        EXPECT_EQ(TableNames(), c.Order);
        EXPECT_EQ(FileNames(), c.Order);
    }
}

class PackTest : public DeleteTest {
  protected:
    // ALPHA, CHARLIE and ECHO are marked; each WAD has its archive, WAD, saved games, notes,
    // engine choice and per-map results.
    void StoreMarked() {
        std::vector<WadRecord> wads;
        for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO"}) {
            wads.push_back(Wad(name));
            std::string lower = name;
            for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a');
            for (const std::string& f : {lower + ".zip", lower + ".wad", "tw.dat/" + lower + ".sav",
                                         "tw.dat/" + lower + ".not", "tw.dat/" + lower + ".eng",
                                         "tw.dat/" + lower + ".map"})
                WriteHostFile(Host(f), "data");
        }
        wads[0].Deleted = wads[2].Deleted = wads[4].Deleted = 1;
        Store(wads);
        WriteHostFile(Host("doom.wad"), "iwad");
    }
    static ListCursor CursorOn(uint16_t slot) {
        ListCursor c;
        c.CursorIndex = slot;
        c.CursorRow = static_cast<uint8_t>(slot + 3);
        return c;
    }
};

TEST_F(PackTest, RemovesMarkedWadsTheirFilesAndRecords) {
    StoreMarked();
    ListCursor cursor = CursorOn(5);
    Keys("Y");
    ASSERT_NO_THROW(PackDatabase(cursor));
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(CountWads(), 3);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "BRAVO", "DELTA"}));
    EXPECT_EQ(FileNames(), TableNames());
    for (const char* gone : {"alpha", "charlie", "echo"}) {
        std::string n = gone;
        for (const std::string& f :
             {n + ".zip", n + ".wad", "tw.dat/" + n + ".sav", "tw.dat/" + n + ".not",
              "tw.dat/" + n + ".eng", "tw.dat/" + n + ".map"})
            EXPECT_FALSE(HostFileExists(Host(f))) << f;
    }
    for (const char* f : {"bravo.zip", "bravo.wad", "tw.dat/delta.sav", "tw.dat/delta.eng",
                          "tw.dat/delta.map", "doom.wad"})
        EXPECT_TRUE(HostFileExists(Host(f))) << f;
    EXPECT_EQ(cursor.CurrentPage, 1);
    EXPECT_EQ(cursor.CursorRow, 4);
    EXPECT_EQ(cursor.CursorIndex, 1);
    // Slots past the packed table are free again.
    EXPECT_TRUE(IsEmptySlot(WadTable[4]));
    EXPECT_TRUE(IsEmptySlot(WadTable[6]));
}

// A marked WAD without an archive is its only copy (kept loose in the game directory):
// packing removes its record and other files but leaves the WAD.
TEST_F(PackTest, LeavesAMarkedWadThatIsItsOnlyCopy) {
    StoreMarked();
    std::filesystem::remove(Host("alpha.zip"));
    Keys("Y");
    ListCursor cursor = CursorOn(2);
    ASSERT_NO_THROW(PackDatabase(cursor));
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "BRAVO", "DELTA"}));
    EXPECT_TRUE(HostFileExists(Host("alpha.wad")));
    EXPECT_FALSE(HostFileExists(Host("tw.dat/alpha.sav")));
    EXPECT_FALSE(HostFileExists(Host("charlie.wad")));
}

// Unlike the delete questions, this one ends on Esc or any other of these keys with the meaning of
// no. StoreMarked runs again for each answer, so the cases do not depend on one another.
TEST_F(PackTest, AnswersOtherThanYesChangeNothing) {
    for (const char* answer : {"\r", "N", "\x1B", "Q"}) {
        SCOPED_TRACE(answer);
        StoreMarked();
        std::string before = ReadHostFile(DatabaseHost());
        ListCursor cursor = CursorOn(5);
        SetKeyScript({});
        Keys(answer);
        ASSERT_NO_THROW(PackDatabase(cursor));
        EXPECT_EQ(ScriptRemaining(), 0);
        EXPECT_EQ(CountWads(), 6);
        EXPECT_EQ(ReadHostFile(DatabaseHost()), before);
        EXPECT_TRUE(HostFileExists(Host("alpha.zip")));
        EXPECT_EQ(cursor.CursorIndex, 5);
    }
}

// With no marked record there is no question, just a message that waits for a key; the first call
// runs out of keys to keep it on the screen, the second dismisses it.
TEST_F(PackTest, NothingMarkedSaysSo) {
    Store({Wad("ALPHA"), Wad("BRAVO")});
    ListCursor cursor = CursorOn(3);
    EXPECT_THROW(PackDatabase(cursor), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("No WADs Marked For Deletion"), std::string::npos);
    SetKeyScript({});
    Keys("k");
    ASSERT_NO_THROW(PackDatabase(cursor));
    EXPECT_EQ(CountWads(), 3);
    EXPECT_EQ(cursor.CursorIndex, 3);
}

TEST_F(PackTest, AsksBeforePacking) {
    StoreMarked();
    ListCursor cursor;
    EXPECT_THROW(PackDatabase(cursor), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(12).find("Pack DataBase"), std::string::npos);
    EXPECT_NE(ScreenRowText(13).find("Remove WADs Marked For Deletion?"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("Y or [N]"), std::string::npos);
}

// A game slot marked in a damaged file is kept, and the game's IWAD with it.
TEST_F(PackTest, NeverPacksAwayTheGameSlot) {
    WriteHostFile(Host("doom.wad"), "iwad");
    // Set directly in the table because Store fills slots from 2 up and leaves slot 1 alone.
    WadTable[1].Deleted = 1;
    WadRecord alpha = Wad("ALPHA");
    alpha.Deleted = 1;
    Store({alpha, Wad("BRAVO")});
    ListCursor cursor;
    Keys("Y");
    ASSERT_NO_THROW(PackDatabase(cursor));
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "BRAVO"}));
    EXPECT_EQ(FileNames(), TableNames());
    EXPECT_TRUE(HostFileExists(Host("doom.wad")));
}

// Del keeps the cursor on the WAD after a re-sort; Alt-P puts it back on slot 1.
TEST_F(PackTest, MainListKeysKeepTheirRules) {
    Config.SortFields = "2F ";
    StoreMarked();
    MainLoopState s;
    s.Redraw = false;
    s.Cursor.CursorIndex = 3; // BRAVO: once marked it sorts among the marked WADs
    s.Cursor.CursorRow = 6;
    // Four times N keeps BRAVO's files, and the final Y marks its record.
    Keys("NNNNY");
    ASSERT_NO_THROW(DispatchMainKey(s, KeyCode{true, 83}));
    EXPECT_EQ(WadTable[s.Cursor.CursorIndex].FileName.Get(), "BRAVO");
    EXPECT_EQ(s.Cursor.CursorIndex, 4); // DELTA is the only unmarked WAD before it
    EXPECT_TRUE(s.Redraw);
    s.Redraw = false;
    Keys("Y");
    ASSERT_NO_THROW(DispatchMainKey(s, KeyCode{true, 25}));
    EXPECT_EQ(ScriptRemaining(), 0);
    // BRAVO, marked a moment ago, goes together with ALPHA, CHARLIE and ECHO.
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"DOOM", "DELTA"}));
    EXPECT_EQ(s.Cursor.CursorIndex, 1);
    EXPECT_TRUE(s.Redraw);
}

// Records whose FileName or Path leave the game or WAD directory (a hand-edited database) never
// name a file to delete; the directory OUT stands for the world outside.
TEST_F(PackTest, DamagedRecordNamesDeleteNothingOutside) {
    Config.WADPath = "C:\\WADS\\";
    // B.WAD lies inside the game directory and B is a plain name, yet the file must stay: a Path
    // that leads outside bars the record's unpacked WAD as well as its archive.
    for (const char* f : {"out/a.wad", "out/a.zip", "out/b.zip", "b.wad"})
        WriteHostFile(Host(f), "outside");
    WadRecord a = Wad("A"), b = Wad("B");
    a.FileName.Set("OUT\\A");
    b.Path.Set("..\\OUT"); // C:\WADS\..\OUT\B.ZIP
    a.Deleted = b.Deleted = 1;
    // The records go straight into the table, already marked; the cleared slot 4 ends it.
    WadTable[2] = a;
    WadTable[3] = b;
    ClearSlot(4);
    // Delete on each asks only about the record, never about a file.
    Keys("Y");
    DeleteOrRestoreWad(2); // restores the mark: asks "Restore"
    Keys("Y");
    DeleteOrRestoreWad(2);
    // One key for each call was enough, so no file question came up: the first Y cleared the mark
    // and the second set it again.
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(WadTable[2].Deleted, 1);
    ListCursor cursor = CursorOn(2);
    Keys("Y");
    ASSERT_NO_THROW(PackDatabase(cursor));
    for (const char* f : {"out/a.wad", "out/a.zip", "out/b.zip", "b.wad"})
        EXPECT_TRUE(HostFileExists(Host(f))) << f;
    // The damaged records themselves are still packed away, leaving only the game's slot.
    EXPECT_EQ(CountWads(), 1);
}

} // namespace
