// The DOS shell, the text editor commands and the item list's move, with host scripts standing
// in for the user's shell and editor.
#include "launch/dosshell.h"

#include <filesystem>

#include "core/configfile.h"
#include "core/programstate.h"
#include "core/wadrecord.h"
#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/dospath.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "startup/startup.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "ui/textwindow.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t Down = 80;

class DosShellTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        SetUpMode(1);
        DosMakeDir("TW.DAT");
        SetConfigDefaults();
        Config.INOUTPath = "C:\\HOOKS\\";
        fs::create_directories(Host("hooks"));
        Tools = MakeTempDir("shelltools");
        // The editor records the file it was given and creates it, as an editor would.
        Script("editor", "echo \"$1\" >> " + Tools + "/edited.log\n: >> \"$1\"\n");
        Visual = std::make_unique<ScopedEnv>("VISUAL", (Tools + "/editor").c_str());
    }
    void TearDown() override {
        Visual.reset();
        std::error_code ec;
        fs::remove_all(Tools, ec);
        GameDirTest::TearDown();
    }
    void Script(const std::string& name, const std::string& body) {
        WriteHostFile(Tools + "/" + name, "#!/bin/sh\n" + body);
        fs::permissions(Tools + "/" + name, fs::perms::owner_all);
    }
    std::string Edited() { return ReadHostFile(Tools + "/edited.log"); }
    ScopedEnv NoComspec{"COMSPEC", nullptr};
    std::unique_ptr<ScopedEnv> Visual;
    std::string Tools;
};

TEST_F(DosShellTest, ShellRunsMarkedAndLeavesDirectoryScreenAndCursorAsTheyWere) {
    // The user's shell: records what it sees, changes directory and starts a second copy.
    Script("shell", "echo \"QXRUN=$QXRUN\" > " + Tools + "/shell.log\ncd /\nenv TWBAT=1 " +
                        TW_BIN_DIR
                        "/tarnwick < /dev/null > /dev/null 2>&1\necho \"second=$?\" >> " +
                        Tools + "/shell.log\n");
    ScopedEnv shell("SHELL", (Tools + "/shell").c_str());
    SetForeground(14);
    SetBackground(1);
    ClearScreen();
    GotoXY(7, 9);
    WriteText("LIST");
    GotoXY(12, 5);
    std::string before(reinterpret_cast<const char*>(Screen.Cells), ScreenBytes);
    DosShell();
    EXPECT_EQ(ReadHostFile(Tools + "/shell.log"), "QXRUN=1\nsecond=1\n");
    EXPECT_EQ(DosCurrentDir(), "C:\\");
    EXPECT_EQ(DosGetEnv("QXRUN"), "");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Screen.Cells), ScreenBytes), before);
    EXPECT_EQ(WhereX(), 12);
    EXPECT_EQ(WhereY(), 5);
}

struct EditCase {
    const char* Name;
    std::string Keys;
    bool Runs;
};

class EditTextFileKeys : public DosShellTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTextFileKeys, EditOnlyAnAcceptedName) {
    const EditCase& c = GetParam();
    WriteHostFile(Host("notes.bak"), "old");
    ScriptText(c.Keys);
    EditTextFile();
    if (c.Runs) {
        EXPECT_NE(Edited().find("/notes.txt"), std::string::npos) << Edited();
        EXPECT_FALSE(HostFileExists(Host("notes.bak"))); // the editor's backup is removed
    } else {
        EXPECT_EQ(Edited(), "");
        EXPECT_TRUE(HostFileExists(Host("notes.bak")));
    }
    EXPECT_EQ(ScriptRemaining(), 0);
}

