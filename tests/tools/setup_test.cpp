// tw-setup: a game directory made from the system's IWADs and an engine's adapter, made again
// without changing anything, and the player's own files and IWAD directories respected.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

const char* const Freedoom1 = "/usr/share/games/doom/freedoom1.wad";
const char* const Freedoom2 = "/usr/share/games/doom/freedoom2.wad";

// What a directory holds, entry by entry: type, size or link target, modification time and
// contents of small files, so that any change shows.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st;
        std::string path = e.path().string();
        lstat(path.c_str(), &st);
        std::string what = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) +
                           "." + std::to_string(st.st_mtim.tv_nsec);
        if (e.is_symlink())
            what += " -> " + fs::read_symlink(e.path()).string();
        else if (e.is_regular_file() && st.st_size < 65536)
            what += " " + ReadHostFile(path);
        out[path.substr(dir.size())] = what;
    }
    return out;
}

class SetupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Root = MakeTempDir("setup");
        Dir = Root + "/game";
        Home = Root + "/home";
        fs::create_directories(Home);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    // Runs tw-setup with the given options and the environment settings env (VAR=value ...).
    ToolResult RunSetup(const std::string& options, const std::string& env = "") {
        return RunIn(Root, "env -u DOOMWADDIR -u DOOMWADPATH HOME=" + ShellQuote(Home) + " " + env +
                               " " TW_BIN_DIR "/tw-setup " + options + " " + ShellQuote(Dir));
    }
    std::string Port(const std::string& engine, const std::string& name) const {
        return std::string(TW_BIN_DIR) + "/../share/tarnwick/ports/" + engine + "/" + name;
    }
    std::string Root, Dir, Home;
};

// Freedoom as the IWADs, the adapter and its drivers, the WAD path and its settings; the
// second run finds everything in place and changes nothing.
TEST_F(SetupTest, MakesAGameDirectoryFromFreedoomAndASecondRunChangesNothing) {
    if (!fs::exists(Freedoom1) || !fs::exists(Freedoom2)) GTEST_SKIP() << "needs freedoom";
    for (const char* own : {"/usr/share/games/doom/doom.wad", "/usr/share/games/doom/doom2.wad"})
        if (fs::exists(own)) GTEST_SKIP() << own << " would be taken before Freedoom";
    ToolResult r = RunSetup("--engine chocolate-doom");
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_EQ(fs::canonical(Dir + "/DOOM.WAD"), fs::canonical(Freedoom1));
    EXPECT_EQ(fs::canonical(Dir + "/DOOM2.WAD"), fs::canonical(Freedoom2));
    for (const char* exe :
         {"DOOM.EXE", "DOOM2.EXE", "IPXSETUP.EXE", "SERSETUP.EXE", "TCPSETUP.EXE"}) {
        SCOPED_TRACE(exe);
        std::string from = std::string(exe).find("SETUP") != std::string::npos ? exe : "DOOM.EXE";
        EXPECT_EQ(ReadHostFile(Dir + "/" + exe), ReadHostFile(Port("chocolate-doom", from)));
        EXPECT_EQ(access((Dir + "/" + exe).c_str(), X_OK), 0);
    }
    EXPECT_TRUE(fs::is_directory(Dir + "/wads"));
    EXPECT_EQ(ReadHostFile(Dir + "/tw.dat/tw.cfg"), "Version=v1.01\r\nWADPath=C:\\WADS\\\r\n");
    EXPECT_EQ(ReadHostFile(Dir + "/tw2.dat/tw2.cfg"), "Version=v1.01\r\nWADPath=C:\\WADS\\\r\n");

    std::map<std::string, std::string> before = Snapshot(Dir);
    r = RunSetup("--engine chocolate-doom");
    EXPECT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_EQ(Snapshot(Dir), before);
    // Asked for another engine, it still keeps the adapter the directory has.
    r = RunSetup("--engine crispy-doom");
    EXPECT_EQ(Snapshot(Dir), before) << r.Out << r.Err;
}

// $DOOMWADDIR first, then $DOOMWADPATH, then the usual places; the player's own IWAD comes
// before Freedoom in any of them; names are matched ignoring case; --copy copies.
TEST_F(SetupTest, TakesThePlayersIwadsFromTheWadDirectories) {
    std::string wadDir = Root + "/wads", pathA = Root + "/path-a", pathB = Root + "/path-b";
    WriteHostFile(wadDir + "/DOOM.WAD", "IWAD from DOOMWADDIR");
    WriteHostFile(pathA + "/freedoom2.wad", "IWAD freedoom2 from DOOMWADPATH");
    WriteHostFile(pathB + "/Doom2.Wad", "IWAD doom2 from DOOMWADPATH");
    WriteHostFile(pathB + "/doom.wad", "IWAD doom from DOOMWADPATH");
    ToolResult r = RunSetup("--copy --engine chocolate-doom",
                            "DOOMWADDIR=" + ShellQuote(wadDir) +
                                " DOOMWADPATH=" + ShellQuote(pathA + ":" + pathB));
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_FALSE(fs::is_symlink(Dir + "/DOOM.WAD"));
    EXPECT_EQ(ReadHostFile(Dir + "/DOOM.WAD"), "IWAD from DOOMWADDIR");
    EXPECT_EQ(ReadHostFile(Dir + "/DOOM2.WAD"), "IWAD doom2 from DOOMWADPATH");

    // Linked (the default), from the player's own data directory.
    fs::remove_all(Dir);
    WriteHostFile(Home + "/.local/share/games/doom/doom2.wad", "IWAD doom2 of the player");
    r = RunSetup("--engine chocolate-doom", "DOOMWADDIR=" + ShellQuote(wadDir));
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_TRUE(fs::is_symlink(Dir + "/DOOM2.WAD"));
    EXPECT_EQ(ReadHostFile(Dir + "/DOOM2.WAD"), "IWAD doom2 of the player");
    EXPECT_EQ(ReadHostFile(Dir + "/DOOM.WAD"), "IWAD from DOOMWADDIR");
}

