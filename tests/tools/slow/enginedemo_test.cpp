// The chocolate-doom adapter with the real engine under Xvfb: a demo made here plays on a
// level built by mkwad and the engine ends by itself; a recording is made and played back.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/demofixture.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

const char* Freedoom1 = "/usr/share/games/doom/freedoom1.wad";

class EngineDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveProgram("Xvfb") || !fs::exists("/usr/games/chocolate-doom") ||
            !fs::exists(Freedoom1))
            GTEST_SKIP() << "needs Xvfb, chocolate-doom and freedoom";
        Root = MakeTempDir("engine");
        Dir = Root + "/game";
        Home = Root + "/home";
        fs::create_directories(Dir + "/tw.dat");
        fs::create_symlink(Freedoom1, Dir + "/DOOM.WAD");
        fs::copy_file(std::string(TW_SOURCE_DIR) + "/data/ports/chocolate-doom/DOOM.EXE",
                      Dir + "/DOOM.EXE");
        fs::permissions(Dir + "/DOOM.EXE", fs::perms::owner_all);
        // The user's own settings ask for the exit screen, which would wait for a key.
        UserConfig = Home + "/.local/share/chocolate-doom/chocolate-doom.cfg";
        WriteHostFile(UserConfig, "show_endoom                   1\n");
    }
    void TearDown() override {
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
    }
    ToolResult Play(const std::string& response) {
        WriteHostFile(Dir + "/tw.dat/response.tw", response);
        return RunIn(Dir, "env -u XDG_DATA_HOME HOME=" + ShellQuote(Home) +
                              " SDL_AUDIODRIVER=dummy timeout 120 " TW_SOURCE_DIR
                              "/tests/support/with-xvfb.sh ./DOOM.EXE @tw.dat/response.tw");
    }
    std::string Root, Dir, Home, UserConfig;
};

// The add-on's name on disk has mixed case, as a downloaded file may; Tarnwick names it in
// upper case and the engine must still load it.
TEST_F(EngineDemoTest, PlaysADemoOnAnAddOnLevelAndEnds) {
    ToolResult r = RunTool(Dir, "mkwad", {"HanGar.Wad", Freedoom1, "E1M1=E2M1"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    WriteHostFile(Dir + "/TESTDEMO.LMP", WalkingDemo(70));
    r = Play("-FILE HANGAR.WAD\r\n-PLAYDEMO TESTDEMO\r\n-NOSFX\r\n-NOMUSIC\r\n");
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("adding ./HanGar.Wad"), std::string::npos) << r.Out;
    EXPECT_EQ((r.Out + r.Err).find("HANGAR.WAD"), std::string::npos) << r.Out << r.Err;
    EXPECT_NE(r.Out.find("TESTDEMO.lmp"), std::string::npos) << r.Out;
    // The engine's settings come back into the user's file with the user's own exit screen.
    std::string settings = ReadHostFile(UserConfig);
    EXPECT_NE(settings.find("show_endoom                   1\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("show_endoom                   0"), std::string::npos) << settings;
    EXPECT_NE(settings.find("fullscreen "), std::string::npos) << settings;
}

TEST_F(EngineDemoTest, RecordsADemoAndPlaysItBack) {
    // -MAXDEMO 1 ends the recording when its 1 KB buffer is full; the engine then exits
    // with status 255 by design, which the adapter reports as the success it is.
    ToolResult r = Play("-WARP 1 1\r\n-SKILL 3\r\n-NOSFX\r\n-NOMUSIC\r\n-RECORD NEWREC\r\n"
                        "-MAXDEMO 1\r\n");
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    ASSERT_TRUE(HostFileExists(Dir + "/newrec.lmp")) << r.Out << r.Err;
    std::string demo = ReadHostFile(Dir + "/newrec.lmp");
    ASSERT_GT(demo.size(), 13u);
    EXPECT_EQ(static_cast<unsigned char>(demo[0]), 109);

    r = Play("-PLAYDEMO NEWREC\r\n-NOSFX\r\n-NOMUSIC\r\n");
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
}

// Recording under the name of a demo that exists replaces that demo (the user confirmed it):
// no second file beside it, nothing lost in a temporary directory.
TEST_F(EngineDemoTest, RecordingOntoAnExistingDemoReplacesIt) {
    for (const char* existing : {"rec2.lmp", "REC3.LMP"}) {
        SCOPED_TRACE(existing);
        std::string name = fs::path(existing).stem();
        WriteHostFile(Dir + "/" + existing, "old demo");
        ToolResult r = Play("-WARP 1 1\r\n-SKILL 3\r\n-NOSFX\r\n-NOMUSIC\r\n-RECORD " + name +
                            "\r\n-MAXDEMO 1\r\n");
        EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
        std::string demo = ReadHostFile(Dir + "/" + existing);
        ASSERT_GT(demo.size(), 13u) << demo;
        EXPECT_EQ(static_cast<unsigned char>(demo[0]), 109);
        std::vector<std::string> lmps;
        for (const auto& e : fs::directory_iterator(Dir))
            if (e.path().filename().string().find(name) != std::string::npos)
                lmps.push_back(e.path().filename());
        EXPECT_EQ(lmps, std::vector<std::string>{existing});
    }
}

} // namespace
