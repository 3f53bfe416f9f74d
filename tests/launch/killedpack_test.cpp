// The saved-game pack of the return killed at a random moment, with the archive tool it runs:
// the archive, the slot file and any copy kept aside each hold a whole saved game afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "archive/keptsaves.h"
#include "core/wadtable.h"
#include "platform/doserror.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "platform/headless.h"
#include "support/archivefixture.h"
#include "support/hosthelpers.h"
#include "support/screencells.h"

namespace fs = std::filesystem;

namespace {

class KilledPackTest : public ArchiveTest {
  protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        if (IsSkipped()) return;
        AddWad(2, "SCYTHE", "");
    }
};

std::string SlotBytes(int version) {
    return std::string(3000 + version * 17, static_cast<char>('a' + version)) + "saved game";
}

// Puts a slot file in place whole (written beside it, then renamed), as an engine leaves it,
// dated by its number: each later than the one before it by a DOS time step, so the archive
// tool's update takes it.
void PutSlot(const std::string& dir, int number) {
    WriteHostFile(dir + "/slot.tmp", SlotBytes(number & 1));
    utimbuf when;
    when.actime = when.modtime = 1000000000 + 2 * static_cast<time_t>(number);
    utime((dir + "/slot.tmp").c_str(), &when);
    fs::rename(dir + "/slot.tmp", dir + "/DOOMSAV1.DSG");
}

TEST_F(KilledPackTest, EveryCopyOfASavedGameIsWhole) {
    std::mt19937 random(4321);
    for (int round = 0; round < 25; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        if (pid == 0) {
            // A group of its own: the kill reaches the interpreter and archive tool it runs.
            setpgid(0, 0);
            close(fds[0]);
            try {
                for (int i = 0;; i++) {
                    PutSlot(GameDir, round * 10000 + i);
                    PackSavedGamesAway(2);
                    char done = 1;
                    if (write(fds[1], &done, 1) != 1) _exit(3);
                }
            } catch (...) {
                // A status box waited for a key: the screen says why.
                for (int y = 1; y <= 25; y++) fprintf(stderr, "%s\n", ScreenRowText(y).c_str());
            }
            _exit(2);
        }
        ASSERT_GT(pid, 0);
        close(fds[1]);
        char done = 0;
        ASSERT_EQ(read(fds[0], &done, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        kill(-pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the pack ended by itself: " << status;
        DosForgetListings();

        auto whole = [](const std::string& bytes) {
            return bytes == SlotBytes(0) || bytes == SlotBytes(1);
        };
        int copies = 0;
        std::string archive = Host("tw.dat/scythe.sav");
        if (fs::exists(archive)) {
            EXPECT_EQ(
                RunCaptured("unzip -tqq " + ShellQuote(archive) + " >/dev/null 2>&1; echo $?"),
                "0\n");
            std::string member = ZipMember("tw.dat/scythe.sav", "DOOMSAV1.DSG");
            EXPECT_TRUE(whole(member)) << member.size() << " bytes";
            copies++;
        }
        if (fs::exists(Host("DOOMSAV1.DSG"))) {
            EXPECT_TRUE(whole(ReadHostFile(Host("DOOMSAV1.DSG"))));
            copies++;
        }
        std::string kept;
        ASSERT_EQ(DosToHostPath(KeptSavesFolder(2), kept, true), DosOk);
        if (fs::is_directory(kept)) {
            for (const auto& e : fs::directory_iterator(kept)) {
                EXPECT_TRUE(whole(ReadHostFile(e.path()))) << e.path();
                copies++;
            }
        }
        EXPECT_GT(copies, 0) << "no saved game left anywhere";
        // What a killed tool leaves beside its archive goes by the one-hour rule; here at once.
        for (const auto& e : fs::directory_iterator(Host("tw.dat")))
            if (e.path().filename().string().find("scythe.sav") == std::string::npos &&
                e.path().filename().string()[0] == '.')
                fs::remove(e.path());
        if (HasFailure()) break;
    }
}

} // namespace
