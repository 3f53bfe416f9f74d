// The chocolate-doom adapter (DOOM.EXE, DOOM2.EXE) run against a stand-in engine that
// records what it was given: IWAD, save directory, settings file and the response copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

// Records its arguments, the response file, the settings file and the demo it is pointed to
// (a recording's name gets ".lmp" added, as the engine does); FAKE_SETTING is a line it
// writes into its settings file as a player's change would, FAKE_ERROR a message on standard
// error, FAKE_SIGNAL a signal it ends by, FAKE_HELP its -help output, FAKE_SAVE the name of a
// slot file it writes into the folder -save gives (whose files it lists in "save"); it writes
// "statdump" into the file -statdump names and "levelstat" into levelstat.txt here. With
// FAKE_WAIT it runs (saying so in "running") until SIGTERM or SIGHUP, which it writes into
// "signal" before it ends with FAKE_STATUS.
const char* FakeEngine = R"(#!/bin/sh
out=$FAKE_OUT
if [ "$1" = -help ]; then
    printf 'Error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n%b\n' "$FAKE_HELP"
    exit 0
fi
if [ -n "$FAKE_WAIT" ]; then
    trap 'echo TERM >"$out/signal"; exit "${FAKE_STATUS:-0}"' TERM
    trap 'echo HUP >"$out/signal"; exit "${FAKE_STATUS:-0}"' HUP
    echo $$ >"$out/pid"
    : >"$out/running"
    while :; do sleep 0.05; done
fi
: >"$out/args"
prev=""
for a in "$@"; do
    printf '%s\n' "$a" >>"$out/args"
    case $a in @*) cp "${a#@}" "$out/response" ;; esac
    [ "$prev" = -extraconfig ] && cp "$a" "$out/config" && cfg=$a
    [ "$prev" = -data ] && (cd "$a" && find . -type f) >"$out/data"
    [ "$prev" = -statdump ] && printf 'statdump\n' >"$a"
    [ "$a" = -levelstat ] && printf 'levelstat\n' >levelstat.txt
    if [ "$prev" = -save ]; then
        (cd "$a" && find . -type f | sort) >"$out/save"
        [ -n "$FAKE_SAVE" ] && echo "saved by the engine" >"$a/$FAKE_SAVE"
    fi
    prev=$a
done
next=""
while read -r w; do
    case $next in
    play) if [ -f "$w" ]; then cat "$w" >"$out/demo"; else echo "no file $w" >"$out/demo"; fi ;;
    record) if [ -f "$w.lmp" ]; then cat "$w.lmp" >"$out/demo"; else echo "no file $w.lmp" >"$out/demo"; fi ;;
    esac
    next=""
    case $w in -PLAYDEMO) next=play ;; -RECORD) next=record ;; esac
done <"$out/response" 2>/dev/null
if [ -n "$FAKE_SETTING" ]; then
    { grep -v "^${FAKE_SETTING%% *} " "$cfg"; printf '%s\n' "$FAKE_SETTING"; } >"$cfg.new"
    mv "$cfg.new" "$cfg"
fi
[ -n "$FAKE_ERROR" ] && printf '%s\n' "$FAKE_ERROR" >&2
[ -n "$FAKE_SIGNAL" ] && kill -"$FAKE_SIGNAL" $$
exit "${FAKE_STATUS:-0}"
)";

class AdapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Root = MakeTempDir("adapter");
        Dir = Root + "/game";
        Out = Root + "/out";
        Home = Root + "/home";
        fs::create_directories(Dir + "/tw.dat");
        fs::create_directories(Out);
        fs::create_directories(Home);
        WriteHostFile(Root + "/engine", FakeEngine);
        fs::permissions(Root + "/engine", fs::perms::owner_all);
        for (const char* exe : {"DOOM.EXE", "DOOM2.EXE"}) {
            fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/" + exe,
                          Dir + "/" + exe);
            fs::permissions(Dir + "/" + exe, fs::perms::owner_all);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    // Runs the adapter as TWRUN.BAT does, with a response file and a command tail.
    // The adapter runs without a controlling terminal (setsid), so that a failure it reports
    // does not wait for Enter; env adds FAKE_ settings for the stand-in engine.
    ToolResult Play(const std::string& exe, const std::string& response,
                    const std::string& tail = "", int engineStatus = 0,
                    const std::string& env = "") {
        WriteHostFile(Dir + "/tw.dat/response.tw", response);
        // A display is given (the stand-in draws nothing); env may take it away again.
        std::string line = "setsid -w env -u XDG_DATA_HOME -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                           "DISPLAY=:tw-test HOME=" +
                           ShellQuote(Home) + " CHOCOLATE_DOOM=" + ShellQuote(Root + "/engine") +
                           " FAKE_OUT=" + ShellQuote(Out) +
                           " FAKE_STATUS=" + std::to_string(engineStatus) + " " + env + " ./" +
                           exe + " @tw.dat/response.tw " + tail;
        return RunIn(Dir, line);
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::string Root, Dir, Out, Home;
};

