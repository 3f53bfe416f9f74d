// WAD reports: the selections, the report byte for byte in each display mode, the output name
// dialog and the output errors.
#include "platform/doslistings.h"
#include "reports/wadreports.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "core/listcursor.h"
#include "platform/headless.h"
#include "reports/reportfixture.h"
#include "reports/reportlines.h"
#include "support/hosthelpers.h"
#include "util/textnum.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The FileNames of the WADs a report lists, read from its lines.
std::vector<std::string> ListedNames(const std::vector<std::string>& lines) {
    std::vector<std::string> names;
    // The WAD lines sit between the underline (line 7) and the empty line before the counts.
    for (size_t k = 7; k + 4 < lines.size(); k++) {
        std::string name = lines[k].substr(2, 8);
        names.push_back(name.substr(0, name.find(' ')));
    }
    return names;
}

TEST_F(ReportTest, SelectionsListTheirWads) {
    struct Case {
        ReportChoice Choice;
        std::string Value;
        std::vector<std::string> Names;
    } cases[] = {
        {ReportAllWads, "", {"DOOM", "ALPHA", "BRAVO", "CHARLIE", "DELTA"}},
        {ReportGroup, "3", {"ALPHA", "BRAVO"}},
        {ReportGroup, "12X", {"CHARLIE"}},
        {ReportGroup, "ABC", {"DOOM"}}, // not a number: group 0, only slot 1
        {ReportRating, "8", {"ALPHA"}},
        {ReportRating, "8.1", {"BRAVO"}},
        {ReportRating, "2.25", {"DELTA"}},
        {ReportRating, "", {"CHARLIE"}},
        {ReportString, "DARK", {"BRAVO"}},
        {ReportString, "HIDDEN", {}},
        {ReportString, "LTA", {"DELTA"}},
        {ReportPlayed, "", {"ALPHA", "BRAVO"}},
        {ReportUnPlayed, "", {"DOOM", "CHARLIE", "DELTA"}},
        {ReportTagged, "", {"ALPHA"}},
        {ReportDeleted, "", {"CHARLIE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ReportChoices[c.Choice].Name) + " " + c.Value);
        std::vector<std::string> lines = ReportLines(c.Choice, c.Value);
        EXPECT_EQ(ListedNames(lines), c.Names);
        EXPECT_EQ(lines[lines.size() - 3].find(
                      "WADs Listed: " +
                      PadText(IntToText(static_cast<int32_t>(c.Names.size())), 4, 0, ' ')),
                  31u);
    }
}

TEST_F(ReportTest, ReportsMatchTheGoldenFiles) {
    struct Case {
        int Mode;
        int Choice;
        std::string Value, Golden;
    } cases[] = {
        {0, 0, "", "all-mode0.txt"},         {1, 0, "", "all-mode1.txt"},
        {2, 0, "", "all-mode2.txt"},         {0, 2, "8", "rating-8.txt"},
        {0, 2, "8.1", "rating-8.1.txt"},     {0, 3, "dark", "string-dark.txt"},
        {1, 3, "HIDDEN", "empty-mode1.txt"}, {0, 6, "", "tagged-mode0.txt"},
        {2, 7, "", "deleted-mode2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Golden);
        DisplayMode = static_cast<uint8_t>(c.Mode);
        RunReport(c.Choice, c.Value, "REPORT.TXT");
        std::string actual = ReadHostFile(Host("report.txt"));
        EXPECT_EQ(actual, Golden(c.Golden, actual));
        EXPECT_EQ(Config.OutPutName, "REPORT.TXT");
        fs::remove(Host("report.txt"));
    }
    DisplayMode = 0;
}

TEST_F(ReportTest, TheLastChoiceStaysSelected) {
    // Two reports in one command: the second Enter chooses "Tagged WADs" again.
    Keys(ChoiceKeys(6, "") + OutputKeys("ONE.TXT") + "\r" + OutputKeys("TWO.TXT") + "\x1B");
    WadReports();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(ReadHostFile(Host("one.txt")), ReadHostFile(Host("two.txt")));
    EXPECT_NE(ReadHostFile(Host("two.txt")).find("WAD Report (Tagged WADs)"), std::string::npos);
}

TEST_F(ReportTest, OverwriteNoAsksAgainWithTheRejectedName) {
    WriteHostFile(Host("old.txt"), "keep me");
    DosForgetListings();
    Keys(ChoiceKeys(0, "") + OutputKeys("OLD.TXT") + "N");
    EXPECT_THROW(WadReports(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("Output Device/FileName: OLD.TXT"));
    EXPECT_FALSE(ScreenShows("Already Exists"));

    Keys(ChoiceKeys(0, "") + OutputKeys("OLD.TXT") + "N" + OutputKeys("NEW.TXT") + "\x1B");
    WadReports();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(ReadHostFile(Host("old.txt")), "keep me");
    EXPECT_EQ(ReadHostFile(Host("new.txt")).substr(0, 1), " ");

    // Esc is no too; Enter overwrites.
    Keys(ChoiceKeys(0, "") + OutputKeys("OLD.TXT") + "\x1B" + "\r" + "\r" + "\x1B");
    WadReports();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(ReadHostFile(Host("old.txt")), ReadHostFile(Host("new.txt")));
}

TEST_F(ReportTest, AbortedBoxesGoBackToTheMenu) {
    // Esc in the value box, then Esc in the output box, then Esc at the menu: nothing written.
    Keys(ChoiceKeys(1, "").substr(0, 2) + "\r\x1B" + "\r\x1B" + "\x1B");
    WadReports();
    EXPECT_EQ(ScriptRemaining(), 0);
    EXPECT_EQ(Config.OutPutName, "LPT1");
}

// An output name that is no regular file on the host: a character device is written as it
// stands (the full device fails the first write, the null device takes the report), a FIFO is
// refused; none of them is replaced by a file holding the report.
TEST_F(ReportTest, AnOutputThatIsNoFileStaysWhatItIs) {
    const struct {
        const char* What;
        SpecialFileKind Kind;
        bool OutputError;
    } cases[] = {
        {"FIFO", FifoFile, true},
        {"full device", FullDevice, true},
        {"null device", NullDevice, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(MakeSpecialFile(Host("out.dat"), c.Kind));
        // The name exists: Enter answers the overwrite question.
        Keys(ChoiceKeys(0, "") + OutputKeys("OUT.DAT") + "\r");
        EXPECT_THROW(WadReports(), KeyScriptEnded);
        EXPECT_EQ(ScreenShows("Output Error"), c.OutputError);
        EXPECT_TRUE(IsSpecialFile(Host("out.dat"), c.Kind));
        fs::remove(Host("out.dat"));
    }
}

TEST_F(ReportTest, AnOutputThatCannotBeCreatedIsAnOutputError) {
    Keys(ChoiceKeys(0, "") + OutputKeys("NODIR\\R.TXT"));
    EXPECT_THROW(WadReports(), KeyScriptEnded);
    EXPECT_TRUE(ScreenShows("Output Error"));
    // A key closes the box and ends the command: the Esc after it stays unread.
    Keys(ChoiceKeys(0, "") + OutputKeys("NODIR\\R.TXT") + " " + "\x1B");
    WadReports();
    EXPECT_EQ(ScriptRemaining(), 1);
    EXPECT_FALSE(HostFileExists(Host("nodir")));
}

// The child of ReportWithFullDisk: files may not grow beyond 300 bytes, so a write after the
// first line fails and the program ends with the run-time error.
[[noreturn]] void ReportOnFullDisk(const std::string& keys) {
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = 300;
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        ReportTest::Keys(keys);
        WadReports();
    } catch (const ProgramExited& e) {
        std::exit(e.Status);
    }
    std::exit(0);
}

bool ExitedWithError(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

void ReportWithFullDisk(const std::string& keys) {
    EXPECT_EXIT(ReportOnFullDisk(keys), ExitedWithError, "Run-time error 101");
}

TEST_F(ReportTest, AFailedWriteLeavesNoHalfReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteHostFile(Host("old.txt"), "the previous report");
    DosForgetListings();
    ReportWithFullDisk(ReportTest::ChoiceKeys(0, "") + ReportTest::OutputKeys("OLD.TXT") + "Y");
    EXPECT_EQ(ReadHostFile(Host("old.txt")), "the previous report");
    ReportWithFullDisk(ReportTest::ChoiceKeys(0, "") + ReportTest::OutputKeys("FRESH.TXT"));
    EXPECT_FALSE(HostFileExists(Host("fresh.txt")));
    // No temporary file is left beside them.
    for (const auto& entry : fs::directory_iterator(GameDir))
        EXPECT_EQ(entry.path().filename().string().find(".tw-"), std::string::npos);
}

} // namespace
