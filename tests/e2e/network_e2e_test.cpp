// Network games for real: game directories on this machine, a Tarnwick in a terminal for each,
// chocolate-doom engines started by the network drivers, one game, all in a private network.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/recordbytes.h"
#include "support/hosthelpers.h"
#include "support/privatenetwork.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"
#include "support/twkeys.h"

namespace fs = std::filesystem;

namespace {

const char* const Freedoom1 = "/usr/share/games/doom/freedoom1.wad";

std::string Record(const std::string& name, const std::string& description,
                   const std::string& level) {
    WadRecord r;
    r.FileName.Set(name);
    r.Description.Set(description);
    r.Group = name == "DOOM" ? 0 : 1;
    r.Flags.Set("SCD-");
    r.EpisodeMission.Set(level);
    return WadRecordBytes(r);
}

// The process ids of the engines running in host directory dir.
std::vector<int> EnginesIn(const std::string& dir) {
    std::vector<int> pids;
    std::error_code ec;
    fs::path want = fs::canonical(dir, ec);
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code e1, e2;
        fs::path exe = fs::read_symlink(entry.path() / "exe", e1);
        fs::path cwd = fs::read_symlink(entry.path() / "cwd", e2);
        if (e1 || e2 || exe.filename() != "chocolate-doom" || cwd != want) continue;
        pids.push_back(std::stoi(name));
    }
    return pids;
}

// Ends the engines of dir by their process ids; true when there were any.
bool EndEngines(const std::string& dir) {
    std::vector<int> pids = EnginesIn(dir);
    for (int pid : pids) kill(pid, SIGTERM);
    return !pids.empty();
}

// One player's game directory: the game, the adapter and the drivers, HANGAR.WAD in the list,
// the given settings, and SHARED linked to the common directory common below root.
std::string MakePlayer(const std::string& root, const std::string& name,
                       const std::string& settings, const std::string& common = "shared") {
    std::string dir = root + "/" + name;
    fs::create_directories(dir);
    fs::create_symlink(Freedoom1, dir + "/DOOM.WAD");
    fs::create_directories(root + "/" + common);
    fs::create_directory_symlink(root + "/" + common, dir + "/SHARED");
    std::string ports = std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/";
    for (const char* program : {"DOOM.EXE", "IPXSETUP.EXE", "TCPSETUP.EXE"}) {
        fs::copy_file(ports + program, dir + "/" + program);
        fs::permissions(dir + "/" + program, fs::perms::owner_all);
    }
    std::string made =
        RunCaptured("cd " + ShellQuote(dir) + " && " TW_BIN_DIR "/mkwad HANGAR.WAD " + Freedoom1 +
                    " E1M1=E1M1 && echo made");
    EXPECT_NE(made.find("made"), std::string::npos) << made;
    WriteHostFile(dir + "/tw.dat/tw.cfg",
                  "Version=v1.01\r\nCommonPath=C:\\SHARED\\\r\n" + settings);
    WriteHostFile(dir + "/tw.dat/waddata.tw", Record("DOOM", "DOOM - The Original", "MULT") +
                                                  Record("HANGAR", "Hangar", "E1M1"));
    return dir;
}

// Starts a player's Tarnwick inside the network net, with the waiting limit given.
TmuxSession StartPlayer(const PrivateNetwork& net, const std::string& root, const std::string& dir,
                        int waitLimit = 120) {
    return StartTmux(
        dir,
        InsideNetwork(net, "env HOME=" + ShellQuote(root + "/home") +
                               " SDL_AUDIODRIVER=dummy TW_NET_WAIT=" + std::to_string(waitLimit) +
                               " TERM=xterm-256color " TW_SOURCE_DIR
                               "/tests/support/with-xvfb.sh " TW_BIN_DIR "/tw; echo EXIT=$?"));
}