using Words = std::vector<std::string>;

// The engine is told the IWAD in its spelling on disk, the game directory for saved games,
// a settings file of the adapter's own and no error dialog; the exit status passes through.
TEST_F(AdapterTest, StartsTheEngineOnTheIwadFoundHere) {
    WriteHostFile(Dir + "/doom.wad", "IWAD");
    WriteHostFile(Dir + "/Doom2.Wad", "IWAD");
    ToolResult r = Play("DOOM.EXE", "-WARP 1 1\r\n", "", 3);
    EXPECT_EQ(r.Status, 1) << r.Err; // a failure, reported
    Words args = Lines(ReadHostFile(Out + "/args"));
    ASSERT_EQ(args.size(), 10u);
    EXPECT_EQ(args[0], "-iwad");
    EXPECT_EQ(args[1], Dir + "/doom.wad");
    EXPECT_EQ(args[2], "-savedir");
    EXPECT_EQ(args[3], ".");
    EXPECT_EQ(args[4], "-extraconfig");
    EXPECT_EQ(args[6], "-nogui");
    EXPECT_EQ(args[7], "-statdump");
    EXPECT_EQ(args[9][0], '@');
    // The adapter's files are gone once the engine has ended.
    EXPECT_FALSE(HostFileExists(args[5]));
    EXPECT_FALSE(HostFileExists(args[9].substr(1)));

    r = Play("DOOM2.EXE", "-WARP 7\r\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(ReadHostFile(Out + "/args"))[1], Dir + "/Doom2.Wad");
}

TEST_F(AdapterTest, RefusesToStartWithoutTheIwad) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    ToolResult r = Play("DOOM2.EXE", "-WARP 1\r\n");
    EXPECT_NE(r.Status, 0);
    EXPECT_NE(r.Err.find("DOOM2.WAD"), std::string::npos);
    EXPECT_FALSE(HostFileExists(Out + "/args"));
    // The game never started: the return is told so, beside the response file, in the
    // spelling a file of that name already has.
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/noplay.tw"), "DOOM2.WAD not found in " + Dir + "\r\n");
    fs::remove(Dir + "/tw.dat/noplay.tw");
    WriteHostFile(Dir + "/tw.dat/NOPLAY.TW", "stale\r\n");
    r = Play("DOOM2.EXE", "-WARP 1\r\n");
    EXPECT_EQ(ListDir(Dir + "/tw.dat"), (Words{"NOPLAY.TW", "response.tw"}));
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/NOPLAY.TW"), "DOOM2.WAD not found in " + Dir + "\r\n");
}

// The settings file starts from the user's own, with the exit screen turned off; the user's
// file is not touched.
TEST_F(AdapterTest, TurnsTheExitScreenOffInACopyOfTheUsersSettings) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    ToolResult r = Play("DOOM.EXE", "-WARP 1 1\r\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(ReadHostFile(Out + "/config")), (Words{"show_endoom                   0"}));

    std::string user = "autoadjust_video_settings     1\nshow_endoom                   1\n"
                       "vanilla_savegame_limit        0\n";
    std::string userPath = Home + "/.local/share/chocolate-doom/chocolate-doom.cfg";
    WriteHostFile(userPath, user);
    r = Play("DOOM.EXE", "-WARP 1 1\r\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(ReadHostFile(Out + "/config")),
              (Words{"autoadjust_video_settings     1", "vanilla_savegame_limit        0",
                     "show_endoom                   0"}));
    EXPECT_EQ(ReadHostFile(userPath), user);
}

