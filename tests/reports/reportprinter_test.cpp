// Reports to a printer: the whole job handed to the spooler on the test's PATH, or to a real
// CUPS queue with a file device where cupsd can be started here.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/headless.h"
#include "reports/reportfixture.h"
#include "reports/wadreports.h"
#include "support/hosthelpers.h"
#include "support/testenv.h"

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
        std::exit(e.Status);
    }
    std::exit(0);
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

// A private CUPS scheduler: its own configuration, port, socket, spool and state directories
// under one temporary directory, and one queue "twtest" whose device is a file. The queue has
// a PPD whose only filter copies text/plain through (a queue without a PPD is a raw queue,
// and CUPS sends a raw job to a file device through no process at all, so nothing would be
// written). The destructor stops the scheduler and removes its directory, also when a test
// assertion failed.
struct PrivateCupsd {
    std::string Dir;
    std::string Socket;
    std::string Output;
    std::string Why; // why it could not be started, when Pid is 0
    pid_t Pid = 0;

    PrivateCupsd() {
        if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/bin/lp") ||
            !fs::exists("/usr/lib/cups/filter/gziptoany")) {
            Why = "Debian cups-daemon, cups-core-drivers and cups-client are needed";
            return;
        }
        Dir = MakeTempDir("cups");
        Socket = Dir + "/cups.sock";
        Output = Dir + "/out/printed.txt";
        if (Socket.size() > 100) {
            Why = "the socket path " + Socket + " is too long";
            return;
        }
        int port = FreePort();
        if (port == 0) {
            Why = "no free local port";
            return;
        }
        // The filters run as user lp: it must reach the spool and the directory above it.
        fs::permissions(Dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        for (const char* sub : {"etc/ppd", "spool", "tmp", "cache", "state", "log", "out"})
            fs::create_directories(Dir + "/" + sub);
        for (const char* sub : {"spool", "tmp", "cache", "state", "out"})
            fs::permissions(Dir + "/" + sub, fs::perms::all);
        WriteHostFile(Dir + "/etc/cups-files.conf",
                      "FileDevice Yes\nServerRoot " + Dir + "/etc\nRequestRoot " + Dir +
                          "/spool\nTempDir " + Dir + "/tmp\nCacheDir " + Dir + "/cache\nStateDir " +
                          Dir + "/state\nErrorLog " + Dir + "/log/error_log\nAccessLog " + Dir +
                          "/log/access_log\nPageLog " + Dir +
                          "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
        WriteHostFile(Dir + "/etc/cupsd.conf", "LogLevel debug\nListen 127.0.0.1:" +
                                                   std::to_string(port) + "\nListen " + Socket +
                                                   "\nBrowsing No\nWebInterface No\n"
                                                   "<Location />\nOrder allow,deny\nAllow all\n"
                                                   "</Location>\n");
        WriteHostFile(Dir + "/etc/printers.conf", "<Printer twtest>\nInfo Tarnwick test\n"
                                                  "State Idle\nAccepting Yes\nDeviceURI file://" +
                                                      Output + "\n</Printer>\n");
        WriteHostFile(Dir + "/etc/ppd/twtest.ppd", TextPrinterPpd());
        std::string conf = Dir + "/etc/cupsd.conf";
        std::string files = Dir + "/etc/cups-files.conf";
        std::vector<std::string> args = {"/usr/sbin/cupsd", "-f", "-c", conf, "-s", files};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        std::string log = Dir + "/log/stdout";
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        int rc = posix_spawn(&Pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            Pid = 0;
            Why = "cupsd could not be run";
            return;
        }
        // Ready once the queue answers through the socket; a scheduler that ended is no use.
        ScopedEnv server{"CUPS_SERVER", Socket.c_str()};
        if (!WaitFor([this] {
                return Ended() || RunCaptured("lpstat -p twtest 2>/dev/null").find("twtest") !=
                                      std::string::npos;
            }) ||
            Ended()) {
            Why = "cupsd did not start: " + ReadHostFile(log) + Tail(Dir + "/log/error_log");
            Stop();
        }
    }
    ~PrivateCupsd() {
        Stop();
        std::error_code ec;
        if (!Dir.empty()) fs::remove_all(Dir, ec);
    }
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    bool Running() const { return Pid != 0; }
    // The end of the scheduler's error log, for a failure message.
    std::string Log() const { return Tail(Dir + "/log/error_log"); }

    // Polls until ready() holds, for at most 30 seconds; whether it held.
    template <typename Ready> static bool WaitFor(Ready ready) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

  private:
    bool Ended() {
        int status = 0;
        if (Pid == 0 || waitpid(Pid, &status, WNOHANG) != Pid) return false;
        Pid = 0;
        return true;
    }
    void Stop() {
        if (Pid == 0) return;
        kill(Pid, SIGTERM);
        // SIGKILL when it has not ended after the wait.
        if (!WaitFor([this] { return Ended(); })) {
            kill(Pid, SIGKILL);
            waitpid(Pid, nullptr, 0);
        }
        Pid = 0;
    }
    static std::string Tail(const std::string& path) {
        std::string text = ReadHostFile(path);
        return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
    }
    // A port on the loopback address that no one listens on now.
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }
    // A text printer: text/plain goes to the device through gziptoany, which copies it.
    static std::string TextPrinterPpd() {
        return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
               "*PCFileName: \"TWTEST.PPD\"\n*Manufacturer: \"Test\"\n"
               "*Product: \"(Text Printer)\"\n*ModelName: \"Text Printer\"\n"
               "*ShortNickName: \"Text Printer\"\n*NickName: \"Text Printer\"\n"
               "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
               "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
               "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*cupsVersion: 2.4\n"
               "*cupsFilter: \"text/plain 0 gziptoany\"\n"
               "*OpenUI *PageSize/Page Size: PickOne\n*DefaultPageSize: Letter\n"
               "*PageSize Letter/Letter: \"\"\n*CloseUI: *PageSize\n"
               "*DefaultPageRegion: Letter\n*DefaultImageableArea: Letter\n"
               "*ImageableArea Letter: \"0 0 612 792\"\n*DefaultPaperDimension: Letter\n"
               "*PaperDimension Letter: \"612 792\"\n";
    }
};

// A report printed to LPT1, whose queue TW_LPT1 names, reaches a real CUPS queue's file
// device as the plain text the file output gets, byte for byte.
TEST_F(ReportPrinterTest, ReportReachesARealCupsQueueAsPlainText) {
    PrivateCupsd cups;
    if (!cups.Running()) GTEST_SKIP() << "no private CUPS scheduler: " << cups.Why;
    ScopedEnv server{"CUPS_SERVER", cups.Socket.c_str()};
    ScopedEnv queue{"TW_LPT1", "twtest"};
    ScopedEnv temp{"TMPDIR", nullptr};
    RunReport(0, "", "LPT1");
    EXPECT_FALSE(ScreenShows("Output Error"));
    std::string expected =
        ReadHostFile(std::string(TW_SOURCE_DIR) + "/tests/reports/golden/all-mode0.txt");
    // The job is done once the scheduler has no job left for the queue.
    bool done =
        PrivateCupsd::WaitFor([] { return RunCaptured("lpstat -o twtest 2>/dev/null").empty(); });
    ASSERT_TRUE(done) << cups.Log();
    EXPECT_EQ(ReadHostFile(cups.Output), expected) << cups.Log();
    EXPECT_FALSE(HostFileExists(Host("LPT1")));
}

} // namespace