// What the player has is kept in whatever case it is spelt: no second DOOM.EXE beside a
// doom.exe, no settings written over the player's.
TEST_F(SetupTest, NeverReplacesThePlayersFiles) {
    WriteHostFile(Dir + "/doom.exe", "my own engine");
    WriteHostFile(Dir + "/Doom.Wad", "IWAD mine");
    WriteHostFile(Dir + "/TW.DAT/TW.CFG", "Version=v1.01\r\nWADPath=C:\\MINE\\\r\n");
    WriteHostFile(Dir + "/ipxsetup.exe", "my driver");
    ToolResult r = RunSetup("--engine chocolate-doom");
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    EXPECT_EQ(ReadHostFile(Dir + "/doom.exe"), "my own engine");
    EXPECT_EQ(ReadHostFile(Dir + "/Doom.Wad"), "IWAD mine");
    EXPECT_EQ(ReadHostFile(Dir + "/ipxsetup.exe"), "my driver");
    EXPECT_EQ(ReadHostFile(Dir + "/TW.DAT/TW.CFG"), "Version=v1.01\r\nWADPath=C:\\MINE\\\r\n");
    EXPECT_FALSE(fs::exists(Dir + "/DOOM.EXE") &&
                 !fs::equivalent(Dir + "/DOOM.EXE", Dir + "/doom.exe"));
    EXPECT_FALSE(fs::exists(Dir + "/tw.dat"));
    EXPECT_TRUE(fs::exists(Dir + "/DOOM2.EXE")); // what was missing is added
    EXPECT_TRUE(fs::exists(Dir + "/tw2.dat/tw2.cfg"));
}

// A run without --engine names the engine the directory's adapter really starts, not the one
// it would pick for a new directory; a DOOM.EXE of the player's own is named as such.
TEST_F(SetupTest, NamesTheEngineTheDirectoryHas) {
    std::string wadDir = Root + "/wads";
    WriteHostFile(wadDir + "/doom.wad", "IWAD");
    std::string env = "DOOMWADDIR=" + ShellQuote(wadDir);
    for (const char* engine : {"crispy-doom", "woof", "dsda-doom", "chocolate-doom"}) {
        SCOPED_TRACE(engine);
        fs::remove_all(Dir);
        ToolResult r = RunSetup(std::string("--engine ") + engine, env);
        ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
        r = RunSetup("", env);
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_NE(r.Out.find(std::string("is ready for ") + engine + ":"), std::string::npos)
            << r.Out;
    }
    fs::remove_all(Dir);
    WriteHostFile(Dir + "/Doom.Exe", "my own engine");
    ToolResult r = RunSetup("", env);
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("is ready for its own Doom.Exe:"), std::string::npos) << r.Out;
}

TEST_F(SetupTest, RefusesAnUnknownEngineOrABadCommandLine) {
    for (const char* options : {"--engine doomsday", "--engine", "--frobnicate"}) {
        SCOPED_TRACE(options);
        ToolResult r = RunSetup(options);
        EXPECT_EQ(r.Status, 2);
        EXPECT_FALSE(r.Err.empty());
        EXPECT_FALSE(fs::exists(Dir));
    }
}

// Only a directory that can be made: its parent must be there, and a DOS switch or a name
// with wildcards is no directory name. -h and /? are help, as --help is.
TEST_F(SetupTest, RefusesWhatIsNoDirectoryItCanMakeAndTakesEveryFormOfHelp) {
    WriteHostFile(Root + "/plain", "a file");
    struct Case {
        std::string Dir;
        int Status;
    } refused[] = {
        {Root + "/missing/game", 1},
        {Root + "/plain", 1},
        {Root + "/g*me", 2},
        {Root + "/g?me", 2},
        {"", 2},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Dir);
        ToolResult r =
            RunIn(Root, TW_BIN_DIR "/tw-setup --engine chocolate-doom " + ShellQuote(c.Dir));
        EXPECT_EQ(r.Status, c.Status) << r.Out;
        EXPECT_FALSE(r.Err.empty());
        EXPECT_EQ(ListDir(Root), (std::vector<std::string>{"home", "plain"}));
    }
    for (const char* help : {"-h", "--help", "/?"}) {
        SCOPED_TRACE(help);
        ToolResult r = RunIn(Root, TW_BIN_DIR "/tw-setup " + ShellQuote(help));
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out.rfind("usage: tw-setup ", 0), 0u) << r.Out;
        EXPECT_EQ(ListDir(Root), (std::vector<std::string>{"home", "plain"}));
    }
}

} // namespace