// The response copy: DOS network options dropped, demo names spelt as on disk.
TEST_F(AdapterTest, RewritesTheResponseFile) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/DEMO1.LMP", "upper demo");
    WriteHostFile(Dir + "/mydemo.lmp", "lower demo");
    WriteHostFile(Dir + "/OLDREC.lmp", "old recording");
    struct Case {
        const char* response;
        const char* tail;
        Words words; // "" stands for a link the adapter made
        const char* demo;
    };
    const Case cases[] = {
        {"-WARP 1 1\r\n-SKILL 4\r\n-FILE SCYTHE.WAD\r\n",
         "",
         {"-WARP", "1", "1", "-SKILL", "4", "-FILE", "./SCYTHE.WAD"},
         nullptr},
        {"-NODES 2\r\n-COM2\r\n-ANSWER\r\n-DEATHMATCH\r\n",
         "",
         {"-NODES", "2", "-DEATHMATCH"},
         nullptr},
        {"-com4\r\n-DIAL 5551234\r\n-NOMONSTERS\r\n", "", {"-NOMONSTERS"}, nullptr},
        {"-LOADGAME 2\r\n-RECORDFROM 2 MYREC\r\n-TURBO 150\r\n",
         "",
         {"-LOADGAME", "2", "-TURBO", "150"},
         nullptr},
        {"-WARP 1 1\r\n",
         "-NET 2 10.0.0.1 10.0.0.3 -extra",
         {"-WARP", "1", "1", "-extra"},
         nullptr},
        {"-PLAYDEMO DEMO1\r\n-MAXDEMO 64\r\n",
         "",
         {"-PLAYDEMO", "", "-MAXDEMO", "64"},
         "upper demo"},
        {"-PLAYDEMO MYDEMO\r\n", "", {"-PLAYDEMO", "./mydemo.lmp"}, "lower demo"},
        {"-PLAYDEMO DEMO2\r\n", "", {"-PLAYDEMO", "DEMO2"}, "no file DEMO2"},
        {"-RECORD NEWREC\r\n", "", {"-RECORD", "newrec"}, "no file newrec.lmp"},
        // A recording onto an existing demo: the engine adds ".lmp" and so writes that file.
        {"-RECORD oldrec\r\n", "", {"-RECORD", "./OLDREC"}, "old recording"},
        {"-RECORD DEMO1\r\n", "", {"-RECORD", ""}, "upper demo"},
    };
    for (const Case& c : cases) {
        fs::remove(Out + "/demo");
        ToolResult r = Play("DOOM.EXE", c.response, c.tail);
        ASSERT_EQ(r.Status, 0) << c.response << r.Err;
        Words got = Lines(ReadHostFile(Out + "/response"));
        ASSERT_EQ(got.size(), c.words.size()) << c.response;
        for (size_t i = 0; i < got.size(); i++) {
            if (c.words[i].empty()) {
                std::string link = got[i] + (got[i - 1] == "-RECORD" ? ".lmp" : "");
                EXPECT_EQ(fs::path(link).filename(), "DEMO1.lmp") << c.response;
            } else {
                EXPECT_EQ(got[i], c.words[i]) << c.response;
            }
        }
        if (c.demo) {
            EXPECT_EQ(Lines(ReadHostFile(Out + "/demo")), Words{c.demo}) << c.response;
        }
    }
    // The response file Tarnwick wrote is left as it was.
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/response.tw"), "-RECORD DEMO1\r\n");
}

// File names and DOS paths reach the engine as host paths spelt as on disk, never as words an
// engine reads as an option or a response file.
TEST_F(AdapterTest, PassesFileNamesAsHostPathsFoundOnDisk) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/TwoLev.Wad", "pwad");
    WriteHostFile(Dir + "/@pwn.wad", "pwad");
    WriteHostFile(Dir + "/Patch.Deh", "deh");
    WriteHostFile(Dir + "/wads/Sub/far.wad", "pwad");
    const std::string response = "-FILE TWOLEV.WAD @PWN.WAD C:\\WADS\\SUB\\FAR.WAD\r\n"
                                 "-DEH PATCH.DEH\r\n-CONFIG C:\\MY.CFG\r\n-WARP 1 1\r\n"
                                 "-MERGE Z:\\NOWHERE\\X.WAD\r\n";
    ToolResult r = Play("DOOM.EXE", response);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(ReadHostFile(Out + "/response")),
              (Words{"-FILE", "./TwoLev.Wad", "./@pwn.wad", Dir + "/wads/Sub/far.wad", "-DEH",
                     "./Patch.Deh", "-CONFIG", Dir + "/MY.CFG", "-WARP", "1", "1", "-MERGE",
                     "/NOWHERE/X.WAD"}));
}

// With our interpreter at hand the adapter takes host paths from its TRUENAME /H, so a DOS
// alias reaches the engine as the long host name it stands for.
TEST_F(AdapterTest, TranslatesAliasesThroughTheInterpreter) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/wads/My Cool Map v1.2.wad", "pwad");
    WriteHostFile(Dir + "/My Cool Map v1.2.deh", "deh");
    WriteHostFile(Dir + "/TwoLev.Wad", "pwad");
    ToolResult r =
        Play("DOOM.EXE", "-FILE C:\\WADS\\MYCOQAVN.WAD TWOLEV.WAD\r\n-DEH MYCOQAVN.DEH\r\n", "", 0,
             "TWCMD=" + ShellQuote(std::string(TW_BIN_DIR) + "/twcmd"));
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(ReadHostFile(Out + "/response")),
              (Words{"-FILE", "\"" + Dir + "/wads/My Cool Map v1.2.wad\"", Dir + "/TwoLev.Wad",
                     "-DEH", "\"" + Dir + "/My Cool Map v1.2.deh\""}));
}

