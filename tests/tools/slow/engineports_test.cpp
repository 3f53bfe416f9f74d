// Every engine's adapter with the real engine under Xvfb: a demo made here plays and the
// engine ends by itself; a game saved through the engine's own menu (keys sent with xdotool)
// comes back as DOOMSAVn.DSG with its description; the response file's options reach it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "savegames/savedgames.h"
#include "startup/startup.h"
#include "support/demofixture.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

const char* Freedoom1 = "/usr/share/games/doom/freedoom1.wad";

// One engine: its adapter's directory under share/tarnwick/ports, its program, the user's
// settings file below HOME (none when the adapter leaves the engine's own settings alone)
// and its exit-screen key.
struct Engine {
    const char* Port;
    const char* Program;
    const char* UserConfig;
    const char* Banner; // how it names itself when it starts
};

// Shown in test failures by its name.
void PrintTo(const Engine& e, std::ostream* os) {
    *os << e.Port;
}

const Engine Engines[] = {
    {"chocolate-doom", "/usr/games/chocolate-doom",
     ".local/share/chocolate-doom/chocolate-doom.cfg", "Chocolate Doom"},
    {"crispy-doom", "/usr/games/crispy-doom", ".local/share/crispy-doom/crispy-doom.cfg",
     "Crispy Doom"},
    {"dsda-doom", "/usr/games/dsda-doom", "", "dsda-doom v"},
    {"woof", "/usr/games/woof", ".local/share/woof/woof.cfg", "Startup v2.03"},
};

// Runs DOOM.EXE @tw.dat/response.tw in the background, waits for the engine's window and
// saves slot 1 as "twtest" through the save menu (F2, Enter, the text, Enter), sending the
// keys again until a slot file appears in the game directory or the adapter's temporary
// directory; then quits through F10 and Y until the adapter has ended. Its status is the
// adapter's. Every process it starts is ended by pid on the way out.
const char* SaveDriver = R"SH(#!/bin/sh
./DOOM.EXE @tw.dat/response.tw >"$ROOT/engine.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; [ -n "$epid" ] && kill "$epid" 2>/dev/null' EXIT
slot_file() { find . "$TMPDIR" -iname '*sav*0.dsg' -o -iname 'dsda-doom-savegame0.dsg' | head -n 1; }
win=""
while [ -z "$win" ]; do
    kill -0 $pid 2>/dev/null || { wait $pid; exit $?; }
    win=$(xdotool search --onlyvisible --name . 2>/dev/null | tail -n 1)
    sleep 0.2
done
epid=$(xdotool getwindowpid "$win" 2>/dev/null)
while [ -z "$(slot_file)" ]; do
    kill -0 $pid 2>/dev/null || { wait $pid; exit $?; }
    win=$(xdotool search --onlyvisible --name . 2>/dev/null | tail -n 1)
    xdotool key --window "$win" --delay 300 F2 Return
    xdotool type --window "$win" --delay 100 twtest
    xdotool key --window "$win" Return
    tries=0
    while [ -z "$(slot_file)" ] && [ $tries -lt 25 ]; do sleep 0.2; tries=$((tries + 1)); done
done
while kill -0 $pid 2>/dev/null; do
    win=$(xdotool search --onlyvisible --name . 2>/dev/null | tail -n 1)
    [ -n "$win" ] && xdotool key --window "$win" --delay 300 F10 y
    tries=0
    while kill -0 $pid 2>/dev/null && [ $tries -lt 25 ]; do sleep 0.2; tries=$((tries + 1)); done
done
wait $pid
status=$?
epid=""
exit $status
)SH";

// Runs DOOM.EXE @tw.dat/response.tw in the background, waits for the engine's window and
// quits through F10 and Y until the adapter has ended; its status is the adapter's.
const char* QuitDriver = R"SH(#!/bin/sh
./DOOM.EXE @tw.dat/response.tw >"$ROOT/engine.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
while kill -0 $pid 2>/dev/null; do
    win=$(xdotool search --onlyvisible --name . 2>/dev/null | tail -n 1)
    [ -n "$win" ] && xdotool key --window "$win" --delay 300 F10 y
    tries=0
    while kill -0 $pid 2>/dev/null && [ $tries -lt 25 ]; do sleep 0.2; tries=$((tries + 1)); done
done
wait $pid
)SH";

// The Saved Games line of slot 0 in the game directory dir, as Tarnwick shows it in DOOM mode.
std::string SavedGameLineIn(const std::string& dir) {
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    SetGameDirectory(dir);
    DosForgetListings();
    SetUpMode(1);
    std::string line = SavedGameLine(0);
    fs::current_path(cwd);
    return line;
}

