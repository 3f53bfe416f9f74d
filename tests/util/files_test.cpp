// Tests of the file tests by name, the running-under text and running programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "support/exitstatus.h"
#include "support/testenv.h"
#include "util/datetime.h"
#include "util/files.h"
#include "util/system.h"

namespace {

namespace fs = std::filesystem;

using FilesTest = GameDirTest;

// The host files have lower-case names and are asked for in upper case, so the lookup has to
// ignore case as DOS does. A directory counts as existing, with or without the drive in front.
TEST_F(FilesTest, FileExistsSeesFilesAndDirectories) {
    WriteHostFile(Host("doom2.wad"), "IWAD");
    fs::create_directories(Host("tw2.dat"));
    EXPECT_TRUE(FileExists("DOOM2.WAD"));
    EXPECT_TRUE(FileExists("doom2.wad"));
    EXPECT_TRUE(FileExists("TW2.DAT"));
    EXPECT_TRUE(FileExists("C:\\TW2.DAT"));
    EXPECT_FALSE(FileExists("DOOM.WAD"));
    EXPECT_FALSE(FileExists("NOSUCH\\DOOM2.WAD"));
}

// FileSize gives 0 both for an empty file and for one that cannot be opened. A caller that must
// tell them apart has to ask CanOpenFile.
TEST_F(FilesTest, CanOpenAndSizeOnlyWhatOpens) {
    WriteHostFile(Host("empty.txt"), "");
    WriteHostFile(Host("five.txt"), "12345");
    EXPECT_TRUE(CanOpenFile("EMPTY.TXT"));
    EXPECT_TRUE(CanOpenFile("FIVE.TXT"));
    EXPECT_FALSE(CanOpenFile("MISSING.TXT"));
    EXPECT_EQ(FileSize("FIVE.TXT"), 5u);
    EXPECT_EQ(FileSize("EMPTY.TXT"), 0u);
    EXPECT_EQ(FileSize("MISSING.TXT"), 0u);
}

TEST_F(FilesTest, ReadOnlyFilesCanStillBeMeasured) {
    WriteHostFile(Host("locked.wad"), "PWAD1234");
    // With every write permission gone, measuring works only if the file is opened for reading
    // alone.
    fs::permissions(Host("locked.wad"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(CanOpenFile("LOCKED.WAD"));
    EXPECT_EQ(FileSize("LOCKED.WAD"), 8u);
    EXPECT_GT(FileTime("LOCKED.WAD"), 0);
}

TEST_F(FilesTest, FileTimeIsTheModificationStamp) {
    WriteHostFile(Host("new.wad"), "PWAD");
    int32_t stamp = FileTime("NEW.WAD");
    EXPECT_GT(stamp, 0);
    // Against the system clock, as the file was written. The file system's time stamp can run
    // a fraction of a second ahead of the clock, which the whole seconds turn into one second.
    int32_t age = ElapsedSeconds(stamp);
    EXPECT_GE(age, -1);
    EXPECT_LE(age, 10);
    EXPECT_EQ(FileTime("MISSING.WAD"), 0);

    // This value is the packed form of 17 Dec 1995 13:05:30. Its second is even, so it must come
    // back unchanged.
    ASSERT_EQ(DosSetFileTime("NEW.WAD", 0x1F9168AF), DosOk);
    EXPECT_EQ(FileTime("NEW.WAD"), 0x1F9168AF);
}

// Deleting is judged by the outcome: a file that is already gone, or whose directory does not
// exist, counts as success.
TEST_F(FilesTest, DeleteFileReportsTheSystemCode) {
    WriteHostFile(Host("old.bak"), "x");
    EXPECT_EQ(DeleteFile("OLD.BAK"), DosOk);
    EXPECT_FALSE(HostFileExists(Host("old.bak")));
    EXPECT_EQ(DeleteFile("OLD.BAK"), DosOk); // missing: nothing to do
    EXPECT_EQ(DeleteFile("NOSUCH\\OLD.BAK"), DosOk);
}

TEST_F(FilesTest, DeleteFileKeepsReadOnlyFiles) {
    WriteHostFile(Host("keep.wad"), "x");
    fs::permissions(Host("keep.wad"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // The attribute is asked back because file permissions do not bind every user. Where they do
    // not, the refusal expected below would not come, so the test is skipped.
    uint8_t attr = 0;
    ASSERT_EQ(DosGetAttributes("KEEP.WAD", attr), DosOk);
    if ((attr & AttrReadOnly) == 0) GTEST_SKIP() << "this user may write every file";
    EXPECT_EQ(DeleteFile("KEEP.WAD"), DosAccessDenied);
    EXPECT_TRUE(HostFileExists(Host("keep.wad")));
}

TEST_F(FilesTest, RenameFileMovesWithinTheDrive) {
    WriteHostFile(Host("scythe2.in"), "@ECHO OFF");
    fs::create_directories(Host("sub"));
    RenameFile("SCYTHE2.IN", "SUB\\SCYTHE2.BAT");
    EXPECT_FALSE(FileExists("SCYTHE2.IN"));
    // Nine bytes is the length of "@ECHO OFF", so the contents moved along with the name.
    EXPECT_EQ(FileSize("SUB\\SCYTHE2.BAT"), 9u);
}

// RenameFile returns no code: on failure it ends the program with the DOS error as exit status,
// which ExitStatusOf hands back to the test. An existing target is refused, not replaced, and both
// files keep their contents.
TEST_F(FilesTest, RenameFileFailureEndsTheProgram) {
    WriteHostFile(Host("a.txt"), "a");
    WriteHostFile(Host("b.txt"), "b");
    EXPECT_EQ(ExitStatusOf([] { RenameFile("MISSING.TXT", "C.TXT"); }), DosFileNotFound);
    EXPECT_EQ(ExitStatusOf([] { RenameFile("A.TXT", "B.TXT"); }), DosAccessDenied);
    EXPECT_EQ(ReadHostFile(Host("a.txt")), "a");
    EXPECT_EQ(ReadHostFile(Host("b.txt")), "b");
}

// Digits are taken up to the second dot or the first other character. A trailing dot is dropped
// ("6." gives v6), and a release that does not begin with a number leaves just the name.
TEST(HostSystemText, TakesMajorAndMinorOfTheRelease) {
    const struct {
        const char* Name;
        const char* Release;
        const char* Expected;
    } cases[] = {
        {"Linux", "6.1.0-18-amd64", "Linux v6.1"},
        {"Linux", "5.10.0", "Linux v5.10"},
        {"Linux", "6.12", "Linux v6.12"},
        {"Linux", "7", "Linux v7"},
        {"Linux", "6.", "Linux v6"},
        {"Linux", "", "Linux"},
        {"Linux", "rc1", "Linux"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostSystemText(c.Name, c.Release), c.Expected) << c.Release;
}

TEST_F(FilesTest, DetectSystemNamesTheHost) {
    DetectSystem();
    // The version depends on the machine running the test, so its shape is checked and not its
    // value.
    EXPECT_TRUE(std::regex_match(RunningUnder(), std::regex("Linux v[0-9]+\\.[0-9]+")))
        << RunningUnder();
}

} // namespace
