// Network games for real: two game directories on this machine, two Tarnwicks in two
// terminals, two chocolate-doom engines started by the network drivers, one game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "core/recordbytes.h"
#include "support/hosthelpers.h"
#include "support/recordfixture.h"
#include "support/testenv.h"
#include "support/tmuxsession.h"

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

TmuxSession StartPlayer(const std::string& root, const std::string& dir) {
    return StartTmux(dir,
                     "env HOME=" + ShellQuote(root + "/home") +
                         " SDL_AUDIODRIVER=dummy TW_NET_WAIT=120 TERM=xterm-256color " TW_SOURCE_DIR
                         "/tests/support/with-xvfb.sh " TW_BIN_DIR "/tw; echo EXIT=$?");
}

// The two engines are in one game: each says which of the two players it is.
void ExpectOneGame(const TmuxSession& a, const TmuxSession& b) {
    EXPECT_TRUE(TmuxWaitFor(a, "player 1 of 2 (2 nodes)", 60)) << TmuxCapture(a);
    EXPECT_TRUE(TmuxWaitFor(b, "player 2 of 2 (2 nodes)", 60)) << TmuxCapture(b);
}

// Ends both engines by their ids and sees both Tarnwicks come back with the Status window.
void EndAndComeBack(const std::string& dirA, const std::string& dirB, TmuxSession& a,
                    TmuxSession& b) {
    EXPECT_TRUE(EndEngines(dirA));
    EXPECT_TRUE(EndEngines(dirB));
    for (TmuxSession* s : {&a, &b}) {
        ASSERT_TRUE(TmuxWaitFor(*s, "Elapsed This Play:", 60)) << TmuxCapture(*s);
        EXPECT_NE(TmuxCapture(*s).find("HANGAR.WAD ("), std::string::npos);
        TmuxKeys(*s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(*s, "Total WADs:")) << TmuxCapture(*s);
        TmuxKeys(*s, "Escape");
        ASSERT_TRUE(TmuxWaitFor(*s, "Exit Tarnwick")) << TmuxCapture(*s);
        TmuxKeys(*s, "Y", true);
        EXPECT_TRUE(TmuxWaitFor(*s, "EXIT=0", 20)) << TmuxCapture(*s);
    }
}

// A UDP port of this test run's own, so that runs in other build directories at the same
// time never join (or block) each other's games.
std::string OwnPort() {
    return std::to_string(20000 + getpid() % 20000);
}

class NetworkGame : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists("/usr/games/chocolate-doom") || !fs::exists(Freedoom1) ||
            RunCaptured("command -v Xvfb").empty())
            GTEST_SKIP() << "needs chocolate-doom, freedoom and Xvfb";
        Root = MakeTempDir("netgame");
    }
    void TearDown() override {
        // Whatever happened, no engine outlives the test.
        if (!DirA.empty()) EndEngines(DirA);
        if (!DirB.empty()) EndEngines(DirB);
        StopTmux(A);
        StopTmux(B);
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
    }
    std::string Root, DirA, DirB;
    TmuxSession A, B;
};

TEST_F(NetworkGame, TcpIpWithNodeAddresses) {
    DirA = MakePlayer(
        Root, "one",
        "GameType=4\r\nPlayType=0\r\nTCPNodeNum=1\r\nTCPPlayer2=127.0.0.1\r\nTCPParam=-PORT " +
            OwnPort() + "\r\n");
    DirB = MakePlayer(
        Root, "two",
        "GameType=4\r\nPlayType=0\r\nTCPNodeNum=2\r\nTCPPlayer1=127.0.0.1\r\nTCPParam=-PORT " +
            OwnPort() + "\r\n");
    A = StartPlayer(Root, DirA);
    B = StartPlayer(Root, DirB);
    for (TmuxSession* s : {&A, &B}) {
        ASSERT_TRUE(TmuxWaitFor(*s, "Total WADs:")) << TmuxCapture(*s);
        TmuxKeys(*s, "Down");
        TmuxKeys(*s, "Enter");
        ASSERT_TRUE(TmuxWaitFor(*s, "[ Game Options ]", 20)) << TmuxCapture(*s);
        TmuxKeys(*s, "F10");
        ASSERT_TRUE(TmuxWaitFor(*s, "[ TCP/IP Network Game Options ]")) << TmuxCapture(*s);
        TmuxKeys(*s, "F10");
    }
    ExpectOneGame(A, B);
    EXPECT_NE(ReadHostFile(DirB + "/twrun.bat")
                  .find("ECHO | TCPSETUP.EXE @TW.DAT\\RESPONSE.TW -NET 2 127.0.0.1\r\n"),
              std::string::npos);
    EndAndComeBack(DirA, DirB, A, B);
}