class EnginePortTest : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override {
        const Engine& e = GetParam();
        if (!HaveProgram("Xvfb") || !HaveProgram("xdotool") || !fs::exists(Freedoom1))
            GTEST_SKIP() << "needs Xvfb, xdotool and freedoom";
        if (!fs::exists(e.Program))
            GTEST_SKIP() << e.Port << " is not installed (scripts/install-deps.sh installs it)";
        Root = MakeTempDir("engineport");
        Dir = Root + "/game";
        Home = Root + "/home";
        Tmp = Root + "/tmp";
        fs::create_directories(Dir + "/tw.dat");
        fs::create_directories(Tmp);
        fs::create_symlink(Freedoom1, Dir + "/DOOM.WAD");
        fs::copy_file(std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/" + e.Port + "/DOOM.EXE",
                      Dir + "/DOOM.EXE");
        fs::permissions(Dir + "/DOOM.EXE", fs::perms::owner_all);
        ToolResult r = RunTool(Dir, "mkwad", {"HanGar.Wad", Freedoom1, "E1M1=E2M1"});
        ASSERT_EQ(r.Status, 0) << r.Err;
        // The user's own settings ask for the exit screen, which would wait for a key.
        if (*e.UserConfig) {
            UserConfig = Home + "/" + e.UserConfig;
            WriteHostFile(UserConfig, "show_endoom 1\n");
        }
    }
    void TearDown() override {
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
    }
    // The environment of a run: a home, a temporary directory and a display of its own.
    std::string Env() const {
        return "env -u XDG_DATA_HOME HOME=" + ShellQuote(Home) + " TMPDIR=" + ShellQuote(Tmp) +
               " ROOT=" + ShellQuote(Root) +
               " SDL_AUDIODRIVER=dummy timeout 180 " TW_SOURCE_DIR "/tests/support/with-xvfb.sh ";
    }
    ToolResult Play(const std::string& response) {
        WriteHostFile(Dir + "/tw.dat/response.tw", response);
        return RunIn(Dir, Env() + "./DOOM.EXE @tw.dat/response.tw");
    }
    // The values of the exit-screen key in the user's settings file.
    std::vector<std::string> UserEndoom() const {
        std::vector<std::string> values;
        std::istringstream in(ReadHostFile(UserConfig));
        for (std::string key, value; in >> key && std::getline(in, value);)
            if (key == "show_endoom") values.push_back(value.substr(value.find_first_not_of(' ')));
        return values;
    }
    // Names in the game directory and the temporary directory that are no DOS slot name
    // but one of an engine's own.
    std::vector<std::string> EngineSlotNames() const {
        std::vector<std::string> names;
        for (const std::string& dir : {Dir, Tmp})
            for (const auto& f : fs::recursive_directory_iterator(dir)) {
                std::string name = f.path().filename();
                if (name.find("woofsav") == 0 || name.find("dsda-doom-savegame") == 0)
                    names.push_back(f.path());
            }
        return names;
    }
    std::string Root, Dir, Home, Tmp, UserConfig;
};

// The add-on's name on disk has mixed case; the engine must load it from Tarnwick's upper-case
// name, play the demo on its level and end by itself (a wait for a key would run into the
// time limit). The user's exit-screen setting is what it was; the engine's settings are kept.
TEST_P(EnginePortTest, PlaysADemoAndEndsByItself) {
    WriteHostFile(Dir + "/TESTDEMO.LMP", WalkingDemo(70));
    ToolResult r = Play("-FILE HANGAR.WAD\r\n-PLAYDEMO TESTDEMO\r\n-NOSFX\r\n-NOMUSIC\r\n");
    std::string said = r.Out + r.Err;
    EXPECT_EQ(r.Status, 0) << said;
    // "adding" or, for crispy-doom, "merging": the file as spelt on disk.
    EXPECT_NE(said.find(" ./HanGar.Wad"), std::string::npos) << said;
    EXPECT_EQ(said.find("HANGAR.WAD"), std::string::npos) << said;
    EXPECT_NE(said.find("TESTDEMO"), std::string::npos) << said;
    if (!UserConfig.empty()) {
        EXPECT_EQ(UserEndoom(), std::vector<std::string>{"1"}) << ReadHostFile(UserConfig);
        EXPECT_NE(ReadHostFile(UserConfig).find("fullscreen "), std::string::npos);
    }
    EXPECT_TRUE(ListDir(Tmp).empty());
}