// What the player changes in the engine's settings stays in the player's own file; the exit
// screen setting the adapter turned off for the run is not written back.
TEST_F(AdapterTest, KeepsThePlayersSettingChanges) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    std::string userPath = Home + "/.local/share/chocolate-doom/chocolate-doom.cfg";
    struct Case {
        const char* What;
        const char* Before; // the user's file ("" = none)
        Words After;
    };
    const Case cases[] = {
        {"own exit screen setting kept",
         "fullscreen 1\nshow_endoom 1\nwindow_width 640\n",
         {"window_width 640", "show_endoom 1", "fullscreen 0"}},
        {"no file yet", "", {"fullscreen 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(userPath);
        if (*c.Before) WriteHostFile(userPath, c.Before);
        ToolResult r = Play("DOOM.EXE", "-WARP 1 1\r\n", "", 0, "FAKE_SETTING='fullscreen 0'");
        ASSERT_EQ(r.Status, 0) << r.Err;
        Words after = Lines(ReadHostFile(userPath));
        std::sort(after.begin(), after.end());
        Words want = c.After;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(after, want);
    }
    // A run that changes nothing leaves the user's file as it was, byte for byte.
    WriteHostFile(userPath, "show_endoom   1\nfullscreen 1\n");
    ToolResult r = Play("DOOM.EXE", "-WARP 1 1\r\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(ReadHostFile(userPath), "show_endoom   1\nfullscreen 1\n");
}

// A failing engine is reported with what it said; a finished recording (status 255 from the
// engine) and an engine ended by a signal are not failures of their own.
TEST_F(AdapterTest, ReportsFailuresButNotFinishedDemosOrSignals) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    struct Case {
        const char* What;
        const char* Response;
        int EngineStatus;
        const char* Env;
        int Status;
        const char* Report; // "" when nothing is reported
        bool NotStarted;    // the "not a play" file holds the report
    };
    const Case cases[] = {
        {"rejected saved game", "-LOADGAME 2\r\n", 255, "FAKE_ERROR='Error: Bad savegame'", 1,
         "ended with status 255", false},
        {"finished recording", "-RECORD NEW\r\n", 255, "FAKE_ERROR='Demo new.lmp recorded'", 0, "",
         false},
        {"recording that failed", "-RECORD NEW\r\n", 255, "FAKE_ERROR='Error: no memory'", 1,
         "ended with status 255", false},
        {"finished timing", "-TIMEDEMO DEMO1\r\n", 255,
         "FAKE_ERROR='timed 100 gametics in 50 realtics'", 0, "", false},
        {"ended by a signal", "-WARP 1 1\r\n", 0, "FAKE_SIGNAL=TERM", 143, "", false},
        {"ended by a signal it caught", "-WARP 1 1\r\n", 255,
         "FAKE_ERROR='I_SignalHandler: Exit on Hangup (Signal 1)'", 129, "", false},
        {"engine not installed", "-WARP 1 1\r\n", 0, "CHOCOLATE_DOOM=/nonexistent/engine", 1,
         "/nonexistent/engine not found", true},
        {"no display", "-WARP 1 1\r\n", 0, "DISPLAY=", 1, "no display to show the game on", true},
        {"Wayland display", "-WARP 1 1\r\n", 0, "DISPLAY= WAYLAND_DISPLAY=wayland-0", 0, "", false},
        {"video driver chosen", "-WARP 1 1\r\n", 0, "DISPLAY= SDL_VIDEODRIVER=kmsdrm", 0, "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(Dir + "/tw.dat/noplay.tw");
        fs::remove(Out + "/args");
        ToolResult r = Play("DOOM.EXE", c.Response, "", c.EngineStatus, c.Env);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        if (c.NotStarted) {
            // One line, the reason reported.
            std::string noPlay = ReadHostFile(Dir + "/tw.dat/noplay.tw");
            ASSERT_GE(noPlay.size(), 2u);
            EXPECT_EQ(noPlay.find("\r\n"), noPlay.size() - 2);
            EXPECT_NE(noPlay.find(c.Report), std::string::npos) << noPlay;
            EXPECT_NE(r.Err.find("DOOM.EXE: " + noPlay.substr(0, noPlay.size() - 2)),
                      std::string::npos);
            EXPECT_FALSE(HostFileExists(Out + "/args")); // the engine never ran
        } else {
            EXPECT_FALSE(HostFileExists(Dir + "/tw.dat/noplay.tw"));
        }
        if (*c.Report) {
            EXPECT_NE(r.Err.find(c.Report), std::string::npos) << r.Err;
        } else {
            EXPECT_EQ(r.Err.find("DOOM.EXE:"), std::string::npos) << r.Err;
        }
    }
    // The engine's own message is shown with the report.
    ToolResult r = Play("DOOM.EXE", "-LOADGAME 2\r\n", "", 255, "FAKE_ERROR='Error: Bad savegame'");
    EXPECT_NE(r.Err.find("Error: Bad savegame"), std::string::npos) << r.Err;
    // A dangling IWAD link.
    fs::remove(Dir + "/DOOM.WAD");
    fs::create_symlink(Root + "/gone.wad", Dir + "/DOOM.WAD");
    r = Play("DOOM.EXE", "-WARP 1 1\r\n");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("DOOM.WAD cannot be read"), std::string::npos) << r.Err;
}

// A signal to the adapter alone reaches the engine; the adapter ends once the engine has,
// with the signal's status whatever the engine's (woof ends with 255 after its SIGTERM),
// reports no failure and has put the saved games back.
TEST_F(AdapterTest, PassesSignalsOnToTheEngine) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/tw.dat/response.tw", "-WARP 1 1\r\n");
    std::string woof = std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/woof/DOOM.EXE";
    fs::copy_file(woof, Dir + "/WOOF.EXE", fs::copy_options::overwrite_existing);
    WriteHostFile(Dir + "/DOOMSAV1.DSG", "slot 1");
    struct Case {
        const char* Exe;
        const char* Signal;
        int EngineStatus;
        int Status;
    };
    const Case cases[] = {
        {"DOOM.EXE", "TERM", 0, 143},
        {"DOOM.EXE", "HUP", 3, 129},
        {"WOOF.EXE", "TERM", 255, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Exe) + " " + c.Signal);
        fs::remove(Out + "/running");
        fs::remove(Out + "/signal");
        // The adapter in the background; the signal once the engine runs.
        std::string line =
            "setsid -w timeout 20 sh -c 'env -u XDG_DATA_HOME DISPLAY=:tw-test HOME=" +
            ShellQuote(Home) + " CHOCOLATE_DOOM=" + ShellQuote(Root + "/engine") +
            " WOOF=" + ShellQuote(Root + "/engine") + " FAKE_OUT=" + ShellQuote(Out) +
            " FAKE_WAIT=1 FAKE_STATUS=" + std::to_string(c.EngineStatus) + " ./" + c.Exe +
            " @tw.dat/response.tw & a=$!; while [ ! -f " + ShellQuote(Out + "/running") +
            " ]; do sleep 0.05; done; kill -" + c.Signal + " $a; wait $a'";
        ToolResult r = RunIn(Dir, line);
        EXPECT_EQ(r.Status, c.Status) << r.Err;
        EXPECT_EQ(ReadHostFile(Out + "/signal"), std::string(c.Signal) + "\n");
        EXPECT_EQ(r.Err.find(std::string(c.Exe) + ":"), std::string::npos) << r.Err;
        EXPECT_EQ(ReadHostFile(Dir + "/DOOMSAV1.DSG"), "slot 1");
    }
}