TEST_F(NetworkGame, IpxThroughAutoSync) {
    DirA = MakePlayer(Root, "one",
                      "GameType=1\r\nNumPlayers=2\r\nPlayType=0\r\nSkillLevel=2\r\nIPXSocket=" +
                          OwnPort() + "\r\n");
    // The follower's common directory gets the record only once the publisher is the server
    // (as a slow network file system would have it), so that the two never search at once.
    DirB = MakePlayer(Root, "two", "GameType=0\r\nSkillLevel=5\r\n", "later");
    A = StartPlayer(Root, DirA);
    B = StartPlayer(Root, DirB);
    ASSERT_TRUE(TmuxWaitFor(A, "Total WADs:")) << TmuxCapture(A);
    ASSERT_TRUE(TmuxWaitFor(B, "Total WADs:")) << TmuxCapture(B);
    // The follower waits before anything is published.
    TmuxKeys(B, "M-a");
    ASSERT_TRUE(TmuxWaitFor(B, "Attempting To Auto-Sync")) << TmuxCapture(B);
    TmuxKeys(A, "Down");
    TmuxKeys(A, "Enter");
    ASSERT_TRUE(TmuxWaitFor(A, "[ Game Options ]", 20)) << TmuxCapture(A);
    TmuxKeys(A, "F10");
    ASSERT_TRUE(TmuxWaitFor(A, "[ IPX Network Game Options ]")) << TmuxCapture(A);
    TmuxKeys(A, "F10");
    ASSERT_TRUE(TmuxWaitFor(A, "Connected to local server", 60)) << TmuxCapture(A);
    std::string record = ReadHostFile(Root + "/shared/autosync.tw");
    ASSERT_EQ(record.size(), 34u);
    EXPECT_EQ(record.substr(0, 7), "\x06HANGAR");
    EXPECT_EQ(record[11], 2); // the publisher's skill
    // Local broadcast: the search the driver makes must see the waiting server.
    std::string search =
        RunCaptured("cd " + ShellQuote(DirA) + " && env HOME=" + ShellQuote(Root + "/home") +
                    " " TW_SOURCE_DIR "/tests/support/with-xvfb.sh ./DOOM.EXE -localsearch -port " +
                    OwnPort() + " </dev/null 2>&1");
    if (search.find("1 server(s) found") == std::string::npos)
        GTEST_SKIP() << "local broadcast is not delivered here: " << search;
    fs::copy_file(Root + "/shared/autosync.tw", Root + "/later/autosync.tw");
    ExpectOneGame(A, B);
    // The follower took the publisher's settings over: its skill, not its own.
    std::string config = ReadHostFile(DirB + "/tw.dat/tw.cfg");
    EXPECT_NE(config.find("SkillLevel=2"), std::string::npos) << config;
    EXPECT_NE(config.find("GameType=1"), std::string::npos) << config;
    EndAndComeBack(DirA, DirB, A, B);
    // Each IPX return deletes the record in its common directory.
    EXPECT_FALSE(fs::exists(Root + "/shared/autosync.tw"));
    EXPECT_FALSE(fs::exists(Root + "/later/autosync.tw"));
}

} // namespace