// Opens Game Options on HANGAR.WAD (second in the list) and confirms both screens with F10.
void LaunchHangar(TmuxSession& s, const std::string& networkScreen) {
    ASSERT_TRUE(TmuxWaitFor(s, "Total WADs:")) << TmuxCapture(s);
    TmuxKeys(s, "Down");
    TmuxKeys(s, "Enter");
    ASSERT_TRUE(TmuxWaitFor(s, "[ Game Options ]", 20)) << TmuxCapture(s);
    TmuxKeys(s, "F10");
    ASSERT_TRUE(TmuxWaitFor(s, networkScreen)) << TmuxCapture(s);
    TmuxKeys(s, "F10");
}

// Each engine says which player of the game it is: together they are players 1 to n of n.
void ExpectOneGame(const std::vector<TmuxSession*>& players) {
    std::string count = std::to_string(players.size());
    std::vector<bool> seen(players.size() + 1, false);
    for (TmuxSession* s : players) {
        std::string of = " of " + count + " (" + count + " nodes)";
        ASSERT_TRUE(TmuxWaitFor(*s, of, 60)) << TmuxCapture(*s);
        std::string shown = TmuxCapture(*s);
        size_t at = shown.rfind("player ", shown.find(of));
        ASSERT_NE(at, std::string::npos) << shown;
        int number = std::atoi(shown.c_str() + at + 7);
        ASSERT_TRUE(number >= 1 && number <= static_cast<int>(players.size())) << shown;
        EXPECT_FALSE(seen[number]) << "player " << number << " twice";
        seen[number] = true;
    }
}

// Ends the engines by their ids and sees each Tarnwick come back with the Status window.
void EndAndComeBack(const std::vector<std::string>& dirs,
                    const std::vector<TmuxSession*>& players) {
    for (const std::string& dir : dirs) EXPECT_TRUE(EndEngines(dir)) << dir;
    for (TmuxSession* s : players) {
        ASSERT_TRUE(TmuxWaitFor(*s, "Elapsed This Play:", 60)) << TmuxCapture(*s);
        EXPECT_NE(TmuxCapture(*s).find("HANGAR.WAD ("), std::string::npos);
        TmuxKeys(*s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(*s, "Total WADs:")) << TmuxCapture(*s);
        EXPECT_TRUE(TmuxQuitTarnwick(*s, 20)) << TmuxCapture(*s);
    }
}

// Every game runs in a network namespace of its own: nothing leaves it, ports never clash with
// another run, and its local network carries broadcasts whatever the machine's has.
class NetworkGame : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists("/usr/games/chocolate-doom") || !fs::exists(Freedoom1) ||
            RunCaptured("command -v Xvfb").empty())
            GTEST_SKIP() << "needs chocolate-doom, freedoom and Xvfb";
        Root = MakeTempDir("netgame");
        MakeNetwork(true);
    }
    void MakeNetwork(bool withLan) {
        EndPrivateNetwork(Net);
        MakePrivateNetwork(Net, Root, withLan);
        if (!Net.Refused.empty()) GTEST_SKIP() << "no network namespace here: " << Net.Refused;
    }
    void TearDown() override {
        // Whatever happened, no engine outlives the test.
        for (const std::string& dir : {DirA, DirB, DirC})
            if (!dir.empty()) EndEngines(dir);
        StopTmux(A);
        StopTmux(B);
        StopTmux(C);
        EndPrivateNetwork(Net);
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
    }
    std::string Root, DirA, DirB, DirC;
    TmuxSession A, B, C;
    PrivateNetwork Net;
};

TEST_F(NetworkGame, TcpIpWithNodeAddresses) {
    DirA = MakePlayer(Root, "one",
                      "GameType=4\r\nPlayType=0\r\nTCPNodeNum=1\r\nTCPPlayer2=127.0.0.1\r\n");
    DirB = MakePlayer(Root, "two",
                      "GameType=4\r\nPlayType=0\r\nTCPNodeNum=2\r\nTCPPlayer1=127.0.0.1\r\n");
    A = StartPlayer(Net, Root, DirA);
    B = StartPlayer(Net, Root, DirB);
    for (TmuxSession* s : {&A, &B}) LaunchHangar(*s, "[ TCP/IP Network Game Options ]");
    ExpectOneGame({&A, &B});
    EXPECT_NE(ReadHostFile(DirB + "/twrun.bat")
                  .find("ECHO | TCPSETUP.EXE @TW.DAT\\RESPONSE.TW -NET 2 127.0.0.1\r\n"),
              std::string::npos);
    EndAndComeBack({DirA, DirB}, {&A, &B});
}

