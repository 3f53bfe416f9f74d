// Viewing a WAD's text file (unpacked for the viewing only) and editing its notes.
#include <gtest/gtest.h>

#include "archive/wadtext.h"
#include "core/programstate.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "support/archivefixture.h"
#include "ui/textwindow.h"
#include "util/files.h"

namespace {

class WadTextTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "SUB");
        MakeZip("wads/sub/scythe.zip", {{"SCYTHE.WAD", "wad"}, {"SCYTHE.TXT", "packed text"}});
        // The viewer copies the file it is given, so the test sees what it was shown.
        WriteHostFile(Host("VIEW.BAT"), "@ECHO OFF\r\nCOPY %1 SEEN.OUT > NUL\r\n");
        Config.ViewerName = "VIEW.BAT";
        // The editor appends a line to the file it is given and leaves a backup behind.
        WriteHostFile(Host("NOTE.BAT"),
                      "@ECHO OFF\r\nECHO noted>> %1\r\nECHO backup> SCYTHE.BAK\r\n");
        Config.EditorName = "NOTE.BAT";
        GotoXY(1, 1);
        WriteText("the list");
    }
    bool ListShown() { return ScreenRowText(1).substr(0, 8) == "the list"; }
};

TEST_F(WadTextTest, PackedTextIsShownAndRemovedAgain) {
    ViewWadText(2);
    EXPECT_EQ(ReadHostFile(Host("seen.out")), "packed text");
    EXPECT_FALSE(FileExists("SCYTHE.TXT"));
    EXPECT_TRUE(ListShown());
    EXPECT_TRUE(CursorHidden());
    EXPECT_FALSE(FileExists("TW.DAT\\TWDEL.TW")); // never enters the delete list
}

TEST_F(WadTextTest, TextAlreadyPresentStays) {
    WriteHostFile(Host("SCYTHE.TXT"), "own text");
    ViewWadText(2);
    EXPECT_EQ(ReadHostFile(Host("seen.out")), "own text");
    EXPECT_EQ(ReadHostFile(Host("SCYTHE.TXT")), "own text");
    EXPECT_TRUE(ListShown());
}

TEST_F(WadTextTest, MissingTextIsReported) {
    // An archive without a text file, and no archive at all.
    MakeZip("wads/bare.zip", {{"BARE.WAD", "wad"}});
    AddWad(3, "BARE", "");
    AddWad(4, "NOZIP", "SUB");
    for (int index : {3, 4}) {
        std::string name = WadTable[index].FileName.Get();
        EXPECT_THROW(ViewWadText(index), KeyScriptEnded);
        EXPECT_NE(ScreenRowText(13).find(name + ".TXT Not Found"), std::string::npos) << name;
        ScriptKey(' ');
        ViewWadText(index);
        EXPECT_TRUE(ListShown());
        EXPECT_FALSE(FileExists("SEEN.OUT"));
    }
}

// A record whose name no command line may carry opens no editor and says why.
TEST_F(WadTextTest, NotesOfAnUnsafeRecordAreRefusedWithAWord) {
    AddWad(3, "A>B", "");
    EXPECT_THROW(EditWadNotes(3), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(13).find("WAD Name Unsafe For A Command Line"), std::string::npos)
        << ScreenRowText(13);
    ScriptKey(' ');
    EditWadNotes(3);
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(FileExists("B"));
    EXPECT_FALSE(FileExists("TW.DAT\\SCYTHE.NOT"));
}

TEST_F(WadTextTest, NotesAreEditedInTheDataDirectory) {
    WriteHostFile(Host("OTHER.BAK"), "kept");
    Config.VgaMode = 1;
    EditWadNotes(2);
    EditWadNotes(2);
    EXPECT_EQ(ReadHostFile(Host("tw.dat/scythe.not")), "noted\nnoted\n");
    EXPECT_FALSE(FileExists("SCYTHE.BAK"));
    EXPECT_TRUE(FileExists("OTHER.BAK"));
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(Screen.Rows, 50); // the text mode is set again from VgaMode
    EXPECT_EQ(BottomRow, 49);
    EXPECT_TRUE(CursorHidden());
}

} // namespace

namespace {

// The title line of the idgames template and its variants; the first such line counts.
TEST_F(WadTextTest, TitleComesFromTheFirstTitleLine) {
    struct Case {
        const char* Text;
        const char* Title;
    };
    const Case cases[] = {
        {"Title                   : Hangar Deluxe\r\nAuthor : me\r\n", "Hangar Deluxe"},
        {"=====\r\n\r\nTITLE:Caps\tAnd Tab  \r\n", "Caps And Tab"},
        {"Title : first\nTitle : second\n", "first"},
        {"Titles are hard\r\nTitle\t:\ttabbed\r\n", "tabbed"},
        {" Title : indented lines do not count\r\n", ""},
        {"Title :   \r\n", ""},
        {"Author : nobody\r\n", ""},
        {"", ""},
        // UTF-8 goes to code page 437; bytes that are no UTF-8 stay as they are.
        {"Title : Caf\xC3\xA9 \xE2\x94\x80 \xE2\x82\xAC\r\n", "Caf\x82 \xC4 ?"},
        {"Title : Caf\x82\r\n", "Caf\x82"},
        {"Title : a\x03"
         "15b\x1B\r\n",
         "a 15b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        WriteHostFile(Host("t.txt"), c.Text);
        EXPECT_EQ(TitleFromTextFile("T.TXT"), c.Title);
    }
    EXPECT_EQ(TitleFromTextFile("MISSING.TXT"), "");
}

} // namespace
