// DOS file handles over POSIX descriptors: open, create, read, write, seek, close, text lines.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/dosfile.h"

namespace {

const size_t LineChunk = 64 * 1024;

std::map<int, pid_t> PrinterJobs;   // descriptor -> spooler process
std::set<std::string> PendingFiles; // temporary files of replacing creates not yet closed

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

bool IsPrinterName(const std::string& name) {
    if (!IsDosDevice(name)) return false;
    std::string text = name;
    size_t cut = text.find_last_of("\\/:");
    if (cut != std::string::npos) text = text.substr(cut + 1);
    return !(text.size() >= 3 && (text[0] == 'N' || text[0] == 'n') &&
             (text[1] == 'U' || text[1] == 'u') && (text[2] == 'L' || text[2] == 'l'));
}

std::string FindSpooler() {
    const char* path = getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/lp";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

// Opens a printer: a pipe into the host spooler `lp`, whose own output is discarded.
int OpenPrinter(const std::string& name, DosFile& file) {
    std::string spooler = FindSpooler();
    if (spooler.empty()) return DosAccessDenied;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return DosErrorFromErrno(errno);
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return DosErrorFromErrno(errno);
    }
    if (pid == 0) {
        dup2(fds[0], 0);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execl(spooler.c_str(), "lp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[0]);
    TakeDescriptor(file, fds[1], name, "");
    PrinterJobs[fds[1]] = pid;
    return DosOk;
}

int OpenNull(const std::string& name, int flags, DosFile& file) {
    int fd = open("/dev/null", flags | O_CLOEXEC);
    if (fd < 0) return DosErrorFromErrno(errno);
    TakeDescriptor(file, fd, name, "/dev/null");
    return DosOk;
}

// Opens the host file of a DOS name with accessMode (O_RDONLY, O_WRONLY or O_RDWR), created or
// truncated when creating; NUL opens the null device and a directory is refused.
int OpenHostFile(const std::string& name, int accessMode, bool creating, DosFile& file) {
    std::string host;
    int err = DosToHostPath(name, host, creating);
    if (err) return err;
    if (host == "/dev/null") return OpenNull(name, accessMode, file);
    struct stat st;
    if (stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return DosAccessDenied;
    int flags = accessMode | O_CLOEXEC | (creating ? O_CREAT | O_TRUNC : 0);
    int fd = open(host.c_str(), flags, 0666);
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

// Writes to a printer pipe with SIGPIPE held back, so a spooler that died gives an error.
ssize_t WriteToPrinter(int fd, const char* data, size_t count) {
    sigset_t pipeSet, oldSet;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);
    ssize_t put = write(fd, data, count);
    int saved = errno;
    // A reader gone mid-write may leave a SIGPIPE pending even after a partial write.
    sigset_t pending;
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1 &&
        !sigismember(&oldSet, SIGPIPE)) {
        timespec zero = {0, 0};
        sigtimedwait(&pipeSet, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);
    errno = saved;
    return put;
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
    mode_t mode = CreationMode();
    struct stat st;
    if (lstat(target.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            // Replace the file the link points to, not the link.
            char real[PATH_MAX];
            if (realpath(target.c_str(), real)) target = real;
        }
        if (stat(target.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return DosAccessDenied;
            if (access(target.c_str(), W_OK) != 0) return DosErrorFromErrno(errno);
            mode = st.st_mode & 07777;
        }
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
    bool printer = PrinterJobs.count(file.Handle) > 0;
    const char* data = static_cast<const char*>(buffer);
    uint32_t put = 0;
    while (put < count) {
        ssize_t n = printer ? WriteToPrinter(file.Handle, data + put, count - put)
                            : write(file.Handle, data + put, count - put);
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
        close(file.Handle);
        int status = 0;
        while (waitpid(job->second, &status, 0) < 0 && errno == EINTR) {
        }
        PrinterJobs.erase(job);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) err = DosDiskWriteError;
        ResetFile(file);
        return err;
    }
    if (!file.ReplaceHost.empty() && fsync(file.Handle) != 0)
        err = DosErrorFromErrno(errno, DosDiskWriteError);
    if (close(file.Handle) != 0 && !err) err = DosErrorFromErrno(errno, DosDiskWriteError);
    if (!file.ReplaceHost.empty()) {
        if (!err && rename(file.HostPath.c_str(), file.ReplaceHost.c_str()) != 0)
            err = DosErrorFromErrno(errno, DosDiskWriteError);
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
        if (end == std::string::npos) {
            line.append(file.LineBuffer, file.LinePos, std::string::npos);
            file.LinePos = file.LineBuffer.size();
            any = true;
            continue;
        }
        line.append(file.LineBuffer, file.LinePos, end - file.LinePos);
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

void DosRemovePendingFiles() {
    for (const std::string& temp : PendingFiles) unlink(temp.c_str());
    PendingFiles.clear();
}