TEST_F(NetworkGame, TcpIpThreePlayers) {
    DirA = MakePlayer(Root, "one",
                      "GameType=4\r\nPlayType=0\r\nTCPNodeNum=1\r\nTCPPlayer2=127.0.0.1\r\n"
                      "TCPPlayer3=127.0.0.1\r\n");
    DirB = MakePlayer(Root, "two",
                      "GameType=4\r\nPlayType=0\r\nTCPNodeNum=2\r\nTCPPlayer1=127.0.0.1\r\n");
    DirC = MakePlayer(Root, "three",
                      "GameType=4\r\nPlayType=0\r\nTCPNodeNum=3\r\nTCPPlayer1=127.0.0.1\r\n");
    A = StartPlayer(Net, Root, DirA);
    B = StartPlayer(Net, Root, DirB);
    C = StartPlayer(Net, Root, DirC);
    for (TmuxSession* s : {&A, &B, &C}) LaunchHangar(*s, "[ TCP/IP Network Game Options ]");
    ExpectOneGame({&A, &B, &C});
    EndAndComeBack({DirA, DirB, DirC}, {&A, &B, &C});
}

// A modem game over the network: Wait For Call serves, Make Call connects to the number, which
// is the answering machine's address.
TEST_F(NetworkGame, ModemMakeCallToAnAddress) {
    DirA = MakePlayer(Root, "one", "GameType=2\r\nPlayType=0\r\nCallType=0\r\n");
    DirB = MakePlayer(Root, "two",
                      "GameType=2\r\nPlayType=0\r\nCallType=1\r\nDialPrefix=\r\n"
                      "PhoneNum=10.9.0.1\r\n");
    A = StartPlayer(Net, Root, DirA);
    LaunchHangar(A, "[ Modem Game Options ]");
    ASSERT_TRUE(TmuxWaitFor(A, "Connected to local server", 60)) << TmuxCapture(A);
    B = StartPlayer(Net, Root, DirB);
    LaunchHangar(B, "[ Modem Game Options ]");
    ExpectOneGame({&A, &B});
    EXPECT_NE(ReadHostFile(DirB + "/tw.dat/response.tw").find("-DIAL 10.9.0.1\r\n"),
              std::string::npos);
    EndAndComeBack({DirA, DirB}, {&A, &B});
}

// Auto-sync, both ways round: the follower already waiting when the publisher presses F10 (so
// that both drivers start in the same second), and the publisher's game already waiting when
// the follower presses Alt-A. Either way the follower joins the publisher's game.
class AutoSyncGame : public NetworkGame, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoSyncGame, FollowerJoinsThePublishersGame) {
    bool followerFirst = GetParam();
    DirA = MakePlayer(Root, "one", "GameType=1\r\nNumPlayers=2\r\nPlayType=0\r\nSkillLevel=2\r\n");
    DirB = MakePlayer(Root, "two", "GameType=0\r\nSkillLevel=5\r\n");
    A = StartPlayer(Net, Root, DirA);
    B = StartPlayer(Net, Root, DirB);
    ASSERT_TRUE(TmuxWaitFor(B, "Total WADs:")) << TmuxCapture(B);
    if (followerFirst) {
        TmuxKeys(B, "M-a");
        ASSERT_TRUE(TmuxWaitFor(B, "Attempting To Auto-Sync")) << TmuxCapture(B);
    }
    LaunchHangar(A, "[ IPX Network Game Options ]");
    if (!followerFirst) {
        ASSERT_TRUE(TmuxWaitFor(A, "Connected to local server", 60)) << TmuxCapture(A);
        TmuxKeys(B, "M-a");
    }
    ExpectOneGame({&A, &B});
    std::string record = ReadHostFile(Root + "/shared/autosync.tw");
    ASSERT_EQ(record.size(), 34u);
    EXPECT_EQ(record.substr(0, 7), "\x06HANGAR");
    EXPECT_EQ(record[11], 2); // the publisher's skill
    // The follower took the publisher's settings over: its skill, not its own.
    std::string config = ReadHostFile(DirB + "/tw.dat/tw.cfg");
    EXPECT_NE(config.find("SkillLevel=2"), std::string::npos) << config;
    EXPECT_NE(config.find("GameType=1"), std::string::npos) << config;
    EndAndComeBack({DirA, DirB}, {&A, &B});
    // The IPX return deletes the record in the common directory.
    EXPECT_FALSE(fs::exists(Root + "/shared/autosync.tw"));
}