// A kill -9 of the adapter while the engine runs leaves the slot files under the engine's
// names in the data directory's save tree, in the played WAD's folder (where Tarnwick's next
// start collects them), never in the game directory or a temporary directory.
TEST_F(AdapterTest, AKilledAdapterLeavesTheSavesInTheDataDirectory) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/SCYTHE.WAD", "PWAD");
    WriteHostFile(Dir + "/tw.dat/response.tw", "-FILE SCYTHE.WAD\r\n");
    WriteHostFile(Dir + "/tw.dat/twreturn.tw", std::string("\x06SCYTHE\0\0\0\0\0\0", 13));
    std::string woof = std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/woof/DOOM.EXE";
    fs::copy_file(woof, Dir + "/WOOF.EXE");
    WriteHostFile(Dir + "/DOOMSAV1.DSG", "slot 1");
    fs::create_directories(Root + "/tmp");
    std::string pid = ShellQuote(Out + "/pid");
    std::string line =
        "setsid -w timeout 20 sh -c 'env -u XDG_DATA_HOME DISPLAY=:tw-test TMPDIR=" +
        ShellQuote(Root + "/tmp") + " HOME=" + ShellQuote(Home) +
        " WOOF=" + ShellQuote(Root + "/engine") + " FAKE_OUT=" + ShellQuote(Out) +
        " FAKE_WAIT=1 ./WOOF.EXE @tw.dat/response.tw & a=$!; while [ ! -f " +
        ShellQuote(Out + "/running") + " ]; do sleep 0.05; done; kill -9 $a; wait $a; " +
        "find . -name \"*sav*\" -type f | sort >" + ShellQuote(Out + "/left") + "; kill $(cat " +
        pid + "); while kill -0 $(cat " + pid + ") 2>/dev/null; do sleep 0.05; done'";
    ToolResult r = RunIn(Dir, line);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Lines(ReadHostFile(Out + "/left")), Words{"./tw.dat/savetree/scythe/woofsav1.dsg"});
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/savetree/scythe/woofsav1.dsg"), "slot 1");
}

