// The entry editor, the flag editor and the statistics reset driven by key scripts.
#include "database/editentry.h"

#include "database/dbcommandtest.h"
#include "mainscreen/mainkeys.h"

namespace {

// The table is counted from 1 and slot 1 belongs to a WAD that is not passed to Store(), so ZULU,
// ALPHA and BRAVO below take slots 2, 3 and 4. TableNames(), FileNames() and FileRecords() count
// from 0 instead, which makes index 1 the WAD in slot 2.
class EditEntryTest : public DbCommandTest {
  protected:
    // ALPHA (slot 2, group 3) among WADs stored out of their sorted order; others WADs of
    // group 255 follow it.
    void StoreAlpha(int othersIn255, uint8_t alphaGroup = 3) {
        WadRecord alpha = Wad("ALPHA", alphaGroup, "Old text");
        alpha.Rating = 5.0;
        // Sorted by group the order would be BRAVO (1), ZULU (2), ALPHA (3). Storing another order
        // lets a test tell from slot 2 whether a sort took place: ZULU there means none did.
        std::vector<WadRecord> wads = {Wad("ZULU", 2), alpha, Wad("BRAVO", 1)};
        // Four of these plus ALPHA itself fill group 255 to its limit of five; with five of them
        // ALPHA cannot move in.
        for (int k = 0; k < othersIn255; k++) wads.push_back(Wad("AUTO" + std::to_string(k), 255));
        Store(wads);
    }
};

// One edit of ALPHA, which starts with "Old text", 5.0 and AlphaGroup. The last three fields are
// what it must hold afterwards, so a refused or abandoned edit repeats the starting values there.
struct EntryCase {
    const char* Name;
    int OthersIn255;    // other WADs already in group 255
    uint8_t AlphaGroup; // ALPHA's group before the edit
    std::string Script; // the keys typed into the three fields and at messages
    bool Saved;
    std::string Description;
    double Rating;
    uint8_t Group;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.Name;
}

// A refused value shows a message that waits for a key ('k'), then the field is asked again.
const EntryCase EntryCases[] = {
    {"EnterThreeTimesSavesNothing", 0, 3, "\r\r\r", false, "Old text", 5.0, 3},
    {"NewDescription", 0, 3, "Quite new\r\r\r", true, "Quite new", 5.0, 3},
    {"RatingWithTwoDecimals", 0, 3, "\r2.25\r\r", true, "Old text", 2.25, 3},
    {"RatingTen", 0, 3, "\r10\r\r", true, "Old text", 10.0, 3},
    {"RatingTenAndAHalfRefused", 0, 3, "\r10.5\rk\r\r", false, "Old text", 5.0, 3},
    {"NegativeRatingRefused", 0, 3, "\r-1\rk\r\r", false, "Old text", 5.0, 3},
    {"RatingLettersReadAsZero", 0, 3, "\rABC\r\r", true, "Old text", 0.0, 3},
    {"RefusedRatingThenGoodOne", 0, 3, "\r11\rk7.5\r\r", true, "Old text", 7.5, 3},
    {"Group250", 0, 3, "\r\r250\r", true, "Old text", 5.0, 250},
    {"GroupZeroRefused", 0, 3, "\r\r0\rk\r", false, "Old text", 5.0, 3},
    {"Group251Refused", 0, 3, "\r\r251\rk\r", false, "Old text", 5.0, 3},
    {"Group254Refused", 0, 3, "\r\r254\rk\r", false, "Old text", 5.0, 3},
    {"GroupLettersRefused", 0, 3, "\r\rAB\rk\r", false, "Old text", 5.0, 3},
    {"Group255WithFourThere", 4, 3, "\r\r255\r", true, "Old text", 5.0, 255},
    {"Group255FullRefused", 5, 3, "\r\r255\rk\r", false, "Old text", 5.0, 3},
    {"Group255FullThenOther", 5, 3, "\r\r255\rk9\r", true, "Old text", 5.0, 9},
    {"OneOfFiveIn255KeepsItsGroup", 4, 255, "Still auto\r\r255\r", true, "Still auto", 5.0, 255},
    {"OneOfFiveIn255EditsDescription", 4, 255, "Still auto\r\r\r", true, "Still auto", 5.0, 255},
    {"EscInRatingDiscardsDescription", 0, 3, "Lost text\r\x1B", false, "Old text", 5.0, 3},
    {"EscInGroupDiscardsAll", 0, 3, "Lost\r3.5\r\x1B", false, "Old text", 5.0, 3},
    {"EscInDescription", 0, 3, "Typed\x1B", false, "Old text", 5.0, 3},
};

class EntryEdits : public EditEntryTest, public ::testing::WithParamInterface<EntryCase> {};

// The keys go through description, rating and group in that order, and a bare Enter keeps the old
// value. For "\r11\rk7.5\r\r" the first Enter keeps the description, 11 is refused, k dismisses
// the message, 7.5 is accepted on the second try and the last Enter keeps group 3.
TEST_P(EntryEdits, ChangeTheRecordOnlyWhenAccepted) {
    const EntryCase& c = GetParam();
    StoreAlpha(c.OthersIn255, c.AlphaGroup);
    // With the file gone beforehand, finding it after the edit proves that the edit wrote it; a
    // file already on disk could pass for a save.
    RemoveDatabase();
    Keys(c.Script);
    // A script that runs dry throws KeyScriptEnded. No throw together with no keys left means the
    // editor asked for exactly as many keys as the script holds.
    ASSERT_NO_THROW(EditWadEntry(3));
    EXPECT_EQ(ScriptRemaining(), 0);
    // An accepted edit sorts the table, so ALPHA is looked up by name: in NewDescription it moves
    // from slot 3 to slot 4. Zero can mean "not found" because slots begin at 1.
    int slot = 0;
    for (uint16_t i = 1; i <= CountWads(); i++)
        if (WadTable[i].FileName == "ALPHA") slot = i;
    ASSERT_NE(slot, 0);
    const WadRecord& r = WadTable[slot];
    EXPECT_EQ(r.Description.Get(), c.Description);
    EXPECT_DOUBLE_EQ(r.Rating, c.Rating);
    EXPECT_EQ(r.Group, c.Group);
    ASSERT_EQ(DatabaseWritten(), c.Saved);
    if (!c.Saved) {
        EXPECT_EQ(TableNames()[1], "ZULU") << "the table was sorted";
        return;
    }
    WadRecord stored = FileRecord("ALPHA");
    EXPECT_EQ(stored.Description.Get(), c.Description);
    EXPECT_NEAR(stored.Rating, c.Rating, 1e-9);
    EXPECT_EQ(stored.Group, c.Group);
    // An accepted edit sorts the table (groups, then names) and rewrites the file.
    EXPECT_EQ(FileNames(), TableNames());
    EXPECT_NE(TableNames()[1], "ZULU");
}

// The case name becomes part of the test name, so it must be unique in the table and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EntryEdits, ::testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// The messages of refused values, read while they wait for their key.
TEST_F(EditEntryTest, RefusedValuesShowTheirMessage) {
    // The scripts stop right after the refused value. The message then waits for a key that does
    // not come, KeyScriptEnded leaves the editor, and the message is still on the screen to be
    // read.
    const struct {
        int OthersIn255;
        std::string Script;
        std::string Line1, Line2;
    } cases[] = {
        {0, "\r10.5\r", "Illegal Value", "Must Be 0.0 - 10.0"},
        {0, "\r\r0\r", "Illegal Value", "Must Be 1 - 250 Or 255"},
        {0, "\r\r251\r", "Illegal Value", "Must Be 1 - 250 Or 255"},
        {5, "\r\r255\r", "Group 255 Is Limited To 5 WADs", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Script);
        StoreAlpha(c.OthersIn255);
        SetKeyScript({});
        Keys(c.Script);
        EXPECT_THROW(EditWadEntry(3), KeyScriptEnded);
        EXPECT_NE(ScreenRowText(13).find(c.Line1), std::string::npos);
        // The group limit message has one line. Searching for an empty text would succeed on any
        // row, so the check is skipped rather than passed for nothing.
        if (!c.Line2.empty()) {
            EXPECT_NE(ScreenRowText(14).find(c.Line2), std::string::npos);
        }
        EXPECT_NE(ScreenRowText(11).find("Status"), std::string::npos);
    }
}

TEST_F(EditEntryTest, ShowsTheOldValuesAndEmptyFields) {
    StoreAlpha(0);
    EXPECT_THROW(EditWadEntry(3), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(7).find("Edit WAD's Database Entry"), std::string::npos);
    EXPECT_NE(ScreenRowText(9).find(" ALPHA.WAD (1,234k)"), std::string::npos);
    EXPECT_EQ(ScreenRowText(11).substr(14, 28), "  Old Description:  Old text");
    EXPECT_EQ(ScreenRowText(14).substr(14, 19), "  Old Rating:   5.0");
    EXPECT_EQ(ScreenRowText(17).substr(14, 17), "  Old Group:    3");
    // The input fields are blanks on light grey at their columns.
    EXPECT_EQ(ScreenAttr(35, 12) >> 4, 7);
    EXPECT_EQ(ScreenAttr(64, 12) >> 4, 7);
    EXPECT_EQ(ScreenAttr(30, 15) >> 4, 7);
    EXPECT_EQ(ScreenAttr(29, 18) >> 4, 7);
    // The high four bits of a text attribute are the background. The group field starts at column
    // 29 and has ended by column 32, which leaves room for three digits.
    EXPECT_EQ(ScreenAttr(32, 18) >> 4, 5);
}

TEST_F(EditEntryTest, EmptyDescriptionShowsPlaceholder) {
    Store({Wad("ALPHA")});
    EXPECT_THROW(EditWadEntry(2), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(11).find("<NO DESCRIPTION ENTERED>"), std::string::npos);
}

// The flag editor: the bar starts on Single Player and wraps; Enter or Space toggle.
struct FlagCase {
    const char* Name;
    // The sign is needed because the two kinds share numbers: 80 is the letter P as a byte but the
    // Down arrow as a scan code, written -80 here.
    std::vector<int> Keys; // bytes; negative values are extended scan codes
    std::string Flags;     // flag characters afterwards
    bool Saved;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.Name;
}

// The WAD starts with S---. The three menu rows stand for the first three characters, and the
// fourth stays a dash. EveryFlag goes Down and Enter for C, then Down and Space for D, ending with
// SCD-. Saving depends on the final set and not on the keys: two Enters give S--- again and no
// write.
const FlagCase FlagCases[] = {
    {"EnterTogglesSinglePlayerOff", {13, 27}, "----", true},
    {"ToggleTwiceSavesNothing", {13, 13, 27}, "S---", false},
    {"SpaceToggles", {32, 27}, "----", true},
    {"DownToCooperative", {-80, 13, 27}, "SC--", true},
    {"UpWrapsToDeathMatch", {-72, 13, 27}, "S-D-", true},
    {"DownWrapsBackToSinglePlayer", {-80, -80, -80, 13, 27}, "----", true},
    {"EveryFlag", {-80, 13, -80, 32, 27}, "SCD-", true},
    {"OtherKeysIgnored", {'X', 'Y', -59, 27}, "S---", false},
    {"EscAtOnce", {27}, "S---", false},
};

class FlagEdits : public EditEntryTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagEdits, SaveOnlyAChangedSet) {
    const FlagCase& c = GetParam();
    WadRecord alpha = Wad("ALPHA");
    alpha.Flags.Length = 2; // a short length byte: the four characters count all the same
    Store({Wad("ZULU"), alpha});
    RemoveDatabase();
    for (int k : c.Keys) {
        if (k < 0)
            ScriptExtended(static_cast<uint8_t>(-k));
        else
            ScriptKey(static_cast<uint8_t>(k));
    }
    ASSERT_NO_THROW(EditWadFlags(3));
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(FlagChars(WadTable[3]), c.Flags);
    ASSERT_EQ(DatabaseWritten(), c.Saved);
    if (!c.Saved) return;
    // Records are counted from 0, so index 2 is slot 3. Fetching by position works because a flag
    // edit does not move the WAD.
    WadRecord stored = FileRecords().at(2);
    EXPECT_EQ(stored.FileName.Get(), "ALPHA");
    EXPECT_EQ(stored.Flags.Length, 4);
    EXPECT_EQ(stored.Flags.Get(), c.Flags);
    EXPECT_EQ(TableNames()[1], "ZULU") << "flags are not a sort field";
}

