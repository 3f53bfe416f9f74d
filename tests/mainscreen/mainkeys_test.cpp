// Every row of the main key table, dispatched on a small list: each key reaches its command,
// seen from the screen it opens, the message it gives or what it changes.
#include "mainscreen/mainkeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/listcursor.h"
#include "core/wadtable.h"
#include "mainscreen/listfixture.h"
#include "mainscreen/wadlist.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/testenv.h"
#include "support/wadfixture.h"

namespace {

namespace fs = std::filesystem;

// What a key is expected to do: the text its screen or message shows while it waits for a
// key, or (when Text is empty) a check of what it changed.
struct KeyCase {
    const char* Name;
    KeyCode Key;
    const char* Text;
    std::function<bool(const MainLoopState&)> Changed = nullptr;
};

// The five-WAD table is set up once for the whole key table, so the rows share it. SetUp plants
// what single commands need, Dispatch runs one key and stops at its first wait, and ScreenText or
// Ran then shows what happened.
class MainKeyTableTest : public ListTest {
  protected:
    void SetUp() override {
        ListTest::SetUp();
        FillTable(5);
        // Ctrl-C needs a tag to ask about; with none, it reports that there are no tagged WADs
        // instead of asking.
        WadTable[3].Tagged = 1;
        // Makes slot 4 the last played WAD, which is where the Alt-J row expects the cursor to
        // land.
        WadTable[4].LastPlay = 0x52A46000;
        // The WAD under the cursor gets a real file with map lumps, but no W002.TXT is written,
        // because the Alt-V row expects the message that it was not found.
        WriteHostFile(Host("W002.WAD"), BuildWad(NamedLumps({"E1M1", "THINGS", "LINEDEFS"})));
        // Programs the commands start leave a mark instead of waiting for a person.
        std::string fake = Host("fake.sh");
        // The mark has to be a file, since the script runs as a program of its own and cannot set
        // anything in the test.
        WriteHostFile(fake, "#!/bin/sh\necho ran > " + Host("ran.txt") + "\n");
        fs::permissions(fake, fs::perms::owner_all);
        setenv("VISUAL", fake.c_str(), 1);
        setenv("SHELL", fake.c_str(), 1);
    }
    // Environment variables belong to the whole process, so without this the tests that follow
    // would start the fake script too.
    void TearDown() override {
        unsetenv("VISUAL");
        unsetenv("SHELL");
        ListTest::TearDown();
    }
    // Dispatches key on slot 2 (row 5) with no keys to follow; true when it waited for one.
    bool Dispatch(const KeyCode& key, MainLoopState& s) {
        DrawMainScreen();
        // On page 1 slot n stands on screen row n + 3, so index and row must be changed together.
        s.Cursor.CursorIndex = 2;
        s.Cursor.CursorRow = 5;
        // With an empty script the first wait for a key throws KeyScriptEnded. The command is cut
        // off there with its window still on the screen, and questions such as the delete one are
        // never answered.
        SetKeyScript({});
        try {
            DispatchMainKey(s, key);
        } catch (const KeyScriptEnded&) {
            return true;
        }
        return false;
    }
    static std::string ScreenText() {
        std::string text;
        for (int y = 1; y <= 25; y++) text += ScreenRowText(y) + "\n";
        return text;
    }
    bool Ran() const { return HostFileExists(Host("ran.txt")); }
};

TEST_F(MainKeyTableTest, EveryRowReachesItsCommand) {
    auto ext = [](uint8_t code) { return KeyCode{true, code}; };
    auto chr = [](uint8_t code) { return KeyCode{false, code}; };
    // The cursor starts on slot 2 of five, so Up gives 1 and Down gives 3. The whole list fits on
    // one page, which is why PgUp and PgDn end on slots 1 and 5, just as Home and End do.
    const KeyCase cases[] = {
        {"Enter", chr(KeyEnter), "[ Game Options ]"},
        {"Space", chr(KeySpace), "", [](const MainLoopState&) { return WadTable[2].Tagged == 1; }},
        {"Esc", chr(KeyEsc), "[ Exit Tarnwick ]"},
        {"CtrlB", chr(KeyCtrlB), "[ .IN/.OUT Batch Files ]"},
        {"CtrlC", chr(KeyCtrlC), "Clear All Tags?"},
        {"CtrlE", chr(KeyCtrlE), "[ Edit Text File ]"},
        {"CtrlZ", chr(KeyCtrlZ), "[ Clean-Up ]"},
        {"Up", ext(ScanUp), "", [](const MainLoopState& s) { return s.Cursor.CursorIndex == 1; }},
        {"Down", ext(ScanDown), "",
         [](const MainLoopState& s) { return s.Cursor.CursorIndex == 3; }},
        {"PgUp", ext(ScanPgUp), "",
         [](const MainLoopState& s) { return s.Cursor.CursorIndex == 1; }},
        {"PgDn", ext(ScanPgDn), "",
         [](const MainLoopState& s) { return s.Cursor.CursorIndex == 5; }},
        {"Home", ext(ScanHome), "",
         [](const MainLoopState& s) { return s.Cursor.CursorIndex == 1; }},
        {"End", ext(ScanEnd), "", [](const MainLoopState& s) { return s.Cursor.CursorIndex == 5; }},
        {"F1", ext(ScanF1), "[ Help ]"},
        {"AltA", ext(ScanAltA), "Attempting To Auto-Sync"},
        {"AltC", ext(ScanAltC), "[ Configuration ]"},
        {"AltD", ext(ScanAltD), ""},
        {"AltJ", ext(ScanAltJ), "",
         [](const MainLoopState& s) { return s.Cursor.CursorIndex == 4; }},
        {"AltX", ext(ScanAltX), "[ Exit Tarnwick ]"},
        {"AltY", ext(ScanAltY), "", [](const MainLoopState&) { return DisplayMode == 1; }},
        {"AltV", ext(ScanAltV), "W002.TXT Not Found"},
        {"AltN", ext(ScanAltN), ""},
        {"AltI", ext(ScanAltI), "[ WAD Information ]"},
        {"Ins", ext(ScanIns), "No New WADs Found"},
        {"Del", ext(ScanDel), "Delete W002.WAD?"},
        {"AltE", ext(ScanAltE), "[ Edit WAD's Database Entry ]"},
        {"AltF", ext(ScanAltF), "[ Edit Flags ]"},
        {"AltS", ext(ScanAltS), "[ Search ]"},
        {"AltR", ext(ScanAltR), "[ Reset ]"},
        {"AltG", ext(ScanAltG), "[ Group Functions ]"},
        {"AltT", ext(ScanAltT), "[ Tagged WAD Functions ]"},
        {"AltH", ext(ScanAltH), "[ Set Highlights ]"},
        {"AltP", ext(ScanAltP), "No WADs Marked For Deletion"},
        {"AltU", ext(ScanAltU), "[ Old Episode/Mission ]"},
        {"AltM", ext(ScanAltM), "[ View Map ]"},
        {"AltW", ext(ScanAltW), "[ WAD Reports ]"},
        {"AltZ", ext(ScanAltZ), "[ Statistics ]"},
    };
    // The pair is needed because the same code number can mean one key as an extended scan code
    // and another as a plain character.
    std::set<std::pair<bool, uint8_t>> covered;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        covered.insert({c.Key.Extended, c.Key.Code});
        // A mark left by an earlier row would let a later one pass without running anything; Alt-D
        // and Alt-N both rely on it.
        fs::remove(Host("ran.txt"));
        MainLoopState s;
        bool waited = Dispatch(c.Key, s);
        std::string screen = ScreenText();
        if (c.Text[0] != '\0') {
            EXPECT_TRUE(waited);
            EXPECT_NE(screen.find(c.Text), std::string::npos) << screen;
        } else if (c.Changed) {
            EXPECT_TRUE(c.Changed(s)) << screen;
        } else {
            EXPECT_TRUE(Ran()) << "the command's program did not run\n" << screen;
        }
        // Undo what the command changed for the next row.
        WadTable[2].Tagged = 0;
        DisplayMode = 0;
    }
    // Checks the other direction: a key added to the main table without a case above fails here,
    // so the list of cases cannot fall behind.
    for (const KeyCode& key : MainKeyCodes())
        EXPECT_TRUE(covered.count({key.Extended, key.Code}))
            << "no case for key " << int(key.Extended) << "/" << int(key.Code);
}

} // namespace
