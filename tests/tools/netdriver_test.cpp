// The network drivers (IPXSETUP.EXE, SERSETUP.EXE, TCPSETUP.EXE) run against a stand-in game
// that answers local-network searches as told and otherwise waits for players until ended.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

// A search (-localsearch) counts itself in "searches", notes TW_NO_WAIT in "search-env" and
// lists a server at FAKE_SERVER from search number FAKE_FOUND_AT on; with FAKE_NO_ROUTE it
// fails as the engine does without a route for broadcasts. The game itself writes its
// arguments into "game" and waits until SIGTERM (noted in "signal"), or with FAKE_START says
// it has started and ends.
const char* FakeGame = R"sh(#!/bin/sh
out=$FAKE_OUT
case " $* " in
*" -localsearch "*)
    n=$(cat "$out/searches" 2>/dev/null || echo 0)
    n=$((n + 1))
    echo "$n" >"$out/searches"
    echo "TW_NO_WAIT=$TW_NO_WAIT" >"$out/search-env"
    if [ -n "$FAKE_NO_ROUTE" ]; then
        echo "NET_SDL_SendPacket: Error transmitting packet: "
        echo "Searching for servers on local LAN ..."
        echo "DOOM.EXE: engine ended with status 255" >&2
        exit 1
    fi
    echo "Searching for servers on local LAN ..."
    echo "Ping Address           Players Description"
    if [ "$n" -ge "${FAKE_FOUND_AT:-999}" ]; then
        echo "   6 $FAKE_SERVER        1/4 (ultdoom) Unnamed server"
    fi
    exit 0
    ;;
esac
printf '%s\n' "$@" >"$out/game"
if [ -n "$FAKE_START" ]; then
    echo "player 1 of 2 (2 nodes)"
    exit 0
fi
trap 'echo TERM >"$out/signal"; exit 143' TERM
while :; do sleep 0.05; done
)sh";

class NetDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Root = MakeTempDir("netdriver");
        Dir = Root + "/game";
        Out = Root + "/out";
        fs::create_directories(Dir + "/tw.dat");
        fs::create_directories(Out);
        WriteHostFile(Dir + "/DOOM.EXE", FakeGame);
        fs::permissions(Dir + "/DOOM.EXE", fs::perms::owner_all);
        std::string driver = std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/IPXSETUP.EXE";
        for (const char* name : {"IPXSETUP.EXE", "SERSETUP.EXE", "TCPSETUP.EXE"}) {
            fs::copy_file(driver, Dir + "/" + name);
            fs::permissions(Dir + "/" + name, fs::perms::owner_all);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    // Runs a driver with the response file and command tail, without a controlling terminal
    // (so that a failure does not wait for Enter) and within a minute at most.
    ToolResult Run(const std::string& driver, const std::string& response,
                   const std::string& tail = "", const std::string& env = "") {
        WriteHostFile(Dir + "/tw.dat/response.tw", response);
        return RunIn(Dir, "setsid -w timeout 60 env FAKE_OUT=" + ShellQuote(Out) + " " + env +
                              " ./" + driver + " @tw.dat/response.tw " + tail);
    }
    std::string NoPlay() { return ReadHostFile(Dir + "/tw.dat/noplay.tw"); }
    std::string Root, Dir, Out;
};