// dsda-doom reads no response file: the words are its arguments. Its saved games live in a
// tree under -data, where the slots go for the run (in the directory of this run's IWAD and
// WADs) and from where they come back; a network game it cannot play is refused in one line.
TEST_F(AdapterTest, GivesDsdaDoomItsWordsAndItsSaveTree) {
    fs::copy_file(std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/dsda-doom/DOOM.EXE",
                  Dir + "/DSDA.EXE");
    fs::permissions(Dir + "/DSDA.EXE", fs::perms::owner_all);
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/TwoLev.Wad", "PWAD");
    WriteHostFile(Dir + "/DOOMSAV2.DSG", "slot 2");
    std::string env = "DSDA_DOOM=" + ShellQuote(Root + "/engine");
    ToolResult r = Play("DSDA.EXE", "-FILE TWOLEV.WAD\r\n-WARP 1 1\r\n", "", 0, env);
    EXPECT_EQ(r.Status, 0) << r.Err;
    Words args = Lines(ReadHostFile(Out + "/args"));
    ASSERT_EQ(args.size(), 10u) << r.Err;
    EXPECT_EQ(args[2], "-data");
    EXPECT_EQ((Words{args.begin() + 4, args.end()}),
              (Words{"-levelstat", "-FILE", "./TwoLev.Wad", "-WARP", "1", "1"}));
    EXPECT_EQ(Lines(ReadHostFile(Out + "/data")),
              Words{"./dsda_doom_data/doom/twolev/dsda-doom-savegame2.dsg"});
    EXPECT_EQ(ReadHostFile(Dir + "/DOOMSAV2.DSG"), "slot 2");
    EXPECT_FALSE(HostFileExists(args[3]));

    fs::remove(Out + "/args");
    r = Play("DSDA.EXE", "-WARP 1 1\r\n", "-CONNECT 10.0.0.1", 0, env);
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("dsda-doom cannot carry out -CONNECT"), std::string::npos) << r.Err;
    EXPECT_FALSE(HostFileExists(Out + "/args"));
    EXPECT_TRUE(HostFileExists(Dir + "/tw.dat/noplay.tw"));
}