// The engine chosen in Tarnwick (ENGINE.TW beside the response file) is the one a game
// directory's chocolate-doom adapter starts: it plays the demo and says its name.
TEST_P(EnginePortTest, TheChosenEngineIsStarted) {
    fs::copy_file(std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/chocolate-doom/DOOM.EXE",
                  Dir + "/DOOM.EXE", fs::copy_options::overwrite_existing);
    WriteHostFile(Dir + "/TESTDEMO.LMP", WalkingDemo(70));
    WriteHostFile(Dir + "/tw.dat/engine.tw",
                  std::string("Engine=") + GetParam().Port + "\r\nComplevel=vanilla\r\n");
    ToolResult r = Play("-FILE HANGAR.WAD\r\n-PLAYDEMO TESTDEMO\r\n-NOSFX\r\n-NOMUSIC\r\n");
    std::string said = r.Out + r.Err;
    EXPECT_EQ(r.Status, 0) << said;
    EXPECT_NE(said.find(GetParam().Banner), std::string::npos) << said;
    EXPECT_NE(said.find(" ./HanGar.Wad"), std::string::npos) << said;
}

// A game saved in the engine's menu is DOOMSAV0.DSG in the game directory, its description
// in bytes 0-23 as the Saved Games screen reads them; a slot the run did not touch comes
// back under its own name and bytes; none of the engine's own names stay behind.
TEST_P(EnginePortTest, SavesAGameUnderItsDosName) {
    if (!UserConfig.empty()) WriteHostFile(UserConfig, "show_endoom 1\n");
    WriteHostFile(Dir + "/DOOMSAV3.DSG", "an older saved game");
    WriteHostFile(Dir + "/tw.dat/response.tw", "-WARP 1 3\r\n-SKILL 3\r\n-NOSFX\r\n-NOMUSIC\r\n");
    WriteHostFile(Root + "/drive.sh", SaveDriver);
    fs::permissions(Root + "/drive.sh", fs::perms::owner_all);
    ToolResult r = RunIn(Dir, Env() + ShellQuote(Root + "/drive.sh"));
    std::string said = ReadHostFile(Root + "/engine.out");
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err << said;
    ASSERT_TRUE(HostFileExists(Dir + "/doomsav0.dsg")) << ::testing::PrintToString(ListDir(Dir));
    std::string header = ReadHostFile(Dir + "/doomsav0.dsg").substr(0, 24);
    EXPECT_NE(header.find("TWTEST"), std::string::npos) << header;
    // The level column shows where the game was saved, whatever header the engine writes.
    std::string line = SavedGameLineIn(Dir);
    EXPECT_EQ(line.substr(24, 5), "E1M3 ") << line;
    EXPECT_EQ(ReadHostFile(Dir + "/DOOMSAV3.DSG"), "an older saved game");
    EXPECT_EQ(EngineSlotNames(), std::vector<std::string>{});
    EXPECT_TRUE(ListDir(Tmp).empty()) << ::testing::PrintToString(ListDir(Tmp));
    if (!UserConfig.empty()) {
        EXPECT_EQ(UserEndoom(), std::vector<std::string>{"1"}) << ReadHostFile(UserConfig);
    }
}

// The saved game chosen on the Saved Games screen: every engine starts, one that cannot load
// it from its command line (dsda-doom 0.25.6) with a line naming the slot of its Load menu.
TEST_P(EnginePortTest, StartsWhenASavedGameIsToBeLoaded) {
    WriteHostFile(Dir + "/DOOMSAV0.DSG", std::string("OLD GAME\0", 9));
    WriteHostFile(Dir + "/tw.dat/response.tw", "-LOADGAME 0\r\n-NOSFX\r\n-NOMUSIC\r\n");
    WriteHostFile(Root + "/drive.sh", QuitDriver);
    fs::permissions(Root + "/drive.sh", fs::perms::owner_all);
    ToolResult r = RunIn(Dir, Env() + ShellQuote(Root + "/drive.sh"));
    std::string said = ReadHostFile(Root + "/engine.out");
    if (std::string(GetParam().Port) == "dsda-doom") {
        EXPECT_EQ(r.Status, 0) << r.Out << r.Err << said;
        EXPECT_NE(said.find("choose \"OLD GAME\" (line 1) in the Load Game menu"),
                  std::string::npos)
            << said;
    }
    EXPECT_EQ(said.find("Unknown command line option"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Engines, EnginePortTest, ::testing::ValuesIn(Engines),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             std::string name = info.param.Port;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
