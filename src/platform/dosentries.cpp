// DOS directory entries: attributes, size and time, delete, rename, make and remove directory.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/dostime.h"

namespace {

// Resolves an existing entry and reads its host status.
int StatDos(const std::string& name, std::string& host, struct stat& st) {
    // An error here leaves st unfilled, so callers must not read it unless DosOk came back.
    int err = DosToHostPath(name, host);
    if (err) return err;
    // stat follows links, so type, size and time are those of the target. Only for a dangling link
    // does st describe the link itself.
    if (stat(host.c_str(), &st) != 0) {
        // A dangling link still exists as a name.
        if (errno == ENOENT && lstat(host.c_str(), &st) == 0) return DosOk;
        return DosErrorFromErrno(errno);
    }
    return DosOk;
}

// Looks at a-z only, so a name without letters, such as "123", counts as upper case in CaseLike.
bool HasLowerCase(const std::string& s) {
    for (char c : s)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

// For example, model "README" turns "Notes.txt" into "NOTES.TXT", while model "Readme" turns it
// into "notes.txt".
std::string CaseLike(const std::string& model, const std::string& name) {
    std::string out = name;
    bool upper = !HasLowerCase(model);
    return upper ? AsciiUpper(out) : AsciiLower(out);
}

// "/x/a" gives "/x", "/a" gives "/" and a bare "a" gives "."; DosRename relies on the "/" case to
// avoid a doubled slash.
std::string DirName(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : hostPath.substr(0, slash);
}

// Renames without ever replacing an existing target.
int RenameNoReplace(const std::string& from, const std::string& to, bool isDirectory) {
    int err = DosOk;
    // The kernel tests and renames in one step here, so an existing target yields EEXIST, which
    // maps to DosAccessDenied like the callers' own target check.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        err = DosErrorFromErrno(errno);
        // errno still holds the result of renameat2, because DosErrorFromErrno only maps its
        // argument.
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without RENAME_NOREPLACE: test, then rename.
            struct stat st;
            err = lstat(to.c_str(), &st) == 0             ? DosAccessDenied
                  : rename(from.c_str(), to.c_str()) != 0 ? DosErrorFromErrno(errno)
                                                          : DosOk;
        }
    }
    // After a failure the listings of both names are dropped; after a success they are told of the
    // one entry gone and the one added.
    if (err != DosOk) {
        DosForgetListingOf(from);
        DosForgetListingOf(to);
        return err;
    }
    DosNoteEntryRemoved(from);
    DosNoteEntryAdded(to, isDirectory);
    return DosOk;
}

} // namespace

bool DosExists(const std::string& name) {
    if (IsDosDevice(name)) return true;
    std::string host;
    return DosToHostPath(name, host) == DosOk;
}

int DosGetAttributes(const std::string& name, uint8_t& attr) {
    attr = 0;
    if (IsDosDevice(name)) return DosOk;
    std::string host;
    struct stat st;
    int err = StatDos(name, host, st);
    if (err) return err;
    // Only these two bits are ever set; hidden, system, volume and archive are not derived from
    // the host.
    if (S_ISDIR(st.st_mode)) attr |= AttrDirectory;
    if (access(host.c_str(), W_OK) != 0) attr |= AttrReadOnly;
    return DosOk;
}

int DosGetFileTime(const std::string& name, int32_t& stamp) {
    stamp = 0;
    std::string host;
    struct stat st;
    int err = StatDos(name, host, st);
    if (err) return err;
    stamp = PackHostTime(st.st_mtime);
    return DosOk;
}

int DosSetFileTime(const std::string& name, int32_t stamp) {
    std::string host;
    struct stat st;
    int err = StatDos(name, host, st);
    if (err) return err;
    timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time as it is, so only the modification time in times[1]
    // changes.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(UnpackToHostTime(stamp));
    times[1].tv_nsec = 0;
    if (utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) return DosErrorFromErrno(errno);
    return DosOk;
}

int DosGetFileSize(const std::string& name, uint32_t& size) {
    size = 0;
    if (IsDosDevice(name)) return DosOk;
    std::string host;
    struct stat st;
    int err = StatDos(name, host, st);
    if (err) return err;
    if (S_ISDIR(st.st_mode)) return DosAccessDenied;
    // The result has 32 bits, so larger files are clamped instead of wrapping: 5 GiB reports
    // 0xFFFFFFFF, not 1 GiB.
    size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    return DosOk;
}

int DosDelete(const std::string& name) {
    if (IsDosDevice(name)) return DosAccessDenied;
    std::string host;
    struct stat st;
    int err = StatDos(name, host, st);
    if (err) return err;
    if (S_ISDIR(st.st_mode)) return DosAccessDenied;
    // DOS refuses to delete a read-only file; here that is one this user may not write.
    if (access(host.c_str(), W_OK) != 0 && errno != ENOENT) return DosAccessDenied;
    // A dangling link gets this far because access fails with ENOENT for it; unlink then removes
    // the link itself.
    if (unlink(host.c_str()) != 0) {
        DosForgetListingOf(host);
        return DosErrorFromErrno(errno);
    }
    DosNoteEntryRemoved(host);
    return DosOk;
}