// An option the engine lacks but can play without is left out with a one-line note: dsda-doom
// has no -loadgame from v0.22.3 on (decided by its version, and by its help where it came
// back), and no -maxdemo.
TEST_F(AdapterTest, LeavesOutOptionsTheEngineLacksAndSaysSo) {
    fs::copy_file(std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/dsda-doom/DOOM.EXE",
                  Dir + "/DSDA.EXE");
    fs::permissions(Dir + "/DSDA.EXE", fs::perms::owner_all);
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/DOOMSAV3.DSG", std::string("E1M1 (HANGAR) before\0\0\0\0rest", 29));
    const std::string dsda = "DSDA_DOOM=" + ShellQuote(Root + "/engine");
    const std::string note = "DSDA.EXE: dsda-doom cannot load a saved game as it starts: choose "
                             "\"E1M1 (HANGAR) before\" (line 4) in the Load Game menu";
    struct Case {
        const char* What;
        const char* Exe;
        const char* Help;
        Words Passed; // the words after the adapter's own options
        const char* Note;
    };
    const Case cases[] = {
        {"dsda-doom 0.25.6",
         "DSDA.EXE",
         "dsda-doom v0.25.6 (https://x/)\\n\\n  -levelstat:",
         {"-FAST"},
         note.c_str()},
        {"dsda-doom before the option went",
         "DSDA.EXE",
         "dsda-doom v0.22.2 (https://x/)",
         {"-LOADGAME", "3", "-FAST"},
         ""},
        {"dsda-doom that has it again",
         "DSDA.EXE",
         "dsda-doom v0.31.0 (https://x/)\\n\\n  -loadgame:\\n    loads a game",
         {"-LOADGAME", "3", "-FAST"},
         ""},
        {"chocolate-doom", "DOOM.EXE", "", {"-LOADGAME", "3", "-FAST"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ToolResult r = Play(c.Exe, "-LOADGAME 3\r\n-FAST\r\n", "", 0,
                            dsda + " FAKE_HELP=" + ShellQuote(c.Help));
        EXPECT_EQ(r.Status, 0) << r.Err;
        Words args = Lines(ReadHostFile(Out + "/args"));
        Words passed = std::string(c.Exe) == "DOOM.EXE" ? Lines(ReadHostFile(Out + "/response"))
                                                        : Words(args.begin() + 5, args.end());
        EXPECT_EQ(passed, c.Passed);
        if (*c.Note) {
            EXPECT_NE(r.Err.find(c.Note), std::string::npos) << r.Err;
        } else {
            EXPECT_EQ(r.Err.find("cannot load"), std::string::npos) << r.Err;
        }
    }
    ToolResult r = Play("DSDA.EXE", "-RECORD NEW\r\n-MAXDEMO 512\r\n", "", 0, dsda);
    EXPECT_EQ(r.Status, 0) << r.Err;
    Words args = Lines(ReadHostFile(Out + "/args"));
    EXPECT_EQ(Words(args.begin() + 4, args.end()), (Words{"-levelstat", "-RECORD", "new"}));
    EXPECT_NE(r.Err.find("DSDA.EXE: dsda-doom has no -maxdemo: left out"), std::string::npos)
        << r.Err;
}

// An engine with slot names of its own saves in the data directory's SAVETREE, in the folder
// of the WAD the return record names, and the folder goes once the slots are back. Slot files
// engines left under their own names are never taken over by the run: each goes into the
// kept folder of the WAD it was played with (the tree's folder it lies in; the main WAD for
// the game directory's), and the WAD played keeps its own slots.
TEST_F(AdapterTest, SavesUnderTheEnginesNamesStayInTheDataDirectoryAndLeftoversGoAside) {
    std::string woof = std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/woof/DOOM.EXE";
    fs::copy_file(woof, Dir + "/WOOF.EXE");
    fs::permissions(Dir + "/WOOF.EXE", fs::perms::owner_all);
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/SCYTHE.WAD", "PWAD");
    WriteHostFile(Dir + "/tw.dat/twreturn.tw", std::string("\x06SCYTHE\0\0\0\0\0\0", 13));
    WriteHostFile(Dir + "/DOOMSAV0.DSG", "scythe zero");
    WriteHostFile(Dir + "/woofsav0.dsg", "stranded zero");
    WriteHostFile(Dir + "/tw.dat/savetree/hell/woofsav3.dsg", "hell three");
    WriteHostFile(Dir + "/tw.dat/savetree/hell/dsda_doom_data/doom/hell/dsda-doom-savegame4.dsg",
                  "hell four");
    WriteHostFile(Dir + "/tw.dat/hell.kpt/doomsav3.dsg", "kept before");
    std::string env = "WOOF=" + ShellQuote(Root + "/engine") + " FAKE_SAVE=woofsav1.dsg";
    ToolResult r = Play("WOOF.EXE", "-FILE SCYTHE.WAD\r\n", "", 0, env);
    EXPECT_EQ(r.Status, 0) << r.Err;
    Words args = Lines(ReadHostFile(Out + "/args"));
    auto save = std::find(args.begin(), args.end(), "-save");
    ASSERT_NE(save, args.end());
    ASSERT_NE(save + 1, args.end());
    EXPECT_EQ(save[1], Dir + "/tw.dat/savetree/scythe");
    EXPECT_EQ(Lines(ReadHostFile(Out + "/save")), Words{"./woofsav0.dsg"});
    EXPECT_EQ(ReadHostFile(Dir + "/DOOMSAV0.DSG"), "scythe zero");
    EXPECT_EQ(ReadHostFile(Dir + "/doomsav1.dsg"), "saved by the engine\n");
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/doom.kpt/doomsav0.dsg"), "stranded zero");
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/hell.kpt/doomsav3.dsg"), "kept before");
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/hell.kpt/doomsav3.d01"), "hell three");
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/hell.kpt/doomsav4.dsg"), "hell four");
    EXPECT_FALSE(HostFileExists(Dir + "/woofsav0.dsg"));
    EXPECT_FALSE(HostFileExists(Dir + "/tw.dat/savetree"));
}

} // namespace

namespace {

// The engine Tarnwick chose for the launch (ENGINE.TW beside the response file) is the one
// started, with the compatibility level as that engine takes it; chocolate-doom is told to
// read the DEHACKED lumps of the WADs given.
TEST_F(AdapterTest, StartsTheChosenEngineWithItsLevel) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    WriteHostFile(Dir + "/DOOM2.WAD", "IWAD");
    WriteHostFile(Dir + "/MAP.WAD", "PWAD");
    struct Case {
        const char* What;
        const char* Exe;
        const char* EngineFile; // "" for none
        const char* Response;
        Words Options; // what follows -iwad and its path: the adapter's own options
    };
    const Case cases[] = {
        {"no choice",
         "DOOM.EXE",
         "",
         "-WARP 1 1\r\n",
         {"-savedir", ".", "-extraconfig", "", "-nogui", "-statdump", "", "@"}},
        {"woof with boom",
         "DOOM.EXE",
         "Engine=woof\r\nComplevel=boom\r\n",
         "-WARP 1 1\r\n",
         {"-save", "", "-config", "", "-nogui", "-complevel", "boom"}},
        {"dsda-doom, vanilla DOOM II",
         "DOOM2.EXE",
         "ENGINE=dsda-doom\nCOMPLEVEL=vanilla\n",
         "-WARP 7\r\n",
         {"-data", "", "-complevel", "2", "-levelstat", "-WARP", "7"}},
        {"dsda-doom, mbf21",
         "DOOM.EXE",
         "Engine=dsda-doom\r\nComplevel=mbf21\r\n",
         "-WARP 1 1\r\n",
         {"-data", "", "-complevel", "21", "-levelstat", "-WARP", "1", "1"}},
        {"crispy-doom takes no level",
         "DOOM.EXE",
         "Engine=crispy-doom\r\nComplevel=boom\r\n",
         "-WARP 1 1\r\n",
         {"-savedir", ".", "-extraconfig", "", "-nogui", "-statdump", "", "@"}},
        {"an unknown engine",
         "DOOM.EXE",
         "Engine=frob\r\n",
         "-WARP 1 1\r\n",
         {"-savedir", ".", "-extraconfig", "", "-nogui", "-statdump", "", "@"}},
        {"chocolate-doom with WADs",
         "DOOM.EXE",
         "Engine=chocolate-doom\r\n",
         "-FILE MAP.WAD\r\n",
         {"-savedir", ".", "-extraconfig", "", "-nogui", "-dehlump", "-statdump", "", "@"}},
    };
    std::string env;
    for (const char* var : {"CHOCOLATE_DOOM", "CRISPY_DOOM", "WOOF", "DSDA_DOOM"})
        env += std::string(" ") + var + "=" + ShellQuote(Root + "/engine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove(Dir + "/tw.dat/engine.tw");
        if (*c.EngineFile) WriteHostFile(Dir + "/tw.dat/engine.tw", c.EngineFile);
        ToolResult r = Play(c.Exe, c.Response, "", 0, env);
        ASSERT_EQ(r.Status, 0) << r.Err;
        Words args = Lines(ReadHostFile(Out + "/args"));
        // woof's response file comes first: the adapter's options follow it.
        if (!args.empty() && args[0][0] == '@') args.erase(args.begin());
        ASSERT_GE(args.size(), 2 + c.Options.size()) << r.Err;
        Words options(args.begin() + 2, args.begin() + 2 + static_cast<long>(c.Options.size()));
        for (size_t i = 0; i < options.size(); i++) {
            // Temporary paths and the response file's name are the adapter's own.
            if (c.Options[i].empty()) options[i] = "";
            if (c.Options[i] == "@") options[i] = options[i].substr(0, 1);
        }
        EXPECT_EQ(options, c.Options);
    }
}

// Each engine is asked for its per-map report as it gives one, and the report ends up in
// stats.tw beside the response file; a report of an earlier run is gone first.
TEST_F(AdapterTest, LeavesTheEnginesPerMapReportBesideTheResponseFile) {
    WriteHostFile(Dir + "/DOOM.WAD", "IWAD");
    struct Case {
        const char* Engine;
        const char* Option;
        const char* Report; // what the stand-in wrote, as it lies in stats.tw
    };
    const Case cases[] = {
        {"chocolate-doom", "-statdump", "statdump\n"},
        {"crispy-doom", "-statdump", "statdump\n"},
        {"woof", "-statdump", "statdump\n"},
        {"dsda-doom", "-levelstat", "levelstat\n"},
    };
    std::string env;
    for (const char* var : {"CHOCOLATE_DOOM", "CRISPY_DOOM", "WOOF", "DSDA_DOOM"})
        env += std::string(" ") + var + "=" + ShellQuote(Root + "/engine");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Engine);
        WriteHostFile(Dir + "/tw.dat/engine.tw", std::string("Engine=") + c.Engine + "\r\n");
        WriteHostFile(Dir + "/tw.dat/stats.tw", "stale\n");
        WriteHostFile(Dir + "/levelstat.txt", "stale\n");
        ToolResult r = Play("DOOM.EXE", "-WARP 1 1\r\n", "", 0, env);
        ASSERT_EQ(r.Status, 0) << r.Err;
        Words args = Lines(ReadHostFile(Out + "/args"));
        auto at = std::find(args.begin(), args.end(), c.Option);
        ASSERT_NE(at, args.end());
        if (std::string(c.Option) == "-statdump") {
            ASSERT_NE(at + 1, args.end());
            EXPECT_EQ(fs::path(*(at + 1)), fs::path(Dir) / "tw.dat" / "stats.tw");
        }
        EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/stats.tw"), c.Report);
        EXPECT_EQ(HostFileExists(Dir + "/levelstat.txt"), std::string(c.Engine) != "dsda-doom");
    }
}

} // namespace
