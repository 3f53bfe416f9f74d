// Reports to a printer: the whole job handed to the spooler on the test's PATH, or to a real
// CUPS queue with a file device where cupsd can be started here.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "platform/headless.h"
#include "reports/reportfixture.h"
#include "reports/wadreports.h"
#include "support/hosthelpers.h"

namespace {

namespace fs = std::filesystem;

class ReportPrinterTest : public ReportTest {
  protected:
    void SetUp() override {
        ReportTest::SetUp();
        // A spooler that records its arguments and the job it reads, then gives status.
        MakeSpooler("bin/lp", 0);
        MakeSpooler("refuse/lp", 1);
        fs::create_directory(Host("spool"));
    }
    void MakeSpooler(const std::string& relative, int status) {
        WriteHostFile(Host(relative), "#!/bin/sh\necho \"$@\" > '" + Host("args.txt") +
                                          "'\ncat > '" + Host("job.txt") + "'\nexit " +
                                          std::to_string(status) + "\n");
        fs::permissions(Host(relative), fs::perms::owner_all);
    }
    std::string Path(const std::string& dir) const { return Host(dir) + ":/usr/bin:/bin"; }
    ScopedEnv SavedPath{"PATH", std::getenv("PATH")};
    ScopedEnv Queue{"TW_LPT2", "OFFICE"};
    ScopedEnv NoQueue{"TW_LPT1", nullptr};
    ScopedEnv Temp{"TMPDIR", nullptr};
};

TEST_F(ReportPrinterTest, TheWholeReportGoesToTheSpoolerAsOneJob) {
    setenv("PATH", Path("bin").c_str(), 1);
    setenv("TMPDIR", Host("spool").c_str(), 1);
    RunReport(0, "", "lpt2:");
    // The job is the report the file output gets, byte for byte.
    EXPECT_EQ(ReadHostFile(Host("job.txt")),
              ReadHostFile(std::string(TW_SOURCE_DIR) + "/tests/reports/golden/all-mode0.txt"));
    EXPECT_EQ(ReadHostFile(Host("args.txt")), "-s -dOFFICE -o document-format=text/plain\n");
    EXPECT_TRUE(fs::is_empty(Host("spool")));
    // Every spelling of the device: any case, a colon, an extension; PRN is LPT1.
    for (const char* name : {"LPT2", "lpt2.txt", "Lpt2:", "PRN", "LPT1.LST"}) {
        SCOPED_TRACE(name);
        fs::remove(Host("job.txt"));
        RunReport(6, "", name);
        EXPECT_NE(ReadHostFile(Host("job.txt")).find("WAD Report (Tagged WADs)"),
                  std::string::npos);
        EXPECT_FALSE(ScreenShows("Already Exists"));
        EXPECT_FALSE(HostFileExists(Host(name)));
    }
    EXPECT_EQ(ReadHostFile(Host("args.txt")), "-s -o document-format=text/plain\n");
}

TEST_F(ReportPrinterTest, NoSpoolerOrARefusedJobIsAnOutputError) {
    for (const std::string& path : {Host("nowhere"), Path("refuse")}) {
        SCOPED_TRACE(path);
        setenv("PATH", path.c_str(), 1);
        Keys(ChoiceKeys(0, "") + OutputKeys("LPT1"));
        EXPECT_THROW(WadReports(), KeyScriptEnded);
        EXPECT_TRUE(ScreenShows("Output Error"));
    }
}

// The child of the full-disk case: spool files may not grow beyond 300 bytes.
[[noreturn]] void PrintOnFullDisk() {
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = 300;
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        ReportTest::Keys(ReportTest::ChoiceKeys(0, "") + ReportTest::OutputKeys("LPT1"));
        WadReports();
    } catch (const ProgramExited& e) {
        std::_Exit(e.Status);
    }
    std::_Exit(0);
}

bool ExitedWithError(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}

TEST_F(ReportPrinterTest, HalfAReportIsNeverSpooled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("PATH", Path("bin").c_str(), 1);
    setenv("TMPDIR", Host("spool").c_str(), 1);
    EXPECT_EXIT(PrintOnFullDisk(), ExitedWithError, "Run-time error 101");
    EXPECT_FALSE(HostFileExists(Host("job.txt")));
    EXPECT_TRUE(fs::is_empty(Host("spool")));
}

} // namespace
