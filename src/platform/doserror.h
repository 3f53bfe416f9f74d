// DOS error numbers and the run-time error report that ends the program.
#pragma once

#include <string>

// DOS error numbers (also the run-time error numbers that end the program).
enum DosError : int {
    DosOk = 0,
    DosFileNotFound = 2,
    DosPathNotFound = 3,
    DosTooManyFiles = 4,
    DosAccessDenied = 5,
    DosInvalidHandle = 6,
    DosInvalidDrive = 15,
    DosCurrentDirectory = 16, // attempt to remove the current directory
    DosNotSameDevice = 17,
    DosNoMoreFiles = 18,
    DosGeneralFailure = 31,
    DosDiskReadError = 100,
    DosDiskWriteError = 101,
    DosFileNotOpen = 103,
};

// Text of a DOS error number ("File not found", ...).
std::string DosErrorText(int code);
// Ends the program: restores the terminal, writes one line naming the error and the file on
// standard error ("Run-time error 2 (File not found): TW.DAT\WADDATA.TW") and ends through
// HostExit with the error number as status (so the headless console throws ProgramExited).
[[noreturn]] void RunTimeError(int code, const std::string& name);
// Calls RunTimeError when code is not 0.
void CheckDos(int code, const std::string& name);
// The DOS error number for a host errno; ioError (100 or 101) stands for EIO.
int DosErrorFromErrno(int err, int ioError = DosGeneralFailure);
