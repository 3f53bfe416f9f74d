// Searching file names and descriptions: continuing, no wrap-around, forgetting the string.
#include "database/searchwads.h"

#include "database/dbcommandtest.h"
#include "mainscreen/databasekeys.h"

namespace {

class SearchTest : public DbCommandTest {
  protected:
    // The tests' slot numbers rest on this order: slot 1 holds the game WAD, and ALPHA to DELTA
    // take slots 2 to 6. "DOOM" is in ALPHA's description, DOOMED's name and CHARLIE's
    // description, so one string tries both fields.
    void SetUp() override {
        DbCommandTest::SetUp();
        Store({Wad("ALPHA", 1, "First Doom wad"), Wad("DOOMED", 1, "plain"),
               Wad("BRAVO", 1, "nothing here"), Wad("CHARLIE", 1, "dOoM again"),
               Wad("DELTA", 1, "at abcdefghijklmnopqrst")});
    }
    // Runs one search from cursor; it must end with the script used up.
    void Search(ListCursor& cursor, std::string& text) {
        // A search that wants more keys than were typed throws KeyScriptEnded and fails here. The
        // assertion leaves only this helper, so the calling test still runs its own checks.
        ASSERT_NO_THROW(SearchWads(cursor, text));
        EXPECT_EQ(ScriptRemaining(), 0);
    }
};

TEST_F(SearchTest, ContinuesBelowEachMatchUntilNoneIsLeft) {
    ListCursor cursor;
    std::string text;
    Keys("doom\r"); // typed in lower case, upper-cased by the field
    Search(cursor, text);
    EXPECT_EQ(text, "DOOM");
    EXPECT_EQ(cursor.CursorIndex, 2); // in ALPHA's description
    // On the first page the row is the slot plus 3, so slot 2 is on row 5 and slot 5 on row 8.
    EXPECT_EQ(cursor.CursorRow, 5);
    Keys("\r"); // continue: Enter means yes
    Search(cursor, text);
    EXPECT_EQ(cursor.CursorIndex, 3); // DOOMED's file name
    Keys("Y");
    Search(cursor, text);
    EXPECT_EQ(cursor.CursorIndex, 5); // CHARLIE's description in mixed case
    // The last match: the next search finds nothing, says so and forgets the string.
    Keys("\rk");
    // Enter agrees to continue and k dismisses the message. Only slot 6 is left to look at, so the
    // cursor stays on slot 5.
    Search(cursor, text);
    EXPECT_EQ(cursor.CursorIndex, 5);
    EXPECT_EQ(cursor.CursorRow, 8);
    EXPECT_EQ(text, "");
}

TEST_F(SearchTest, NoMatchShowsMessage) {
    ListCursor cursor;
    std::string text;
    Keys("ZZZ\r");
    // No key is left for the message's prompt, so the script ends there and the message is still
    // on the screen to be read.
    EXPECT_THROW(SearchWads(cursor, text), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("No Matches Found"), std::string::npos);
    EXPECT_NE(ScreenRowText(15).find("Press Any Key To Continue"), std::string::npos);
}

// One search from a given cursor slot and string, with the keys typed.
struct SearchCase {
    const char* Name;
    uint16_t From;      // slot under the cursor
    // When this is not empty the search first asks whether to continue, so Keys must begin with
    // the answer.
    std::string Before; // search string kept from before
    std::string Keys;
    uint16_t Slot;     // slot under the cursor afterwards
    std::string After; // search string afterwards
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.Name;
}

// The k in a row dismisses the message after a failed search. From slot 4, ALPHA in slot 2 is not
// reached; from slot 2 it is not found either, as the cursor's own slot is skipped. Of the 22
// letters typed in the last row the field keeps 20, just what DELTA's description holds.
const SearchCase SearchCases[] = {
    {"NoWrapAroundToTheTop", 4, "", "ALPHA\rk", 4, ""},
    {"StartsBelowTheCursor", 2, "", "ALPHA\rk", 2, ""},
    {"FindsOnSlotOneCursor", 1, "", "delta\r", 6, "DELTA"},
    {"NoStartsANewString", 1, "ZZZ", "NBRAVO\r", 4, "BRAVO"},
    {"EscAtQuestionKeepsString", 1, "DOOM", "\x1B", 1, "DOOM"},
    {"QAtQuestionKeepsString", 1, "DOOM", "Q", 1, "DOOM"},
    {"EscInFieldEnds", 1, "", "DOO\x1B", 1, ""},
    {"NoThenEscForgetsOldString", 1, "DOOM", "N\x1B", 1, ""},
    {"EmptyStringNeverMatches", 1, "", "\rk", 1, ""},
    {"FieldHoldsTwentyCharacters", 1, "", "abcdefghijklmnopqrstuv\r", 6, "ABCDEFGHIJKLMNOPQRST"},
};

class Searches : public SearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Searches, MoveTheCursorToTheNextMatch) {
    const SearchCase& c = GetParam();
    ListCursor cursor;
    cursor.CursorIndex = c.From;
    cursor.CursorRow = static_cast<uint8_t>(c.From + 3);
    std::string text = c.Before;
    Keys(c.Keys);
    Search(cursor, text);
    EXPECT_EQ(cursor.CursorIndex, c.Slot);
    EXPECT_EQ(cursor.CursorRow, c.Slot + 3);
    EXPECT_EQ(text, c.After);
}

