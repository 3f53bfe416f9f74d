// The network options screen: bar movement by game type, the screen cell by cell, the edit
// boxes, F2, F10 and Esc, and the launch from Game Options through it.
#include "launch/networkoptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/configfile.h"
#include "core/configrecord.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "launch/gameoptions.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/headless.h"
#include "startup/startup.h"
#include "support/dostext.h"
#include "support/hosthelpers.h"
#include "support/screencells.h"
#include "support/testenv.h"
#include "support/wadfixture.h"
#include "util/files.h"

namespace {

// These are DOS extended key codes, which the tests hand to Keys. Enter (13), Esc (27) and typed
// text are plain characters and go through ScriptKey or ScriptText instead.
constexpr uint8_t Up = 72, Down = 80, F2 = 60, F10 = 68;

// The row (9-20) that carries the selection bar (columns 46-69), 0 when none, -1 for several.
int BarRow() {
    // Only the two end columns of each row are sampled. The first match stores its row; a second
    // turns found into -1, and as -1 is non-zero too, a third match leaves it at -1.
    int found = 0;
    for (int row = 9; row <= 20; row++)
        if (ScreenAttr(46, row) == 0x70 && ScreenAttr(69, row) == 0x70) found = found ? -1 : row;
    return found;
}

// Sets the four global Config fields that decide which rows apply. As the cases below show,
// GameType is 1 IPX, 2 modem, 3 serial, 4 TCP/IP; PlayType 0 is cooperative; CallType is 0 wait, 1
// make call, 2 already connected; node counts from 1.
void SetNetwork(int gameType, int playType, int callType, int node) {
    Config.GameType = static_cast<uint8_t>(gameType);
    Config.PlayType = static_cast<uint8_t>(playType);
    Config.CallType = static_cast<uint8_t>(callType);
    Config.TCPNodeNum = static_cast<uint8_t>(node);
}

// Config and WadTable are globals, so values changed in one Open or Run are still there in the
// next one of the same test. Several tests rely on this to check a stored value after reopening
// the screen.
class NetworkOptionsTest : public GameDirTest {
  protected:
    void SetUp() override {
        GameDirTest::SetUp();
        ASSERT_EQ(DosMakeDir("TW.DAT"), DosOk);
        // The defaults go in before the fixture's own values, which then stand on top of whatever
        // an earlier test left in the globals.
        SetConfigDefaults();
        SetUpMode(1);
        Config.CleanType = 1;
        WadTable[2].FileName.Set("NEWLEVEL");
        // Shown in kilobytes: the title line of the screen test expects "NEWLEVEL.WAD (1,234k)".
        // The figure comes from the table, as the small WAD written below is nowhere near that
        // size.
        WadTable[2].Size = 1234;
        // The map lump name decides the warp: E2M4 is what makes the launch test expect "-WARP 2
        // 4".
        WriteHostFile(Host("newlevel.wad"), BuildWad(NamedLumps({"E2M4", "THINGS"})));
    }
    // Opens the screen; it stays showing when the key script runs out.
    void Open() { EXPECT_THROW(NetworkOptions(2), KeyScriptEnded); }
    // Runs the screen to its end and gives its result.
    bool Run() { return NetworkOptions(2); }

  protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it covers
    // the whole of each test.
    ScopedEnv NoComspec{"COMSPEC", nullptr};
};

// --- Bar movement ------------------------------------------------------------------------------

struct MoveCase {
    const char* Label;
    int GameType, PlayType, CallType, Node;
    // The list is a closed ring: Down from the last row must lead back to the first, and Up from
    // the first to the last.
    std::vector<int> Cycle; // the rows Down visits from row 9, in order
};

TEST(NetworkRows, DownVisitsTheApplicableRowsAndUpTheSameBackwards) {
    // Cooperative play drops row 10. In TCP/IP games the own node's address row, 16 + Node, is
    // dropped as well: node 1 lacks row 17, node 4 lacks row 20.
    const MoveCase cases[] = {
        {"IPX", 1, 1, 0, 1, {9, 10, 11, 12}},
        {"IPX cooperative skips Time Limit", 1, 0, 0, 1, {9, 11, 12}},
        {"modem wait for call skips Phone Number", 2, 1, 0, 1, {9, 10, 13, 14}},
        {"modem make call", 2, 2, 1, 1, {9, 10, 13, 14, 15}},
        {"modem already connected, cooperative", 2, 0, 2, 1, {9, 13, 14}},
        {"serial", 3, 1, 1, 1, {9, 10, 14}},
        {"serial cooperative", 3, 0, 0, 1, {9, 14}},
        {"TCP/IP node 1", 4, 1, 0, 1, {9, 10, 16, 18, 19, 20}},
        {"TCP/IP node 2", 4, 2, 0, 2, {9, 10, 16, 17, 19, 20}},
        {"TCP/IP node 4, cooperative", 4, 0, 0, 4, {9, 16, 17, 18, 19}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.Label);
        SetNetwork(c.GameType, c.PlayType, c.CallType, c.Node);
        size_t n = c.Cycle.size();
        // Each neighbouring pair is tried in both directions, the modulo closing the ring. With
        // {9, 11, 12}, i = 2 checks that Down from 12 gives 9 and Up from 9 gives 12.
        for (size_t i = 0; i < n; i++) {
            EXPECT_EQ(NetworkRowDown(c.Cycle[i]), c.Cycle[(i + 1) % n])
                << "down from " << c.Cycle[i];
            EXPECT_EQ(NetworkRowUp(c.Cycle[(i + 1) % n]), c.Cycle[i])
                << "up from " << c.Cycle[(i + 1) % n];
        }
    }
    // This test has no fixture to reset Config, so it does so itself. The checks above are
    // EXPECTs, which do not return early, so a failed one still gets here.
    SetConfigDefaults();
}

TEST_F(NetworkOptionsTest, BarFollowsTheKeysOnTheScreen) {
    // TCP/IP node 4: Up from row 9 lands on 19 (20 is the own node), Down from 19 on 9.
    SetNetwork(4, 1, 0, 4);
    Keys({Up});
    Open();
    EXPECT_EQ(BarRow(), 19);
    // The bar starts on row 9 again at each opening, so this Up goes to 19 once more and Down
    // wraps from there to 9.
    Keys({Up, Down});
    Open();
    EXPECT_EQ(BarRow(), 9);
}

TEST_F(NetworkOptionsTest, ChangingTheOwnNodeFromOneToThreeMovesTheDimRow) {
    SetNetwork(4, 1, 0, 1);
    Keys({Down, Down}); // row 16
    ScriptKey(13);
    Keys({Down, Down});
    ScriptKey(13); // Node #3
    Open();
    EXPECT_EQ(Config.TCPNodeNum, 3);
    // The own node's row is 16 + TCPNodeNum, so changing the node from 1 to 3 moves the dim label
    // from row 17 to row 19.
    EXPECT_EQ(ScreenAttr(16, 17), Attr(15, 4)); // node 1's row now bright
    EXPECT_EQ(ScreenAttr(16, 19), Attr(12, 4)); // the own node's row dim
    EXPECT_TRUE(Shows(16, "Node #3"));
    Keys({Down, Down, Down}); // reopened: 9, 10, 16, then node 1's row
    Open();
    EXPECT_EQ(BarRow(), 17);
}

// --- The screen ------------------------------------------------------------------------------

struct ScreenCase {
    const char* Title;
    int GameType;
    std::vector<int> BrightRows;
    // Left empty, the values are not compared and only labels and colours are checked for that
    // game type.
    std::vector<std::string> Values; // rows 9-20
};

TEST_F(NetworkOptionsTest, ScreenCellByCellForEachGameType) {
    const std::vector<std::string> labels = {
        "Play Type",       "Time Limit",      "Number Of Players", "IPX Socket",
        "Connect Type",    "COM Port",        "Phone Number",      "Your Node #",
        "Node #1 Address", "Node #2 Address", "Node #3 Address",   "Node #4 Address"};
    // Values of rows that do not apply are drawn too, only their labels are dim. The two value
    // lists differ in one place: with NumPlayers at 3 the modem game still shows "2 Players".
    // Trailing blanks in the strings check that short values are padded to their field, and an
    // empty address must read <NONE>.
    const ScreenCase cases[] = {
        {"IPX Network Game Options",
         1,
         {9, 10, 11, 12},
         {"DeathMatch 1.0", "20 Minutes ", "3 Players", "1234     ", "Make Call        ", "COM2",
          "5551234             ", "Node #2", "10.0.0.1            ", "<NONE>              ",
          "HOST.LAN            ", "<NONE>              "}},
        {"Modem Game Options",
         2,
         {9, 10, 13, 14, 15},
         {"DeathMatch 1.0", "20 Minutes ", "2 Players", "1234     ", "Make Call        ", "COM2",
          "5551234             ", "Node #2", "10.0.0.1            ", "<NONE>              ",
          "HOST.LAN            ", "<NONE>              "}},
        {"Serial Link Game Options", 3, {9, 10, 14}, {}},
        {"TCP/IP Network Game Options", 4, {9, 10, 16, 17, 19, 20}, {}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.Title);
        SetNetwork(c.GameType, 1, 1, 2);
        Config.Timer = 20;
        Config.NumPlayers = 3;
        Config.IPXSocket = 1234;
        Config.ComPort = 2;
        Config.PhoneNum = "5551234";
        Config.TCPPlayer[0] = "10.0.0.1";
        Config.TCPPlayer[1] = "";
        Config.TCPPlayer[2] = "HOST.LAN";
        Config.TCPPlayer[3] = "";
        Open();
        // Code page 437 double-line corners, top left and bottom right, which pin the frame to
        // columns 5-76 and rows 5-23.
        EXPECT_EQ(ScreenChar(5, 5), 0xC9);
        EXPECT_EQ(ScreenChar(76, 23), 0xBC);
        EXPECT_EQ(ScreenAttr(5, 5), Attr(12, 4));
        EXPECT_TRUE(Shows(5, std::string("[ ") + c.Title + " ]"));
        EXPECT_TRUE(Shows(23, "[ <\x18\x19> Move, <ENTER> Change, <F10> Launch!, <ESC> Back Up ]"));
        EXPECT_TRUE(Shows(7, " NEWLEVEL.WAD (1,234k)"));
        for (int row = 9; row <= 20; row++) {
            const std::string& label = labels[row - 9];
            // Label and dots together fill 30 columns: "COM Port" has 8 characters and is followed
            // by 22 dots.
            std::string dotted = label + std::string(30 - label.size(), '.');
            EXPECT_EQ(Cells(16, row, 30), dotted) << row;
            bool bright = false;
            for (int b : c.BrightRows) bright = bright || b == row;
            EXPECT_EQ(ScreenAttr(16, row), Attr(bright ? 15 : 12, 4)) << row;
            // The first dot after the label must be dim on every row, so the bright colour ends
            // with the label's text. For "COM Port" that is column 24.
            EXPECT_EQ(ScreenAttr(16 + static_cast<int>(label.size()), row), Attr(12, 4)) << row;
            // Column 47 is the first character of the value. It lies inside the bar on row 9,
            // where the screen opens, and is black on red elsewhere.
            EXPECT_EQ(ScreenAttr(47, row), row == 9 ? 0x70 : Attr(0, 4)) << row;
            if (!c.Values.empty()) {
                const std::string& v = c.Values[row - 9];
                EXPECT_EQ(Cells(47, row, static_cast<int>(v.size())), v) << row;
            }
        }
        EXPECT_EQ(BarRow(), 9);
        EXPECT_EQ(ScreenAttr(70, 9), Attr(12, 4)); // the bar spans columns 46-69
    }
}

TEST_F(NetworkOptionsTest, HintsOnRowTwentyTwoFollowTheBar) {
    SetNetwork(4, 1, 0, 2);
    Keys({Up}); // row 20
    Open();
    EXPECT_EQ(Cells(32, 22, 16), "<F2> AddressBook");
    EXPECT_EQ(ScreenAttr(32, 22), Attr(14, 4));
    Keys({Up, Up, Up, Up}); // rows 20, 19, 17, then 16: no hint
    Open();
    // Moving off a row with a hint must also wipe it, as row 20 showed one on the way here.
    EXPECT_EQ(Cells(20, 22, 40), std::string(40, ' '));
    SetNetwork(1, 1, 0, 1);
    Keys({Down, Down, Down}); // row 12
    Open();
    // The three hints are all padded to 16 columns, so each one fully covers another drawn before
    // it.
    EXPECT_TRUE(Shows(22, "  <F2> Random   "));
    SetNetwork(2, 1, 1, 1);
    Keys({Up}); // row 15
    Open();
    EXPECT_TRUE(Shows(22, " <F2> PhoneBook "));
}

// --- Edit boxes ------------------------------------------------------------------------------

struct EntryCase {
    const char* Typed;
    int Expected;
};

TEST_F(NetworkOptionsTest, TimeLimitAndSocketEntriesKeepTheirRanges) {
    // Input that is empty, negative or no number stores 0 instead of keeping the old limit.
    const EntryCase timer[] = {{"999", 999}, {"0", 0}, {"", 0}, {"5", 5}, {"-3", 0}, {"X", 0}};
    for (const EntryCase& c : timer) {
        SCOPED_TRACE(std::string("timer ") + c.Typed);
        SetNetwork(1, 1, 0, 1);
        // A value that no case expects, so an entry that was not stored cannot pass by chance. The
        // 5 in the socket cases below does the same.
        Config.Timer = 77;
        Keys({Down});
        ScriptKey(13);
        ScriptText(c.Typed);
        ScriptKey(13);
        Open();
        EXPECT_EQ(Config.Timer, c.Expected);
    }
    // 60000 is the highest socket accepted. Above it the result is 0, not the limit: 60001 is not
    // cut down to 60000.
    const EntryCase socket[] = {{"60000", 60000}, {"60001", 0}, {"65000", 0}, {"0", 0}, {"17", 17}};
    for (const EntryCase& c : socket) {
        SCOPED_TRACE(std::string("socket ") + c.Typed);
        SetNetwork(1, 1, 0, 1);
        Config.IPXSocket = 5;
        Keys({Down, Down, Down});
        ScriptKey(13);
        ScriptText(c.Typed);
        ScriptKey(13);
        Open();
        EXPECT_EQ(Config.IPXSocket, c.Expected);
    }
}

TEST_F(NetworkOptionsTest, EditBoxesShowOldValuesAndEscKeepsThem) {
    SetNetwork(1, 1, 0, 1);
    Config.Timer = 1;
    Keys({Down});
    ScriptKey(13);
    ScriptText("12"); // a time limit is at most three digits: the 4th is not taken
    // The script ends before Enter, so the box stays on the screen with the old value beside the
    // text typed so far. The old limit of 1 also checks the singular "Minute".
    Open();
    EXPECT_TRUE(Shows(10, "[ Time Limit ]"));
    EXPECT_TRUE(Shows(12, "Old Time Limit:    1 Minute "));
    EXPECT_TRUE(Shows(13, "New Time Limit:  12  Minutes"));
    EXPECT_EQ(ScreenAttr(20, 10), Attr(13, 5));
    Keys({Down});
    ScriptKey(13);
    ScriptText("1234");
    ScriptKey(13);
    Open();
    EXPECT_EQ(Config.Timer, 123);
    Keys({Down});
    ScriptKey(13);
    ScriptText("5");
    ScriptKey(27);
    Open();
    EXPECT_EQ(Config.Timer, 123);

    SetNetwork(4, 1, 0, 2);
    Config.TCPPlayer[0] = "";
    Keys({Down, Down, Down}); // row 17
    ScriptKey(13);
    ScriptText("gamebox.lan");
    Open();
    EXPECT_TRUE(Shows(12, "Old Node #1 Address:  <NONE>"));
    EXPECT_EQ(ScreenAttr(15, 10), Attr(13, 5)); // the wide form
    Keys({Down, Down, Down});
    ScriptKey(13);
    ScriptText("gamebox.lan");
    ScriptKey(13);
    Open();
    // Addresses typed in this box are stored in upper case.
    EXPECT_EQ(Config.TCPPlayer[0], "GAMEBOX.LAN");
    EXPECT_TRUE(Shows(17, "GAMEBOX.LAN"));
}

TEST_F(NetworkOptionsTest, PhoneNumberBoxTakesAnEmptyEntry) {
    SetNetwork(2, 1, 1, 1);
    Config.PhoneNum = "5551234";
    Keys({Up}); // row 15
    ScriptKey(13);
    // The first Enter opens the box and this one accepts it with nothing typed, which clears the
    // stored number. Keeping the old one takes Esc.
    ScriptKey(13);
    Open();
    EXPECT_EQ(Config.PhoneNum, "");
    EXPECT_TRUE(Shows(15, "<NONE>"));
}

TEST_F(NetworkOptionsTest, F2GivesARandomSocketAndOpensTheBooks) {
    SetNetwork(1, 1, 0, 1);
    Config.IPXSocket = 60000; // never a random result
    Keys({Down, Down, Down, F2});
    Open();
    EXPECT_LT(Config.IPXSocket, 60000);
    // The blanks after the digits check that a shorter number leaves nothing of the 60000 shown
    // before it.
    EXPECT_TRUE(Shows(12, std::to_string(Config.IPXSocket) + "     "));

    SetNetwork(2, 1, 1, 1);
    Keys({Up, F2});
    Open();
    EXPECT_TRUE(Shows(2, "[ Phone Book ]"));
    SetNetwork(4, 1, 0, 1);
    Keys({Up, F2});
    Open();
    EXPECT_TRUE(Shows(2, "[ Address Book ]"));
    // No address book file exists in this test, so the first entry shows both placeholders.
    EXPECT_TRUE(Shows(4, "<NO DESCRIPTION ENTERED>             .... <NO ADDRESS ENTERED>"));
}

TEST_F(NetworkOptionsTest, EscBacksUpAndF10GoesAheadKeepingTheValues) {
    SetNetwork(4, 1, 0, 1);
    ScriptKey(13);
    Keys({Down}); // Cooperative
    ScriptKey(13);
    ScriptKey(27);
    EXPECT_FALSE(Run());
    // Esc makes the screen return false but does not undo the choice: PlayType went from 1 to 2
    // and stays there.
    EXPECT_EQ(Config.PlayType, 2);
    Keys({F10});
    EXPECT_TRUE(Run());
    EXPECT_FALSE(FileExists("AUTOSYNC.TW")); // published only for IPX
}

// --- Node addresses --------------------------------------------------------------------------

TEST(NetworkAddresses, HostNamesAndAddressesWithOptionalPorts) {
    // Unbracketed colons are read as part of an IPv6 address, so giving one a port takes brackets,
    // as in [::1]:2342. A plain name or IPv4 address takes the port directly.
    const char* good[] = {
        "127.0.0.1", "10.0.0.2:2400", "HOST",      "GAMEBOX.LAN",     "a-b.example",
        "::1",       "[::1]:2342",    "FE80::1:2", "1:2:3:4:5:6:7:8", "::FFFF:10.0.0.1",
        "X1"};
    const char* bad[] = {"",
                         "10.0.0.2|ID",
                         "10.0.0.256",
                         "1.2.3",
                         "HOST:0",
                         "HOST:65536",
                         "HOST:",
                         "-HOST",
                         "HOST-",
                         "A..B",
                         "A B",
                         "%PATH%",
                         "[::1",
                         "1::2::3",
                         "@FILE",
                         "1.2.3.4.5",
                         "HOST;ID",
                         "[::1]2342",
                         "1:2:3:4:5:6:7:8:9"};
    for (const char* a : good) EXPECT_TRUE(IsNetworkAddress(a)) << a;
    for (const char* a : bad) EXPECT_FALSE(IsNetworkAddress(a)) << a;
}

// --- From Game Options to the launch ---------------------------------------------------------

struct LaunchCase {
    const char* Label;
    int GameType, PlayType, CallType, Node;
    std::vector<std::string> NetworkLines; // response lines between -NOSFX/-NOMUSIC and -FILE
    std::string RunLine;                   // line 2 of TWRUN.BAT
};

TEST_F(NetworkOptionsTest, ResponseFileAndDriverCommandLineForEachGameType) {
    const LaunchCase cases[] = {
        {"IPX",
         1,
         1,
         0,
         1,
         {"-NODES 3", "-PORT 1234", "-DEATHMATCH", "-TIMER 20"},
         "ECHO | IPXSETUP.EXE @TW.DAT\\RESPONSE.TW"},
        {"modem wait for call",
         2,
         2,
         0,
         1,
         {"-COM2", "-ANSWER", "-DEATHMATCH", "-ALTDEATH", "-TIMER 20"},
         "ECHO | SERSETUP.EXE @TW.DAT\\RESPONSE.TW"},
        {"modem make call",
         2,
         0,
         1,
         1,
         {"-COM2", "-DIAL GAMEBOX.LAN"},
         "ECHO | SERSETUP.EXE @TW.DAT\\RESPONSE.TW"},
        {"serial", 3, 0, 2, 1, {"-COM2"}, "ECHO | SERSETUP.EXE @TW.DAT\\RESPONSE.TW"},
        {"TCP/IP node 2",
         4,
         1,
         0,
         2,
         {"-DEATHMATCH", "-TIMER 20"},
         "ECHO | TCPSETUP.EXE @TW.DAT\\RESPONSE.TW -NET 2 127.0.0.1 HOST.LAN:2400"},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.Label);
        SetNetwork(c.GameType, c.PlayType, c.CallType, c.Node);
        Config.Timer = 20;
        Config.NumPlayers = 3;
        Config.IPXSocket = 1234;
        Config.ComPort = 2;
        Config.DialPrefix = "";
        Config.PhoneNum = "GAMEBOX.LAN";
        Config.TCPPlayer[0] = "127.0.0.1";
        Config.TCPPlayer[1] = "MY.OWN";
        Config.TCPPlayer[2] = "";
        Config.TCPPlayer[3] = "HOST.LAN:2400";
        // The first F10 leaves Game Options for the network screen, the second launches from
        // there.
        Keys({F10, F10});
        try {
            GameOptions(2, false);
            // A launch ends the program, which arrives here as ProgramExited, so coming back from
            // GameOptions at all is a failure.
            ADD_FAILURE() << "no launch";
        } catch (const ProgramExited& e) {
            EXPECT_EQ(e.Status, 255);
        }
        std::vector<std::string> expected = {"-WARP 2 4", "-SKILL 4"};
        expected.insert(expected.end(), c.NetworkLines.begin(), c.NetworkLines.end());
        expected.push_back("-FILE NEWLEVEL.WAD");
        EXPECT_EQ(ReadHostFile(Host("tw.dat/response.tw")), DosTextLines(expected));
        EXPECT_EQ(ReadHostFile(Host("twrun.bat")),
                  DosTextLines({"@ECHO OFF", c.RunLine, "TW.BAT /1 /RETURN"}));
        EXPECT_EQ(FileExists("AUTOSYNC.TW"), c.GameType == 1);
        // The IPX case runs first and leaves this file behind. Without the delete the modem case
        // after it would find it and fail the check above.
        DeleteFile("AUTOSYNC.TW");
        DeleteFile("TWRUN.BAT");
    }
}

