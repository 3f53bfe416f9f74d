// The chocolate-doom adapter (DOOM.EXE, DOOM2.EXE) run against a stand-in engine that
// records what it was given: IWAD, save directory, settings file and the response copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

// Records its arguments, the response file, the settings file and the demo it is pointed to.
const char* FakeEngine = R"(#!/bin/sh
out=$FAKE_OUT
: >"$out/args"
prev=""
for a in "$@"; do
    printf '%s\n' "$a" >>"$out/args"
    case $a in @*) cp "${a#@}" "$out/response" ;; esac
    [ "$prev" = -extraconfig ] && cp "$a" "$out/config"
    prev=$a
done
next=""
while read -r w; do
    if [ -n "$next" ]; then
        if [ -f "$w" ]; then cat "$w" >"$out/demo"; else echo "no file $w" >"$out/demo"; fi
        next=""
    fi
    case $w in -PLAYDEMO | -RECORD) next=1 ;; esac
done <"$out/response"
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
    ToolResult Play(const std::string& exe, const std::string& response,
                    const std::string& tail = "", int engineStatus = 0) {
        WriteHostFile(Dir + "/tw.dat/response.tw", response);
        std::string line = "env -u XDG_DATA_HOME HOME=" + ShellQuote(Home) +
                           " CHOCOLATE_DOOM=" + ShellQuote(Root + "/engine") +
                           " FAKE_OUT=" + ShellQuote(Out) +
                           " FAKE_STATUS=" + std::to_string(engineStatus) + " ./" + exe +
                           " @tw.dat/response.tw " + tail;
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
    ToolResult r = Play("DOOM.EXE", "-WARP 1 1\r\n", "", 255);
    EXPECT_EQ(r.Status, 255) << r.Err;
    Words args = Lines(ReadHostFile(Out + "/args"));
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], "-iwad");
    EXPECT_EQ(args[1], Dir + "/doom.wad");
    EXPECT_EQ(args[2], "-savedir");
    EXPECT_EQ(args[3], ".");
    EXPECT_EQ(args[4], "-extraconfig");
    EXPECT_EQ(args[6], "-nogui");
    EXPECT_EQ(args[7][0], '@');
    // The adapter's files are gone once the engine has ended.
    EXPECT_FALSE(HostFileExists(args[5]));
    EXPECT_FALSE(HostFileExists(args[7].substr(1)));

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
         {"-WARP", "1", "1", "-SKILL", "4", "-FILE", "SCYTHE.WAD"},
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
        {"-PLAYDEMO MYDEMO\r\n", "", {"-PLAYDEMO", "mydemo.lmp"}, "lower demo"},
        {"-PLAYDEMO DEMO2\r\n", "", {"-PLAYDEMO", "DEMO2"}, "no file DEMO2"},
        {"-RECORD NEWREC\r\n", "", {"-RECORD", "newrec"}, "no file newrec"},
        {"-RECORD oldrec\r\n", "", {"-RECORD", "OLDREC.lmp"}, "old recording"},
    };
    for (const Case& c : cases) {
        fs::remove(Out + "/demo");
        ToolResult r = Play("DOOM.EXE", c.response, c.tail);
        ASSERT_EQ(r.Status, 0) << c.response << r.Err;
        Words got = Lines(ReadHostFile(Out + "/response"));
        ASSERT_EQ(got.size(), c.words.size()) << c.response;
        for (size_t i = 0; i < got.size(); i++) {
            if (c.words[i].empty()) {
                EXPECT_EQ(fs::path(got[i]).filename(), "DEMO1.lmp") << c.response;
            } else {
                EXPECT_EQ(got[i], c.words[i]) << c.response;
            }
        }
        if (c.demo) {
            EXPECT_EQ(Lines(ReadHostFile(Out + "/demo")), Words{c.demo}) << c.response;
        }
    }
    // The response file Tarnwick wrote is left as it was.
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/response.tw"), "-RECORD oldrec\r\n");
}

} // namespace