const EditCase EditCases[] = {
    {"TypedName", "notes.txt\r", true},
    {"FullPath", "C:\\NOTES.TXT\r", true},
    {"Esc", "notes\x1b", false},
    {"Empty", "\r", false},
    {"BatchCharacters", "a>notes.txt\r", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditTextFileKeys, ::testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DosShellTest, EditTextFileWindow) {
    SetKeyScript({});
    EXPECT_THROW(EditTextFile(), KeyScriptEnded);
    EXPECT_EQ(ScreenRowText(11).substr(14, 51).find("[ Edit Text File ]") != std::string::npos,
              true);
    EXPECT_EQ(ScreenRowText(13).substr(20, 10), "FileName: ");
    EXPECT_EQ(ScreenAttr(21, 13), 0x3F);
    EXPECT_EQ(ScreenAttr(31, 13), 0x70); // the field, black on light grey
}

TEST_F(DosShellTest, HookMenuEditsTheChosenBatchInTheHookDirectory) {
    WadTable[2].FileName.Set("SCYTHE2");
    ScriptExtended(Down);
    ScriptExtended(Down);
    ScriptExtended(Down);
    ScriptKey(13); // ALL.OUT
    ScriptExtended(Down);
    ScriptKey(' '); // wraps to the first row: SCYTHE2.IN
    ScriptKey(27);
    EditHookBatches(2);
    // New files get lower-case host names, where the return processing finds them again.
    EXPECT_TRUE(HostFileExists(Host("hooks/all.out")));
    EXPECT_TRUE(HostFileExists(Host("hooks/scythe2.in")));
    std::string log = Edited();
    size_t all = log.find("hooks/all.out"), own = log.find("hooks/scythe2.in");
    EXPECT_NE(all, std::string::npos) << log;
    EXPECT_NE(own, std::string::npos) << log;
    EXPECT_LT(all, own);
}

// A record whose name would change the editor's command line opens nothing and says why; the
// menu stays and the ALL rows still work.
TEST_F(DosShellTest, HookMenuRefusesAnUnsafeNameWithAWord) {
    WadTable[2].FileName.Set("A|B");
    ScriptKey(13); // A|B.IN: the script ends in the status box's key wait
    EXPECT_THROW(EditHookBatches(2), KeyScriptEnded);
    bool shown = false;
    for (int y = 1; y <= 25; y++)
        shown = shown ||
                ScreenRowText(y).find("Batch Name Unsafe For A Command Line") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(HostFileExists(Tools + "/edited.log"));
}

TEST_F(DosShellTest, HookMenuRows) {
    WadTable[2].FileName.Set("SCYTHE2");
    SetKeyScript({});
    EXPECT_THROW(EditHookBatches(2), KeyScriptEnded);
    EXPECT_NE(ScreenRowText(9).find("[ .IN/.OUT Batch Files ]"), std::string::npos);
    EXPECT_EQ(ScreenRowText(11).substr(34, 11), "SCYTHE2.IN ");
    EXPECT_EQ(ScreenRowText(12).substr(34, 11), "SCYTHE2.OUT");
    EXPECT_EQ(ScreenRowText(13).substr(36, 7), "ALL.IN ");
    EXPECT_EQ(ScreenRowText(14).substr(36, 7), "ALL.OUT");
    EXPECT_EQ(ScreenAttr(27, 11), 0x70); // the bar starts on the first row
    EXPECT_EQ(ScreenAttr(35, 12), 0x50); // the names in black on magenta
}

TEST_F(DosShellTest, LeftoverItemListReplacesTheOneInTheDataDirectory) {
    WriteHostFile(Host("tw.dat/itemlist.tw"), "old list");
    WriteHostFile(Host("ITEMLIST.TW"), "new list");
    MoveItemList();
    EXPECT_FALSE(HostFileExists(Host("ITEMLIST.TW")));
    EXPECT_EQ(ReadHostFile(Host("tw.dat/itemlist.tw")), "new list");
    MoveItemList(); // nothing left to move
    EXPECT_EQ(ReadHostFile(Host("tw.dat/itemlist.tw")), "new list");
}

// A copy that did not happen, or stopped half way, keeps the list where it was and says so.
TEST_F(DosShellTest, ItemListStaysWhenItsCopyFails) {
    struct Case {
        const char* What;
        const char* Body; // the interpreter named by COMSPEC
    };
    const Case cases[] = {
        {"an interpreter that does not copy", "exit 0\n"},
        {"a copy cut short (a full disk)", "head -c 4 ITEMLIST.TW > TW.DAT/ITEMLIST.TW\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteHostFile(Host("fakecmd"), std::string("#!/bin/sh\n") + c.Body);
        fs::permissions(Host("fakecmd"), fs::perms::owner_all);
        ScopedEnv comspec("COMSPEC", "C:\\FAKECMD");
        WriteHostFile(Host("tw.dat/itemlist.tw"), "old list");
        WriteHostFile(Host("ITEMLIST.TW"), "the new item list");
        ClearScreen();
        ScriptText("x");
        MoveItemList();
        EXPECT_EQ(ScriptRemaining(), 0); // the status box waited for a key
        EXPECT_EQ(ReadHostFile(Host("ITEMLIST.TW")), "the new item list");
        bool shown = false;
        for (int y = 1; y <= 25; y++)
            shown = shown ||
                    ScreenRowText(y).find("ITEMLIST.TW Could Not Be Moved") != std::string::npos;
        EXPECT_TRUE(shown);
    }
}

// A FIFO named like the item list is no list: the copy refuses it at once instead of waiting
// for a writer for ever, and it stays where it is.
TEST_F(DosShellTest, AFifoAsTheItemListIsNotWaitedFor) {
    ASSERT_TRUE(MakeSpecialFile(Host("ITEMLIST.TW"), FifoFile));
    ClearScreen();
    ScriptText("x");
    MoveItemList();
    EXPECT_EQ(ScriptRemaining(), 0); // the status box waited for a key
    EXPECT_TRUE(IsSpecialFile(Host("ITEMLIST.TW"), FifoFile));
    EXPECT_FALSE(HostFileExists(Host("tw.dat/itemlist.tw")));
}

TEST_F(DosShellTest, MoveItemListCreatesTheDataDirectory) {
    BaseName = "TW2";
    MoveItemList();
    EXPECT_TRUE(fs::is_directory(Host("tw2.dat")));
    BaseName = "TW";
}

} // namespace
