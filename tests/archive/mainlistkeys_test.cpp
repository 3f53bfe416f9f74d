// The main list's Ctrl-Z, Alt-V and Alt-N keys reach the clean-up, the viewer and the editor.
#include <gtest/gtest.h>

#include "archive/wadfiles.h"
#include "mainscreen/mainkeys.h"
#include "platform/headless.h"
#include "support/archivefixture.h"
#include "util/files.h"

namespace {

class MainListKeysTest : public ArchiveTest {
  protected:
    // The two batch files stand in for viewer and editor and leave a file behind, which shows that
    // the key reached them and with which file.
    void SetUp() override {
        ArchiveTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here.
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "");
        MakeZip("wads/scythe.zip", {{"SCYTHE.WAD", LevelWad("E1M1")}, {"SCYTHE.TXT", "text"}});
        WriteHostFile(Host("VIEW.BAT"), "@ECHO OFF\r\nCOPY %1 SEEN.OUT > NUL\r\n");
        WriteHostFile(Host("NOTE.BAT"), "@ECHO OFF\r\nECHO noted> %1\r\n");
        Config.ViewerName = "VIEW.BAT";
        Config.EditorName = "NOTE.BAT";
        State.Cursor.CursorIndex = 2;
        // Starts false so that a true afterwards can only come from the dispatched key.
        State.Redraw = false;
    }
    MainLoopState State;
};

// The answer is scripted before Ctrl-Z (code 26) is dispatched, because the question waits for a
// key.
TEST_F(MainListKeysTest, CtrlZCleansUpAfterTheQuestion) {
    ASSERT_TRUE(PrepareWad(2, false));
    ScriptKey('Y');
    DispatchMainKey(State, {false, 26});
    EXPECT_FALSE(FileExists("SCYTHE.WAD"));
    EXPECT_TRUE(State.Redraw);
}

// Scan code 47 is Alt-V; SCYTHE.TXT exists only inside the ZIP beforehand.
TEST_F(MainListKeysTest, AltVViewsTheTextWithoutRedraw) {
    DispatchMainKey(State, {true, 47});
    EXPECT_EQ(ReadHostFile(Host("seen.out")), "text");
    EXPECT_FALSE(State.Redraw);
}

TEST_F(MainListKeysTest, AltNEditsTheNotes) {
    DispatchMainKey(State, {true, 49});
    EXPECT_EQ(ReadHostFile(Host("tw.dat/scythe.not")), "noted\n");
    EXPECT_TRUE(State.Redraw);
}

} // namespace
