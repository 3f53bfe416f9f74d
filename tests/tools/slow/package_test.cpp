// The install tree and the Debian package: only the user's commands in bin/, the shipped
// data under share/tarnwick found from the executables wherever the tree lands, and a game
// directory made and started from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> UserCommands = {"tarnwick", "tw",      "tw-setup",
                                            "twcmd",    "twunzip", "twzip"};

std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override { Root = MakeTempDir("package"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }

    // Checks an install tree at prefix: what bin/ and share/ hold, then tw-setup and tw from
    // it make and start a game directory (the IWAD a stand-in from $DOOMWADDIR).
    void CheckTree(const std::string& prefix) {
        EXPECT_EQ(Names(prefix + "/bin"), UserCommands);
        for (const char* file :
             {"share/tarnwick/TW.BAT", "share/tarnwick/ITEMLIST.TW", "share/tarnwick/ITEMLIST.TW2",
              "share/tarnwick/IPXSETUP.EXE", "share/tarnwick/ports/chocolate-doom/DOOM.EXE",
              "share/tarnwick/ports/woof/DOOM2.EXE", "share/man/man6/tw.6.gz",
              "share/man/man6/tw-setup.6.gz", "share/man/man1/twcmd.1.gz",
              "share/man/man1/twzip.1.gz", "share/man/man1/twunzip.1.gz"})
            EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;

        ToolResult version = RunIn(Root, ShellQuote(prefix + "/bin/tw") + " --version");
        EXPECT_EQ(version.Status, 0);
        EXPECT_EQ(version.Out, "tw 1.01\n");

        std::string wads = Root + "/iwads", game = Root + "/game";
        WriteHostFile(wads + "/doom.wad", "IWAD stand-in");
        ToolResult setup = RunIn(Root, "env -u DOOMWADPATH HOME=" + ShellQuote(Root) +
                                           " DOOMWADDIR=" + ShellQuote(wads) + " " +
                                           ShellQuote(prefix + "/bin/tw-setup") +
                                           " --engine chocolate-doom " + ShellQuote(game));
        ASSERT_EQ(setup.Status, 0) << setup.Out << setup.Err;
        EXPECT_EQ(ReadHostFile(game + "/DOOM.EXE"),
                  ReadHostFile(prefix + "/share/tarnwick/ports/chocolate-doom/DOOM.EXE"));
        // tw finds TW.BAT, the batch finds tarnwick, and tarnwick copies the shipped item list:
        // all through the tree's own share/tarnwick, with nothing of the build on the PATH.
        RunIn(game, "env PATH=/usr/bin:/bin " + ShellQuote(prefix + "/bin/tw"));
        EXPECT_EQ(ReadHostFile(game + "/tw.dat/itemlist.tw"),
                  ReadHostFile(prefix + "/share/tarnwick/ITEMLIST.TW"));
    }
    std::string Root;
};

TEST_F(PackageTest, AnInstallHoldsTheUsersCommandsAndFindsItsDataFromThem) {
    std::string prefix = Root + "/prefix";
    ToolResult r = RunIn(Root, ShellQuote(TW_CMAKE) + " --install " + ShellQuote(TW_BUILD_DIR) +
                                   " --prefix " + ShellQuote(prefix));
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    CheckTree(prefix);
}

TEST_F(PackageTest, TheDebianPackageDeclaresItsDependenciesAndWorksUnpacked) {
    std::string out = Root + "/deb";
    ToolResult r = RunIn(Root, ShellQuote(TW_CPACK) + " -G DEB --config " +
                                   ShellQuote(std::string(TW_BUILD_DIR) + "/CPackConfig.cmake") +
                                   " -B " + ShellQuote(out));
    ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
    std::string arch = RunCaptured("dpkg --print-architecture");
    while (!arch.empty() && arch.back() == '\n') arch.pop_back();
    std::string deb = out + "/tarnwick_1.01_" + arch + ".deb";
    ASSERT_TRUE(fs::is_regular_file(deb)) << r.Out;

    std::string control = RunCaptured("dpkg-deb -f " + ShellQuote(deb));
    for (const char* field :
         {"Package: tarnwick", "Depends: sensible-utils, libc6", "libncursesw6", "libzip4",
          "Recommends: chocolate-doom | crispy-doom | dsda-doom | woof-doom, freedoom | "
          "game-data-packager",
          "Suggests: dosbox, cups-client"})
        EXPECT_NE(control.find(field), std::string::npos) << field << "\n" << control;
    if (HaveProgram("lintian")) {
        ToolResult lint = RunIn(Root, "lintian --fail-on error " + ShellQuote(deb));
        EXPECT_EQ(lint.Status, 0) << lint.Out << lint.Err;
        EXPECT_EQ(lint.Out.find("E: "), std::string::npos) << lint.Out;
    }

    std::string unpacked = Root + "/unpacked";
    r = RunIn(Root, "dpkg-deb -x " + ShellQuote(deb) + " " + ShellQuote(unpacked));
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_TRUE(fs::is_regular_file(unpacked + "/usr/share/doc/tarnwick/copyright"));
    CheckTree(unpacked + "/usr");
}

} // namespace
