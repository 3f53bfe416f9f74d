// Tests of DOS error numbers, the run-time error report and the environment.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/console.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/headless.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

// Checks how host errors become DOS numbers and texts, how a run-time error ends the program, and
// the environment calls. Under the fixture's console RunTimeError throws ProgramExited, so a test
// can look at what the run left behind; after UseConsole(nullptr) it ends the process itself.
TEST(DosErrors, FromErrnoAndTexts) {
    struct Case {
        int err;
        int dos;
    } cases[] = {
        {ENOENT, DosFileNotFound}, {ENOTDIR, DosPathNotFound}, {EMFILE, DosTooManyFiles},
        {EACCES, DosAccessDenied}, {EPERM, DosAccessDenied},   {EISDIR, DosAccessDenied},
        {EROFS, DosAccessDenied},  {EXDEV, DosNotSameDevice},  {ENOSPC, DosDiskWriteError},
        {EBADF, DosInvalidHandle},
    };
    for (const Case& c : cases) EXPECT_EQ(DosErrorFromErrno(c.err), c.dos) << c.err;
    // EIO yields the number passed as the second argument, so a caller can say which kind of disk
    // error it was.
    EXPECT_EQ(DosErrorFromErrno(EIO, DosDiskReadError), DosDiskReadError);
    EXPECT_EQ(DosErrorText(2), "File not found");
    EXPECT_EQ(DosErrorText(3), "Path not found");
    EXPECT_EQ(DosErrorText(5), "File access denied");
    EXPECT_EQ(DosErrorText(15), "Invalid drive number");
}

using DosErrorsTest = GameDirTest;

TEST_F(DosErrorsTest, RunTimeErrorReportsAndEndsTheRun) {
    testing::internal::CaptureStderr();
    int status = -1;
    try {
        RunTimeError(2, "TW.DAT\\WADDATA.TW");
    } catch (const ProgramExited& exited) {
        status = exited.Status;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Run-time error 2 (File not found): TW.DAT\\WADDATA.TW\n");
    EXPECT_EQ(status, 2);
    CheckDos(0, "X.TXT"); // returns
    EXPECT_THROW(CheckDos(5, "X.TXT"), ProgramExited);
}

TEST_F(DosErrorsTest, RunTimeErrorRemovesUnfinishedReplacements) {
    DosFile file;
    ASSERT_EQ(DosCreateReplacing("SAVE.DAT", file), 0);
    // The temporary file exists before the error, so the empty directory further down proves that
    // RunTimeError removed it.
    EXPECT_FALSE(fs::is_empty(GameDir));
    testing::internal::CaptureStderr();
    EXPECT_THROW(RunTimeError(101, "SAVE.DAT"), ProgramExited);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Run-time error 101 (Disk write error): SAVE.DAT\n");
    EXPECT_TRUE(fs::is_empty(GameDir)); // the temporary file is gone, no SAVE.DAT appeared
    // The handle outlived its file. Closing it now must not put SAVE.DAT in place after all.
    DosClose(file);
    EXPECT_TRUE(fs::is_empty(GameDir));
}

using DosErrorsDeathTest = GameDirTest;

TEST_F(DosErrorsDeathTest, WithoutAHeadlessConsoleTheProcessExitsWithTheNumber) {
    // The block runs in a child process, so taking the console away does not reach later tests.
    // The expected text is a regular expression, hence the escaped parentheses and dots.
    EXPECT_EXIT(
        {
            UseConsole(nullptr);
            RunTimeError(5, "X.TXT");
        },
        testing::ExitedWithCode(5), "^Run-time error 5 \\(File access denied\\): X\\.TXT\n$");
}

TEST(DosEnvironment, SetAndGet) {
    DosSetEnv("TwDosTest", "1");
    // Names match in any letter case: the variable was set in mixed case and is found in upper and
    // lower case.
    EXPECT_EQ(DosGetEnv("TWDOSTEST"), "1");
    EXPECT_EQ(DosGetEnv("twdostest"), "1");
    DosSetEnv("TWDOSTEST", "");
    EXPECT_EQ(DosGetEnv("TWDOSTEST"), "");
}
