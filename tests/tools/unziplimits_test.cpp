// twunzip against archives whose headers lie about sizes: a member too large for the disk is
// refused before anything is written, and no member is written beyond its declared size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/hosthelpers.h"
#include "support/testenv.h"
#include "toolrun.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

class UnzipLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Root = MakeTempDir("unziplimits");
        Dir = Root + "/game";
        fs::create_directories(Dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!Root.empty()) fs::remove_all(Root, ec);
    }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    std::string Root;
    std::string Dir;
};

// Each archive holds a lying member beside a good one: the lying one is refused with a line
// on standard output and a non-zero status, the file it would replace (with -o) stays as it
// was, no temporary file is left, and the good member still comes out.
TEST_F(UnzipLimitsTest, LyingMembersAreRefusedAndNothingOfThemIsWritten) {
    uint64_t available = fs::space(Dir).available;
    if (available < (8u << 20)) GTEST_SKIP() << "needs 8 MB of free space in " << Dir;
    struct Case {
        const char* What;
        int64_t Declared;
        std::string Data;
        const char* Message;
    };
    const Case cases[] = {
        // 2^50 bytes (a petabyte) through a ZIP64 extra field: larger than any test disk.
        {"huge", int64_t{1} << 50, std::string(100, 'h'), "not enough disk space"},
        // Fits into the free space, but not with the margin of 1 MB and 1/64 of the size.
        {"margin", static_cast<int64_t>(available - 4096), std::string(100, 'm'),
         "not enough disk space"},
        // The data runs on past the declared 10 bytes.
        {"long", 10, std::string(5000, 'l'), "longer than its declared size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string archive = std::string(c.What) + ".zip";
        std::string member = std::string(c.What) + ".WAD";
        for (char& ch : member)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string file = std::string(c.What) + ".wad";
        CraftMember lying{member, c.Data};
        lying.DeclaredSize = c.Declared;
        WriteStoredZip(Path(archive), {lying, {"GOOD.TXT", "good"}});
        WriteHostFile(Path(file), "precious");

        ToolResult r = RunTool(Dir, "twunzip", {"-o", archive});
        EXPECT_NE(r.Status, 0);
        EXPECT_NE(r.Out.find(file + ": "), std::string::npos) << r.Out;
        EXPECT_NE(r.Out.find(c.Message), std::string::npos) << r.Out;
        EXPECT_EQ(r.Err, "");
        EXPECT_EQ(ReadHostFile(Path(file)), "precious");
        EXPECT_EQ(ReadHostFile(Path("good.txt")), "good");
        EXPECT_EQ(ListDir(Dir), Sorted({archive, "good.txt", file}));

        // Without a file to replace, none is made.
        fs::remove(Path(file));
        r = RunTool(Dir, "twunzip", {"-o", archive, member});
        EXPECT_NE(r.Status, 0);
        EXPECT_EQ(ListDir(Dir), Sorted({archive, "good.txt"}));
        fs::remove(Path(archive));
        fs::remove(Path("good.txt"));
    }
}

// A member of exactly its declared size well within the free space comes out whole: the
// limits refuse only what lies or does not fit.
TEST_F(UnzipLimitsTest, HonestMemberComesOutWhole) {
    std::string data(300000, 'x');
    for (size_t i = 0; i < data.size(); i += 7) data[i] = static_cast<char>('a' + i % 26);
    CraftMember honest{"HONEST.WAD", data};
    honest.DeclaredSize = static_cast<int64_t>(data.size());
    WriteStoredZip(Path("honest.zip"), {honest});
    ToolResult r = RunTool(Dir, "twunzip", {"honest.zip"});
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(ReadHostFile(Path("honest.wad")), data);
}

} // namespace