TEST_F(NetworkOptionsTest, EscOnTheNetworkScreenComesBackToGameOptions) {
    SetNetwork(3, 1, 0, 1);
    Keys({F10});
    ScriptKey(27);
    // The key script running out shows that Game Options is waiting for input again after Esc,
    // rather than having returned.
    EXPECT_THROW(GameOptions(2, false), KeyScriptEnded);
    EXPECT_TRUE(Shows(5, "[ Game Options ]"));
    EXPECT_FALSE(FileExists("TWRUN.BAT"));
}

TEST_F(NetworkOptionsTest, ABadNodeAddressRefusesTheLaunchNamingTheEntry) {
    SetNetwork(4, 1, 0, 1);
    Config.TCPPlayer[0] = "X|ID"; // the own node's entry: never used
    // TCPPlayer is indexed from 0 while nodes count from 1, so this entry is the one the message
    // calls Node #3 and TCPPlayer3.
    Config.TCPPlayer[2] = "10.0.0.2|ID";
    Keys({F10, F10});
    EXPECT_THROW(GameOptions(2, false), KeyScriptEnded);
    // The message may stand on any of the 25 rows, so the test does not depend on where the box is
    // drawn.
    bool named = false;
    for (int row = 1; row <= 25; row++)
        named = named || Shows(row, "Node #3 Address (TCPPlayer3) Is Not Valid");
    EXPECT_TRUE(named);
    EXPECT_FALSE(FileExists("TWRUN.BAT"));
    // Neither file may exist, so the addresses have to be checked before anything is written for
    // the launch.
    EXPECT_FALSE(FileExists("TW.DAT\\RESPONSE.TW"));
    // A key closes the box and Game Options goes on.
    Keys({F10, F10});
    // Config still holds the bad address, so the same box comes up again and this key is what
    // closes it.
    ScriptKey(27);
    EXPECT_THROW(GameOptions(2, false), KeyScriptEnded);
    EXPECT_TRUE(Shows(5, "[ Game Options ]"));
    EXPECT_FALSE(FileExists("TWRUN.BAT"));
}

} // namespace
