// Writers killed at a random moment, again and again: each file they replace holds afterwards
// the bytes of one whole write, the old ones or the new ones, nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/configfile.h"
#include "core/listcursor.h"
#include "core/wadtable.h"
#include "launch/autosync.h"
#include "launch/phonebook.h"
#include "platform/headless.h"
#include "reports/reportfixture.h"
#include "reports/wadreports.h"
#include "util/files.h"

namespace fs = std::filesystem;

namespace {

class KilledWriterTest : public ReportTest {};

// One writer: what it writes for version 0 and 1, and the host file that gets it.
struct Writer {
    const char* What;
    const char* HostName;
    void (*Write)(int version);
};

void WriteBookVersion(const std::string& fileName, int version) {
    BookEntry entries[BookEntries] = {};
    for (int i = 0; i < BookEntries; i++) {
        SetEntryDescription(entries[i], (version ? "NEW " : "OLD ") + std::to_string(i));
        SetEntryNumber(entries[i], std::to_string(version * 1000 + i));
    }
    WriteBook(fileName, entries);
}

const Writer Writers[] = {
    {"phone book", "tw.dat/fonebook.tw",
     [](int version) { WriteBookVersion(PhoneBookFileName(), version); }},
    {"address book", "tw.dat/addrbook.tw",
     [](int version) { WriteBookVersion(AddressBookFileName(), version); }},
    {"auto-sync record", "autosync.tw",
     [](int version) {
         Config.SkillLevel = static_cast<uint8_t>(2 + version);
         ListCursor cursor;
         cursor.CursorIndex = 2 + version;
         AutoSync(0, cursor);
     }},
    {"report file", "out.txt",
     [](int version) {
         bool exists = FileExists("OUT.TXT");
         ReportTest::Keys(ReportTest::ChoiceKeys(version ? 6 : 0, "") +
                          ReportTest::OutputKeys("OUT.TXT") + (exists ? "\r" : "") + "\x1B");
         WadReports();
     }},
    {"database", "tw.dat/waddata.tw",
     [](int version) {
         WadTable[2].Rating = version ? 9.5 : 1.5;
         SaveDatabase(false);
     }},
    {"configuration", "tw.dat/tw.cfg",
     [](int version) {
         Config.SkillLevel = static_cast<uint8_t>(2 + version);
         WriteConfig();
     }},
};

// Runs write(0), write(1), write(0), ... in a child until it is killed; the child tells the
// pipe after each whole write. Returns its pid.
pid_t StartWriting(void (*write)(int), int& ready) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        try {
            for (int i = 0;; i++) {
                write(i & 1);
                char done = 1;
                if (::write(fds[1], &done, 1) != 1) _exit(3);
            }
        } catch (...) {
        }
        _exit(2); // a writer that failed, not a kill
    }
    close(fds[1]);
    ready = fds[0];
    return pid;
}

TEST_F(KilledWriterTest, EachFileHoldsOneWholeWrite) {
    Config.CommonPath = "C:\\";
    std::mt19937 random(12345);
    for (const Writer& w : Writers) {
        SCOPED_TRACE(w.What);
        std::string host = Host(w.HostName);
        w.Write(1);
        std::string versionOne = ReadHostFile(host);
        w.Write(0);
        std::string versionZero = ReadHostFile(host);
        ASSERT_FALSE(versionZero.empty());
        ASSERT_NE(versionZero, versionOne);
        for (int round = 0; round < 40; round++) {
            int ready = -1;
            pid_t pid = StartWriting(w.Write, ready);
            ASSERT_GT(pid, 0);
            // Killed somewhere within its next few writes, after a whole first one.
            char done = 0;
            ASSERT_EQ(read(ready, &done, 1), 1);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            close(ready);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
            std::string now = ReadHostFile(host);
            ASSERT_TRUE(now == versionZero || now == versionOne)
                << "round " << round << ": " << now.size() << " bytes";
            // The temporary file of a write cut short goes by the one-hour rule; here at once.
            for (const auto& e : fs::recursive_directory_iterator(GameDir))
                if (e.path().filename().string().rfind(".tw-", 0) == 0) fs::remove(e.path());
        }
    }
}

} // namespace