// Options that cannot be carried out: one line, status 2, the reason left as "not a play",
// and no game started.
TEST_F(NetDriverTest, RefusedOptionsSayWhyAndAreNoPlay) {
    struct Case {
        const char* Driver;
        const char* Response;
        const char* Tail;
        const char* Reason;
    };
    const Case cases[] = {
        {"SERSETUP.EXE", "-COM2\r\n-DIAL 1-800-555-1212!\r\n", "",
         "1-800-555-1212!: not a host name or address"},
        {"SERSETUP.EXE", "-COM2\r\n-DIAL [::1]:2342\r\n", "", "IPv6 addresses are not supported"},
        {"TCPSETUP.EXE", "-DEATHMATCH\r\n", "-NET 2 gamebox:99999",
         "gamebox:99999: not a valid port"},
        {"TCPSETUP.EXE", "-DEATHMATCH\r\n", "-NET 5 10.0.0.1", "the node number must be 1 to 4"},
        {"IPXSETUP.EXE", "-NODES 2\r\n-PORT 0\r\n", "", "-PORT 0: not a port from 1 to 65535"},
        {"IPXSETUP.EXE", "-DEATHMATCH\r\n", "", "no network game in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Response);
        fs::remove(Dir + "/tw.dat/noplay.tw");
        ToolResult r = Run(c.Driver, c.Response, c.Tail);
        EXPECT_EQ(r.Status, 2) << r.Err;
        EXPECT_NE(r.Err.find(std::string(c.Driver) + ": "), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
        std::string reason = NoPlay();
        EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
        EXPECT_EQ(reason.substr(reason.size() - 2), "\r\n");
        EXPECT_EQ(reason.find('\n'), reason.size() - 1) << "one line";
        EXPECT_FALSE(fs::exists(Out + "/game"));
    }
    // An existing "not a play" file keeps its spelling (DOOM II's extension, whose game is
    // missing here).
    WriteHostFile(Dir + "/tw.dat/NOPLAY.TW2", "old\r\n");
    WriteHostFile(Dir + "/tw.dat/RESPONSE.TW2", "-DEATHMATCH\r\n");
    ToolResult r = RunIn(Dir, "setsid -w ./IPXSETUP.EXE @tw.dat/RESPONSE.TW2");
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(ReadHostFile(Dir + "/tw.dat/NOPLAY.TW2").find("DOOM2.EXE not found"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(Dir + "/tw.dat/noplay.tw2"));
}

// A server still missing players at the waiting limit ends its game (which gets SIGTERM) and
// gives up with status 1; a game that starts is left alone and its status passed on.
TEST_F(NetDriverTest, ServerMissingPlayersEndsAtTheLimit) {
    ToolResult r = Run("SERSETUP.EXE", "-COM1\r\n-ANSWER\r\n-PORT 24607\r\n", "", "TW_NET_WAIT=1");
    EXPECT_EQ(r.Status, 1) << r.Err;
    EXPECT_NE(r.Err.find("SERSETUP.EXE: no game started: still missing players after 1 seconds"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadHostFile(Out + "/signal"), "TERM\n");
    EXPECT_NE(NoPlay().find("still missing players"), std::string::npos);
    EXPECT_NE(ReadHostFile(Out + "/game").find("-privateserver\n-nodes\n2\n-port\n24607\n"),
              std::string::npos);

    fs::remove(Dir + "/tw.dat/noplay.tw");
    r = Run("SERSETUP.EXE", "-COM1\r\n-ANSWER\r\n", "", "TW_NET_WAIT=1 FAKE_START=1");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_FALSE(fs::exists(Dir + "/tw.dat/noplay.tw"));
}

// SIGTERM or SIGHUP to the driver ends the waiting game before the driver ends.
TEST_F(NetDriverTest, SignalsEndTheGameFirst) {
    WriteHostFile(Dir + "/tw.dat/response.tw", "-COM1\r\n-ANSWER\r\n");
    for (const char* signal : {"TERM", "HUP"}) {
        SCOPED_TRACE(signal);
        fs::remove(Out + "/signal");
        fs::remove(Out + "/game");
        ToolResult r = RunIn(Dir, "setsid -w timeout 20 sh -c 'FAKE_OUT=" + ShellQuote(Out) +
                                      " ./SERSETUP.EXE @tw.dat/response.tw & d=$!; while [ ! -f " +
                                      ShellQuote(Out + "/game") +
                                      " ]; do sleep 0.05; done; kill -" + signal + " $d; wait $d'");
        EXPECT_EQ(r.Status, std::string(signal) == "TERM" ? 143 : 129) << r.Err;
        EXPECT_EQ(ReadHostFile(Out + "/signal"), "TERM\n");
    }
}

// Local-network games: searched without the adapter's wait for Enter; joined when a server
// answers, served when none does, and a follower of an auto-sync game (JOIN.TW) searches again
// until its publisher's server answers, never serving one of its own.
TEST_F(NetDriverTest, LocalNetworkGamesJoinOrServe) {
    struct Case {
        const char* What;
        bool Join;
        const char* Env;
        int Searches;
        const char* Options;
    };
    const Case cases[] = {
        {"server found", false, "FAKE_FOUND_AT=1", 1, "-connect\n10.9.0.1:2342\n-port\n2400\n"},
        {"nobody there", false, "", 1, "-privateserver\n-nodes\n3\n-port\n2400\n"},
        {"follower, publisher late", true, "FAKE_FOUND_AT=4", 4,
         "-connect\n10.9.0.1:2342\n-port\n2400\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(Out + "/searches");
        fs::remove(Dir + "/tw.dat/join.tw");
        if (c.Join) WriteHostFile(Dir + "/tw.dat/JOIN.TW", "Join the game\r\n");
        ToolResult r = Run("IPXSETUP.EXE", "-NODES 3\r\n-PORT 2400\r\n", "",
                           std::string("FAKE_START=1 FAKE_SERVER=10.9.0.1:2342 ") + c.Env);
        fs::remove(Dir + "/tw.dat/JOIN.TW");
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(ReadHostFile(Out + "/searches"), std::to_string(c.Searches) + "\n");
        EXPECT_EQ(ReadHostFile(Out + "/search-env"), "TW_NO_WAIT=1\n");
        std::string game = ReadHostFile(Out + "/game");
        EXPECT_EQ(game.substr(0, 20), "@tw.dat/response.tw\n") << game;
        EXPECT_NE(game.find(c.Options), std::string::npos) << game;
    }
}

// Searches that end the game before it starts: a follower whose publisher never serves, and a
// machine without a route for broadcasts. One line each, status 1, no game, no play.
TEST_F(NetDriverTest, FailedSearchesSayWhyOnce) {
    struct Case {
        const char* What;
        bool Join;
        const char* Env;
        const char* Reason;
    };
    const Case cases[] = {
        {"no publisher", true, "TW_NET_WAIT=1",
         "no game to join: no server answered on the local network within 1 seconds"},
        {"no broadcast route", false, "FAKE_NO_ROUTE=1",
         "no local network is reachable for an IPX or serial game (no route for broadcasts)"},
        {"no broadcast route, following", true, "FAKE_NO_ROUTE=1",
         "no local network is reachable for an IPX or serial game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(Out + "/searches");
        fs::remove(Dir + "/tw.dat/join.tw");
        if (c.Join) WriteHostFile(Dir + "/tw.dat/join.tw", "Join the game\r\n");
        ToolResult r = Run("IPXSETUP.EXE", "-NODES 2\r\n", "", c.Env);
        EXPECT_EQ(r.Status, 1) << r.Err;
        EXPECT_NE(r.Err.find(std::string("IPXSETUP.EXE: ") + c.Reason), std::string::npos) << r.Err;
        // The driver's line is all it says: the adapter's report of the search is not shown.
        EXPECT_EQ(r.Err.find("DOOM.EXE:"), std::string::npos) << r.Err;
        EXPECT_NE(NoPlay().find(c.Reason), std::string::npos);
        EXPECT_FALSE(fs::exists(Out + "/game"));
    }
}

} // namespace
