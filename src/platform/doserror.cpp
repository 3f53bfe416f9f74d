// DOS error numbers: host errno mapping, texts and the run-time error report.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"

// ioError matters for EIO alone: errno does not say whether a read or a write failed, so the
// caller chooses the code.
int DosErrorFromErrno(int err, int ioError) {
    switch (err) {
    case 0: return DosOk;
    case ENOENT: return DosFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return DosPathNotFound;
    case EMFILE:
    case ENFILE: return DosTooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    // These cases give callers their DOS results: rmdir on a directory with entries fails with
    // ENOTEMPTY and so ends as DosAccessDenied.
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY:
    case EBUSY: return DosAccessDenied;
    case EBADF: return DosInvalidHandle;
    case EXDEV: return DosNotSameDevice;
    case EPIPE:
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DosDiskWriteError;
    case EIO: return ioError;
    default: return DosGeneralFailure;
    }
}

// Codes without a constant here, such as 102, are listed by number; an unlisted code still gets a
// text, so reports are never blank.
std::string DosErrorText(int code) {
    switch (code) {
    case DosOk: return "No error";
    case 1: return "Invalid function number";
    case DosFileNotFound: return "File not found";
    case DosPathNotFound: return "Path not found";
    case DosTooManyFiles: return "Too many open files";
    case DosAccessDenied: return "File access denied";
    case DosInvalidHandle: return "Invalid file handle";
    case 12: return "Invalid file access code";
    case DosInvalidDrive: return "Invalid drive number";
    case DosCurrentDirectory: return "Cannot remove current directory";
    case DosNotSameDevice: return "Cannot rename across drives";
    case DosNoMoreFiles: return "No more files";
    case DosGeneralFailure: return "General failure";
    case DosDiskReadError: return "Disk read error";
    case DosDiskWriteError: return "Disk write error";
    case 102: return "File not assigned";
    case DosFileNotOpen: return "File not open";
    default: return "Unknown error";
    }
}

// Pending files are removed first, since this function ends the process and control does not come
// back to the caller.
void RunTimeError(int code, const std::string& name) {
    DosRemovePendingFiles();
    // The terminal is restored first, so that the report stays readable below the screen.
    FinishConsole();
    // Code 102 with name "A.TXT" gives "Run-time error 102 (File not assigned): A.TXT".
    std::string line = "Run-time error " + std::to_string(code) + " (" + DosErrorText(code) + ")";
    if (!name.empty()) line += ": " + name;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // A program that never showed a screen (the interpreter, the tools) just ends.
    if (!ConsoleInstalled()) std::exit(code & 0xFF);
    // FinishConsole has already marked the console finished, so HostExit does not finish it again
    // but still calls Exiting. The mask keeps the status within the eight bits a parent process
    // receives.
    HostExit(code & 0xFF);
}

// Returns only for DosOk, so code after the call may rely on success.
void CheckDos(int code, const std::string& name) {
    if (code != DosOk) RunTimeError(code, name);
}