INSTANTIATE_TEST_SUITE_P(BothOrders, AutoSyncGame, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "FollowerFirst" : "PublisherFirst");
                         });

// Driver failures: the driver's line stays on the terminal until Enter, asked once, and the
// return says the game did not start and records no play.
TEST_F(NetworkGame, DriverFailuresAreShownOnceAndAreNoPlay) {
    struct Case {
        const char* What;
        bool WithLan;
        const char* Settings;
        const char* Screen;
        int WaitLimit;
        const char* Line;
    };
    const Case cases[] = {
        {"number that is no address", true,
         "GameType=2\r\nPlayType=0\r\nCallType=1\r\nDialPrefix=\r\nPhoneNum=(555)123-4567\r\n",
         "[ Modem Game Options ]", 120, "(555)123-4567: not a host name or address"},
        {"nobody calls", true, "GameType=2\r\nPlayType=0\r\nCallType=0\r\n",
         "[ Modem Game Options ]", 3, "no game started: still missing players after 3 seconds"},
        {"no broadcast route", false, "GameType=1\r\nNumPlayers=2\r\nPlayType=0\r\n",
         "[ IPX Network Game Options ]", 120,
         "no local network is reachable for an IPX or serial game"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        MakeNetwork(c.WithLan);
        DirA = MakePlayer(Root, "p" + std::to_string(++n), c.Settings);
        A = StartPlayer(Net, Root, DirA, c.WaitLimit);
        ASSERT_TRUE(TmuxWaitFor(A, "Total WADs:")) << TmuxCapture(A);
        std::string database = ReadHostFile(DirA + "/tw.dat/waddata.tw");
        LaunchHangar(A, c.Screen);
        ASSERT_TRUE(TmuxWaitFor(A, "Press Enter to return to Tarnwick.", 60)) << TmuxCapture(A);
        std::string shown = TmuxCapture(A);
        EXPECT_NE(shown.find(c.Line), std::string::npos) << shown;
        size_t first = shown.find("Press Enter");
        EXPECT_EQ(shown.find("Press Enter", first + 1), std::string::npos) << shown;
        TmuxKeys(A, "Enter");
        ASSERT_TRUE(TmuxWaitFor(A, "The Game Did Not Start", 20)) << TmuxCapture(A);
        shown = TmuxCapture(A);
        EXPECT_NE(shown.find(c.Line), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Elapsed This Play:"), std::string::npos) << shown;
        TmuxKeys(A, "Enter");
        ASSERT_TRUE(TmuxWaitFor(A, "Total WADs:")) << TmuxCapture(A);
        EXPECT_EQ(ReadHostFile(DirA + "/tw.dat/waddata.tw"), database);
        EXPECT_TRUE(TmuxQuitTarnwick(A, 20)) << TmuxCapture(A);
        EXPECT_TRUE(EnginesIn(DirA).empty());
        StopTmux(A);
    }
}

} // namespace