INSTANTIATE_TEST_SUITE_P(Cases, FlagEdits, ::testing::ValuesIn(FlagCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditEntryTest, FlagEditorShowsValuesAndHeading) {
    WadRecord alpha = Wad("ALPHA");
    alpha.Flags.Set("S-D-");
    Store({alpha});
    ScriptExtended(Down);
    ScriptKey(13);
    EXPECT_THROW(EditWadFlags(2), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(11).find(" ALPHA.WAD (1,234k)"), std::string::npos);
    EXPECT_EQ(ScreenRowText(13).substr(26, 24), "Single Player....... YES");
    EXPECT_EQ(ScreenRowText(13).substr(47, 3), "YES");
    EXPECT_EQ(ScreenRowText(14).substr(47, 3), "YES"); // toggled on
    EXPECT_EQ(ScreenRowText(15).substr(47, 3), "YES");
    // The bar is on the Cooperative row, columns 47 to 52.
    EXPECT_EQ(ScreenAttr(47, 14), 0x70);
    EXPECT_EQ(ScreenAttr(52, 14), 0x70);
    EXPECT_NE(ScreenAttr(47, 13), 0x70);
}

struct ResetCase {
    const char* Name;
    std::string Script;
    std::string SortFields;
    bool Cleared;
};

void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.Name;
}