int DosRename(const std::string& from, const std::string& to) {
    if (IsDosDevice(from) || IsDosDevice(to)) return DosAccessDenied;
    std::string oldHost;
    struct stat st;
    int err = StatDos(from, oldHost, st);
    if (err) return err;
    std::string newHost;
    err = DosToHostPath(to, newHost);
    // An invalid target drive is reported before the drives are compared; otherwise it would come
    // out as DosNotSameDevice.
    if (err == DosInvalidDrive) return err;
    if (DosDriveOf(from) != DosDriveOf(to)) return DosNotSameDevice;
    if (err == DosOk) return DosAccessDenied; // the target exists, in some letter case
    // Only DosFileNotFound lets the rename go on; other lookup errors, such as a missing
    // directory, are returned unchanged.
    if (err != DosFileNotFound) return err;
    // The same lookup is repeated with true to get a host path for a name that does not exist yet.
    err = DosToHostPath(to, newHost, true);
    if (err) return err;
    // The directory comes from the target and the letter case from the old host name, so moving
    // "/g/README" to NEW.TXT in "/g/sub" gives "/g/sub/NEW.TXT".
    newHost = DirName(newHost) + (DirName(newHost) == "/" ? "" : "/") +
              CaseLike(HostBaseName(oldHost), HostBaseName(newHost));
    return RenameNoReplace(oldHost, newHost, S_ISDIR(st.st_mode));
}

int DosRenameHostFile(const std::string& hostPath, const std::string& to) {
    if (IsDosDevice(to)) return DosAccessDenied;
    struct stat st;
    // lstat keeps a link a link: it is the link that is moved, and it is not noted as a directory
    // even when it points to one.
    if (lstat(hostPath.c_str(), &st) != 0) return DosErrorFromErrno(errno);
    std::string newHost;
    int err = DosToHostPath(to, newHost);
    if (err == DosOk) return DosAccessDenied; // the target exists, in some letter case
    if (err != DosFileNotFound) return err;
    err = DosToHostPath(to, newHost, true);
    if (err) return err;
    // No drives are compared, as the source is a host path; a move between file systems fails with
    // EXDEV, which becomes DosNotSameDevice.
    return RenameNoReplace(hostPath, newHost, S_ISDIR(st.st_mode));
}

std::vector<std::string> DosHostFilesBelow(const std::string& dir,
                                           const std::vector<std::string>& patterns) {
    std::vector<std::string> found;
    std::string host;
    if (DosToHostPath(dir, host) != DosOk) return found;
    // Directories still to be read wait on this stack instead of in recursive calls, so only one
    // directory handle is open at a time.
    std::vector<std::string> pending{host};
    while (!pending.empty()) {
        std::string at = pending.back();
        pending.pop_back();
        DIR* d = opendir(at.c_str());
        // A directory that cannot be opened is skipped without an error, and the search goes on
        // with the rest.
        if (!d) continue;
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string path = at + "/" + name;
            struct stat st;
            if (lstat(path.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                pending.push_back(path);
                continue;
            }
            // Because of lstat, links are neither directories nor regular files here, so link
            // loops cannot trap the walk.
            if (!S_ISREG(st.st_mode)) continue;
            for (const std::string& pattern : patterns) {
                if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
                    found.push_back(path);
                    // Stopping at the first match keeps a file that fits several patterns, such as
                    // "*.txt" and "read*", from being listed twice.
                    break;
                }
            }
        }
        closedir(d);
    }
    // readdir returns entries in no fixed order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

int DosMakeDir(const std::string& name) {
    std::string host;
    int err = DosToHostPath(name, host);
    // Any existing entry of that name, file or directory, blocks the new one.
    if (err == DosOk) return DosAccessDenied;
    if (err != DosFileNotFound) return err;
    err = DosToHostPath(name, host, true);
    if (err) return err;
    // The process umask still takes bits away from 0777.
    if (mkdir(host.c_str(), 0777) != 0) {
        DosForgetListingOf(host);
        return DosErrorFromErrno(errno);
    }
    DosNoteEntryAdded(host, true);
    return DosOk;
}

int DosRemoveDir(const std::string& name) {
    std::string host;
    struct stat st;
    int err = StatDos(name, host, st);
    // A missing directory is reported as a missing path, and so is a name that turns out to be a
    // file.
    if (err == DosFileNotFound) return DosPathNotFound;
    if (err) return err;
    if (!S_ISDIR(st.st_mode)) return DosPathNotFound;
    char buf[PATH_MAX];
    // realpath resolves links and ".." so that another spelling of the current directory still
    // matches getcwd. The result is copied because getcwd then reuses buf.
    std::string real = realpath(host.c_str(), buf) ? std::string(buf) : host;
    if (getcwd(buf, sizeof buf) && real == buf) return DosCurrentDirectory;
    // The game directory and the host root are refused even when empty.
    if (real == GameDirectory() || real == "/") return DosAccessDenied;
    DosForgetListingOf(host + "/"); // its own listing
    if (rmdir(host.c_str()) != 0) {
        DosForgetListingOf(host);
        return DosErrorFromErrno(errno);
    }
    DosNoteEntryRemoved(host);
    return DosOk;
}