// The names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Searches, ::testing::ValuesIn(SearchCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SearchTest, MatchOnALaterPageSetsPageAndRow) {
    std::vector<WadRecord> wads;
    for (int i = 2; i <= 30; i++) wads.push_back(Wad("W" + std::to_string(i)));
    // Index 0 is slot 2, so index 23 is slot 25.
    wads[23].Description.Set("the target"); // slot 25
    Store(wads);
    ListCursor cursor;
    std::string text;
    Keys("TARGET\r");
    Search(cursor, text);
    EXPECT_EQ(cursor.CursorIndex, 25);
    EXPECT_EQ(cursor.CurrentPage, 2);
    // 25 - 20 + 3 = 8: the second page starts with slot 21 on row 4.
    EXPECT_EQ(cursor.CursorRow, 8);
}

TEST_F(SearchTest, MainListKeyKeepsTheStringAndRedrawsOnANewPage) {
    std::vector<WadRecord> wads;
    for (int i = 2; i <= 30; i++) wads.push_back(Wad("W" + std::to_string(i)));
    wads[1].Description.Set("target one");  // slot 3, page 1
    wads[23].Description.Set("target two"); // slot 25, page 2
    Store(wads);
    MainLoopState s;
    // Cleared first, so that a true value later can only come from SearchKey.
    s.Redraw = false;
    Keys("TARGET\r");
    SearchKey(s);
    EXPECT_EQ(s.Cursor.CursorIndex, 3);
    // Slot 3 is on the page already shown, so no redraw is asked for; slot 25 below is not.
    EXPECT_FALSE(s.Redraw);
    EXPECT_EQ(s.SearchString, "TARGET");
    Keys("Y");
    SearchKey(s);
    EXPECT_EQ(s.Cursor.CursorIndex, 25);
    EXPECT_TRUE(s.Redraw);
    EXPECT_EQ(ScriptRemaining(), 0);
}

TEST_F(SearchTest, MainListKeyDoesNothingWithOnlyTheGameWad) {
    Store({});
    MainLoopState s;
    s.Redraw = false;
    Keys("DOOM\r");
    ASSERT_NO_THROW(SearchKey(s));
    // All five keys, four letters and Enter, are still unread: neither the question nor the field
    // was opened.
    EXPECT_EQ(ScriptRemaining(), 5);
    EXPECT_FALSE(s.Redraw);
}

TEST_F(SearchTest, AsksToContinueAndForTheString) {
    ListCursor cursor;
    std::string text = "DOOM";
    EXPECT_THROW(SearchWads(cursor, text), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("Continue Searching For Previous Search String?"),
              std::string::npos);
    EXPECT_NE(ScreenRowText(14).find("[Y] or N"), std::string::npos);
    SetKeyScript({});
    Keys("N");
    EXPECT_THROW(SearchWads(cursor, text), KeyScriptEnded);
    EXPECT_EQ(ScreenRowText(13).substr(22, 15), "Search String: ");
    EXPECT_EQ(ScreenAttr(38, 13), 0x70);
    // The label fills columns 23 to 37, so the field's 20 columns run from 38 to 57; both ends are
    // checked.
    EXPECT_EQ(ScreenAttr(57, 13), 0x70);
}

} // namespace