// In x7Y the first two keys are no answer and are skipped until Y decides, whereas Enter, Esc, N
// and Q end the question as No.
const ResetCase ResetCases[] = {
    {"YesClears", "Y", "F  ", true},
    {"EnterMeansNo", "\r", "F  ", false},
    {"EscMeansNo", "\x1B", "F  ", false},
    {"NoKeeps", "N", "F  ", false},
    {"OtherKeysWait", "x7Y", "F  ", true},
    {"LowerCaseYes", "y", "F  ", true},
    {"QMeansNo", "q", "F  ", false},
    {"YesSortsByLastPlay", "Y", "L  ", true},
    {"YesSortsByElapsedTime", "Y", "E  ", true},
    {"YesSortsByTimesPlayed", "Y", "T  ", true},
};

class StatisticsResets : public EditEntryTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(StatisticsResets, ClearAndSaveOnYes) {
    const ResetCase& c = GetParam();
    Config.SortFields = c.SortFields;
    // ZED was played less than PLAYED; both are stored out of name order.
    WadRecord zed = Wad("ZED");
    zed.LastPlay = 0x1E210000;
    zed.TimesPlayed = 3;
    zed.ElapsedTime = 100;
    // PLAYED has the higher value in all three statistics, so in ascending order it follows ZED
    // until clearing brings it to 0 and moves it in front.
    WadRecord played = Wad("PLAYED");
    played.LastPlay = 0x1F210000;
    played.TimesPlayed = 7;
    played.ElapsedTime = 3600;
    Store({zed, played});
    Keys(c.Script);
    // The old contents are kept for comparison here, so that a No is held to leaving the bytes of
    // the file unchanged.
    std::string before = ReadHostFile(DatabaseHost());
    ASSERT_NO_THROW(ResetWadStatistics(3));
    EXPECT_EQ(ScriptRemaining(), 0);
    if (!c.Cleared) {
        EXPECT_EQ(ReadHostFile(DatabaseHost()), before);
        EXPECT_EQ(WadTable[3].TimesPlayed, 7);
        return;
    }
    WadRecord stored = FileRecord("PLAYED");
    EXPECT_EQ(stored.LastPlay, 0);
    EXPECT_EQ(stored.TimesPlayed, 0);
    EXPECT_EQ(stored.ElapsedTime, 0);
    EXPECT_EQ(FileRecord("ZED").TimesPlayed, 3);
    // A statistics sort field puts the cleared WAD first; otherwise the order stays.
    bool sorts = c.SortFields.find_first_of("LET") != std::string::npos;
    // Under F a sort by name would have put PLAYED first, so ZED at index 1 shows that the order
    // was left alone.
    EXPECT_EQ(FileNames()[1], sorts ? "PLAYED" : "ZED");
    EXPECT_EQ(FileNames(), TableNames());
}

