// DOS file handles over POSIX descriptors: open, create, read, write, seek, close, text lines.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "platform/hostfile.h"
#include "platform/process.h"

namespace {

const size_t LineChunk = 64 * 1024;

std::set<std::string> PendingFiles; // temporary files of replacing creates and print jobs

void ResetFile(DosFile& file) {
    file.Handle = -1;
    file.HostPath.clear();
    file.ReplaceHost.clear();
    file.LineBuffer.clear();
    file.LinePos = 0;
    file.AtEnd = false;
}

// Makes file the handle of descriptor fd, opened for the DOS name on the host file hostPath.
void TakeDescriptor(DosFile& file, int fd, const std::string& name, const std::string& hostPath) {
    ResetFile(file);
    file.Handle = fd;
    file.Name = name;
    file.HostPath = hostPath;
}

// The printer a DOS name names: 1-3 for LPT1-LPT3, 1 for PRN, 0 for any other name (NUL too).
int PrinterNumber(const std::string& name) {
    if (!IsDosDevice(name)) return 0;
    std::string text = name;
    if (!text.empty() && text.back() == ':') text.pop_back();
    size_t cut = text.find_last_of("\\/:");
    if (cut != std::string::npos) text = text.substr(cut + 1);
    text = AsciiUpper(text.substr(0, text.find('.')));
    if (text == "PRN") return 1;
    if (text.size() == 4 && text.compare(0, 3, "LPT") == 0) return text[3] - '0';
    return 0;
}

bool IsPrinterName(const std::string& name) {
    return PrinterNumber(name) != 0;
}

// A printer job being written: the spool file, and the spooler and queue it goes to on close.
struct PrinterJob {
    std::string Spooler; // host path of lp or lpr
    std::string Queue;   // CUPS destination ("" = the default one)
};
std::map<int, PrinterJob> PrinterJobs; // descriptor -> its job

// The host spooler: CUPS lp, else the BSD lpr; "" when the host has neither.
std::string FindSpooler() {
    std::string lp = FindHostExecutable("lp");
    return lp.empty() ? FindHostExecutable("lpr") : lp;
}

// Opens a printer: a temporary spool file that DosClose hands to the spooler once the whole
// job is written, so the printer never gets half a job. The queue of LPTn is the environment
// variable TW_LPTn (PRN is LPT1), the spooler's default destination when it is unset.
int OpenPrinter(const std::string& name, DosFile& file) {
    std::string spooler = FindSpooler();
    if (spooler.empty()) return DosAccessDenied;
    const char* tmp = getenv("TMPDIR");
    std::string temp = std::string(tmp && *tmp ? tmp : "/tmp") + "/tw-print-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno);
    TakeDescriptor(file, fd, name, temp);
    const char* queue = getenv(("TW_LPT" + std::to_string(PrinterNumber(name))).c_str());
    PrinterJobs[fd] = {spooler, queue ? queue : ""};
    PendingFiles.insert(temp);
    return DosOk;
}

// Hands a finished spool file to the spooler as a plain-text job; false when it refuses it.
bool SpoolJob(const PrinterJob& job, const std::string& spoolFile) {
    bool lpr =
        job.Spooler.size() >= 3 && job.Spooler.compare(job.Spooler.size() - 3, 3, "lpr") == 0;
    std::vector<std::string> args = {lpr ? "lpr" : "lp"};
    if (!lpr) args.push_back("-s");
    // One argument with the option letter, so that no queue name reads as another option.
    if (!job.Queue.empty()) args.push_back((lpr ? "-P" : "-d") + job.Queue);
    args.push_back("-o");
    args.push_back("document-format=text/plain");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int in = open(spoolFile.c_str(), O_RDONLY);
        int null = open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0) _exit(127);
        dup2(in, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(job.Spooler.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int OpenNull(const std::string& name, int flags, DosFile& file) {
    int fd = open("/dev/null", flags | O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno);
    TakeDescriptor(file, fd, name, "/dev/null");
    return DosOk;
}

// Opens a character device to be written as it stands (without waiting for a line or a
// reader); -1 with errno on failure.
int OpenDeviceInPlace(const std::string& host) {
    int fd = open(host.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Creates or truncates a host file for DosCreate: a regular file or a new name; a character
// device is written as it stands; anything else is refused (EACCES). -1 with errno on failure.
int CreateHostFile(const std::string& host) {
    std::string named = host;
    ReplaceAction action = ReplaceActionFor(named);
    if (action == WriteInPlace) return OpenDeviceInPlace(named);
    if (action == RefuseTarget) {
        errno = EACCES;
        return -1;
    }
    return open(host.c_str(), O_RDWR | O_CLOEXEC | O_CREAT | O_TRUNC, 0666);
}

// Opens the host file of a DOS name with accessMode (O_RDONLY, O_WRONLY or O_RDWR): an existing
// file only when it is a regular one, or created (truncated) when creating. NUL opens the null
// device.
int OpenHostFile(const std::string& name, int accessMode, bool creating, DosFile& file) {
    std::string host;
    int err = DosToHostPath(name, host, creating);
    if (err) return err;
    if (host == "/dev/null") return OpenNull(name, accessMode, file);
    int fd = creating ? CreateHostFile(host) : OpenRegularFile(host, accessMode);
    if (creating && fd < 0) DosForgetListingOf(host);
    if (creating && fd >= 0) DosNoteEntryAdded(host, false);
    if (fd < 0) return DosErrorFromErrno(errno);
    TakeDescriptor(file, fd, name, host);
    return DosOk;
}

// Gives back bytes DosReadLine read ahead, so the descriptor sits at the logical position.
void DropReadAhead(DosFile& file) {
    size_t unread = file.LineBuffer.size() - file.LinePos;
    if (unread > 0) lseek(file.Handle, -static_cast<off_t>(unread), SEEK_CUR);
    file.LineBuffer.clear();
    file.LinePos = 0;
}

// Reads the next chunk for DosReadLine; false at end of file.
bool FillLineBuffer(DosFile& file) {
    file.LineBuffer.resize(LineChunk);
    file.LinePos = 0;
    ssize_t got;
    do {
        got = read(file.Handle, file.LineBuffer.data(), LineChunk);
    } while (got < 0 && errno == EINTR);
    if (got < 0) RunTimeError(DosErrorFromErrno(errno, DosDiskReadError), file.Name);
    file.LineBuffer.resize(static_cast<size_t>(got));
    if (got == 0) file.AtEnd = true;
    return got > 0;
}

mode_t CreationMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

int DosOpen(const std::string& name, DosOpenMode mode, DosFile& file) {
    int accessMode = mode == OpenRead ? O_RDONLY : mode == OpenWrite ? O_WRONLY : O_RDWR;
    if (IsPrinterName(name)) {
        if (mode == OpenRead) return DosAccessDenied;
        return OpenPrinter(name, file);
    }
    return OpenHostFile(name, accessMode, false, file);
}

int DosCreate(const std::string& name, DosFile& file) {
    if (IsPrinterName(name)) return OpenPrinter(name, file);
    return OpenHostFile(name, O_RDWR, true, file);
}

int DosCreateReplacing(const std::string& name, DosFile& file) {
    if (IsPrinterName(name)) return OpenPrinter(name, file);
    std::string target;
    int err = DosToHostPath(name, target, true);
    if (err) return err;
    if (target == "/dev/null") return OpenNull(name, O_RDWR, file);
    ReplaceAction action = ReplaceActionFor(target);
    if (action == RefuseTarget) return DosAccessDenied;
    if (action == WriteInPlace) {
        int fd = OpenDeviceInPlace(target);
        if (fd < 0) return DosErrorFromErrno(errno);
        TakeDescriptor(file, fd, name, target);
        return DosOk;
    }
    mode_t mode = CreationMode();
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        if (access(target.c_str(), W_OK) != 0) return DosErrorFromErrno(errno);
        mode = st.st_mode & 07777;
    }
    size_t slash = target.rfind('/');
    std::string temp = target.substr(0, slash + 1) + ".tw-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno);
    fchmod(fd, mode);
    TakeDescriptor(file, fd, name, temp);
    file.ReplaceHost = target;
    PendingFiles.insert(temp);
    return DosOk;
}

int DosRead(DosFile& file, void* buffer, uint32_t count, uint32_t& got) {
    got = 0;
    if (file.Handle < 0) return DosFileNotOpen;
    char* out = static_cast<char*>(buffer);
    size_t buffered = file.LineBuffer.size() - file.LinePos;
    if (buffered > 0) {
        size_t take = buffered < count ? buffered : count;
        memcpy(out, file.LineBuffer.data() + file.LinePos, take);
        file.LinePos += take;
        got = static_cast<uint32_t>(take);
    }
    while (got < count) {
        ssize_t n = read(file.Handle, out + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return DosErrorFromErrno(errno, DosDiskReadError);
        if (n == 0) break;
        got += static_cast<uint32_t>(n);
    }
    return DosOk;
}

int DosWrite(DosFile& file, const void* buffer, uint32_t count) {
    if (file.Handle < 0) return DosFileNotOpen;
    DropReadAhead(file);
    const char* data = static_cast<const char*>(buffer);
    uint32_t put = 0;
    while (put < count) {
        ssize_t n = write(file.Handle, data + put, count - put);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            return errno == EBADF ? DosAccessDenied : DosErrorFromErrno(errno, DosDiskWriteError);
        if (n == 0) return DosDiskWriteError;
        put += static_cast<uint32_t>(n);
    }
    return DosOk;
}

int DosSeek(DosFile& file, uint32_t position) {
    if (file.Handle < 0) return DosFileNotOpen;
    file.LineBuffer.clear();
    file.LinePos = 0;
    file.AtEnd = false;
    if (lseek(file.Handle, static_cast<off_t>(position), SEEK_SET) < 0)
        return DosErrorFromErrno(errno, DosDiskReadError);
    return DosOk;
}

int DosFileLength(DosFile& file, uint32_t& length) {
    length = 0;
    if (file.Handle < 0) return DosFileNotOpen;
    struct stat st;
    if (fstat(file.Handle, &st) != 0) return DosErrorFromErrno(errno, DosDiskReadError);
    length = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    return DosOk;
}

int DosClose(DosFile& file) {
    if (file.Handle < 0) return DosFileNotOpen;
    int err = DosOk;
    auto job = PrinterJobs.find(file.Handle);
    if (job != PrinterJobs.end()) {
        if (close(file.Handle) != 0 || !SpoolJob(job->second, file.HostPath))
            err = DosDiskWriteError;
        unlink(file.HostPath.c_str());
        PendingFiles.erase(file.HostPath);
        PrinterJobs.erase(job);
        ResetFile(file);
        return err;
    }
    if (!file.ReplaceHost.empty() && fsync(file.Handle) != 0)
        err = DosErrorFromErrno(errno, DosDiskWriteError);
    if (close(file.Handle) != 0 && !err) err = DosErrorFromErrno(errno, DosDiskWriteError);
    if (!file.ReplaceHost.empty()) {
        if (!err && rename(file.HostPath.c_str(), file.ReplaceHost.c_str()) != 0)
            err = DosErrorFromErrno(errno, DosDiskWriteError);
        if (err)
            DosForgetListingOf(file.ReplaceHost);
        else
            DosNoteEntryAdded(file.ReplaceHost, false);
        if (err) unlink(file.HostPath.c_str());
        PendingFiles.erase(file.HostPath);
    }
    ResetFile(file);
    return err;
}

bool DosReadLine(DosFile& file, std::string& line) {
    line.clear();
    if (file.Handle < 0) RunTimeError(DosFileNotOpen, file.Name);
    bool any = false;
    for (;;) {
        if (file.LinePos >= file.LineBuffer.size()) {
            if (file.AtEnd || !FillLineBuffer(file)) return any;
        }
        size_t end = file.LineBuffer.find_first_of("\r\n\x1a", file.LinePos);
        // A line longer than MaxDosLine keeps its start only: memory stays bounded.
        size_t room = MaxDosLine - line.size();
        if (end == std::string::npos) {
            line.append(file.LineBuffer, file.LinePos,
                        std::min(room, file.LineBuffer.size() - file.LinePos));
            file.LinePos = file.LineBuffer.size();
            any = true;
            continue;
        }
        line.append(file.LineBuffer, file.LinePos, std::min(room, end - file.LinePos));
        char mark = file.LineBuffer[end];
        file.LinePos = end + 1;
        if (mark == '\x1a') {
            // Ctrl-Z ends the text: leave the descriptor just after it and read no further.
            DropReadAhead(file);
            file.AtEnd = true;
            return any || !line.empty();
        }
        if (mark == '\r') {
            if (file.LinePos >= file.LineBuffer.size() && !file.AtEnd) FillLineBuffer(file);
            if (file.LinePos < file.LineBuffer.size() && file.LineBuffer[file.LinePos] == '\n')
                ++file.LinePos;
        }
        return true;
    }
}

int DosWriteLine(DosFile& file, const std::string& text) {
    std::string out = text + "\r\n";
    return DosWrite(file, out.data(), static_cast<uint32_t>(out.size()));
}

void DosAbandon(DosFile& file) {
    if (file.Handle < 0) return;
    close(file.Handle);
    PrinterJobs.erase(file.Handle);
    // A spool file or the temporary file of a replacing create: never delivered.
    if (PendingFiles.erase(file.HostPath) > 0) unlink(file.HostPath.c_str());
    ResetFile(file);
}

void DosRemovePendingFiles() {
    for (const std::string& temp : PendingFiles) unlink(temp.c_str());
    PendingFiles.clear();
}

// True for a host name of the form prefix + six characters, as mkstemp makes them.
static bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

void DosRemoveStaleTemporaryFiles(const std::string& directory) {
    std::string host;
    if (DosToHostPath(directory.empty() ? "." : directory, host) != DosOk) return;
    // The names come from the directory's kept listing (read now when there is none), so the
    // lookups after this one need no second read of a large data directory.
    std::vector<std::string> names;
    if (!ListedNames(host, names, ".tw")) return;
    time_t now = time(nullptr);
    for (const std::string& name : names) {
        if (!IsTemporaryName(name, ".tw-") && !IsTemporaryName(name, ".twunzip-")) continue;
        std::string path = host + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < 3600) continue;
        if (PendingFiles.count(path) == 0 && unlink(path.c_str()) == 0) DosNoteEntryRemoved(path);
    }
}