INSTANTIATE_TEST_SUITE_P(Cases, StatisticsResets, ::testing::ValuesIn(ResetCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EditEntryTest, ResetAllowedOnSlotOne) {
    WadTable[1].TimesPlayed = 4;
    WadTable[1].ElapsedTime = 99;
    Store({Wad("ALPHA")});
    Keys("Y");
    ASSERT_NO_THROW(ResetWadStatistics(1));
    EXPECT_EQ(FileRecords().at(0).TimesPlayed, 0);
    EXPECT_EQ(FileRecords().at(0).ElapsedTime, 0);
}

TEST_F(EditEntryTest, ResetQuestionNamesTheWad) {
    Store({Wad("ALPHA")});
    EXPECT_THROW(ResetWadStatistics(2), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("Reset Statistics For ALPHA.WAD?"), std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("Y or [N]"), std::string::npos);
}

// Alt-E and Alt-F work on one WAD (never slot 1); Alt-E and Alt-R keep the cursor on the WAD.
TEST_F(EditEntryTest, MainListKeysKeepTheirRules) {
    const struct {
        uint8_t Code;
        uint16_t Slot;
        std::string Keys;
        // Keys still unread afterwards. A remaining x shows that no editor opened, while 0 shows
        // that the command read its script to the end.
        int KeysLeft;
        uint16_t SlotAfter;
        bool Redraw;
    } cases[] = {
        {18, 1, "x", 1, 1, false},      // Alt-E ignored on slot 1
        {33, 1, "x", 1, 1, false},      // Alt-F ignored on slot 1
        {18, 2, "\r\r1\r", 0, 3, true}, // ZULU to group 1 sorts after BRAVO; the cursor follows
        {33, 2, "\x1B", 0, 2, true},    // Alt-F
        {19, 1, "N", 0, 1, true},       // Alt-R on slot 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // The WADs are stored anew because the Alt-E case changes ZULU's group and the order,
        // leaving BRAVO, ZULU and ALPHA in slots 2 to 4.
        StoreAlpha(0);
        SetKeyScript({});
        Keys(c.Keys);
        MainLoopState s;
        s.Redraw = false;
        s.Cursor.CursorIndex = c.Slot;
        s.Cursor.CursorRow = static_cast<uint8_t>(c.Slot + 3);
        // The name is read before the key is dispatched, because afterwards the slot may hold
        // another WAD: in the Alt-E case slot 2 goes from ZULU to BRAVO.
        std::string name = WadTable[c.Slot].FileName.Get();
        ASSERT_NO_THROW(DispatchMainKey(s, KeyCode{true, c.Code}));
        EXPECT_EQ(ScriptRemaining(), c.KeysLeft);
        EXPECT_EQ(WadTable[s.Cursor.CursorIndex].FileName.Get(), name);
        EXPECT_EQ(s.Cursor.CursorIndex, c.SlotAfter);
        EXPECT_EQ(s.Redraw, c.Redraw);
    }
}

} // namespace
