// twunzip: extracts archive members into the current directory with PKUNZIP's command lines.
//
//   twunzip [-o] ARCHIVE [MEMBER...]
//
// Options are read only before the archive name. Members are matched by their base name,
// ignoring case, with DOS wildcards; no member list means every member. Every file goes into
// the current directory under the member's base name: an existing file keeps its host name
// (and is replaced only with -o), a new one gets the lower-case name. Each file is written
// without a name (or under a temporary one) and put in place under its own once its data
// checked out, with its time set from the member.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/commandline.h"
#include "ziptool.h"

const char* ToolName = "twunzip";

namespace {

const char FullUsage[] =
    "usage: twunzip [-o] ARCHIVE [MEMBER...]\n"
    "Extracts the members of a ZIP archive (those matching the DOS wildcards MEMBER...) into\n"
    "the current directory; an existing file is replaced only with -o.\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n";

// The command line, once read.
struct UnzipOptions {
    bool Overwrite = false; // -o
    std::string Archive;
    std::vector<std::string> Patterns; // base names, possibly with wildcards
};

const int ExitWarning = 1; // something was skipped or missing
const int ExitFailure = 2; // the archive could not be used, or a member was damaged

bool ReadOptions(int argc, char** argv, UnzipOptions& opt) {
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        std::string o = AsciiLower(argv[i] + 1);
        for (char c : o) {
            if (c == 'o')
                opt.Overwrite = true;
            else {
                Complain(std::string("unknown option -") + o);
                return false;
            }
        }
    }
    if (i >= argc) {
        Complain("usage: twunzip [-o] ARCHIVE [MEMBER...]");
        return false;
    }
    opt.Archive = argv[i++];
    for (; i < argc; i++) opt.Patterns.push_back(BaseOf(argv[i]));
    return true;
}

// True when a member name could reach outside the current directory if taken as a path.
bool IsUnsafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return true;
    if (name.size() >= 2 && name[1] == ':') return true;
    size_t pos = 0;
    while (pos <= name.size()) {
        size_t end = name.find_first_of("/\\", pos);
        if (end == std::string::npos) end = name.size();
        if (name.compare(pos, end - pos, "..") == 0 && end - pos == 2) return true;
        pos = end + 1;
    }
    return false;
}

// True when a base name is fit to be a file name here.
bool IsPlainName(const std::string& base) {
    if (base.empty() || base == "." || base == "..") return false;
    for (unsigned char c : base)
        if (c < 32 || c == 127) return false;
    return true;
}

// The temporary file being written, removed when a signal ends the tool ("" = none). A fixed
// buffer: the signal handler may only look at plain memory.
char PendingTemp[32] = "";

void RemovePendingTemp(int sig) {
    if (PendingTemp[0]) unlink(PendingTemp);
    signal(sig, SIG_DFL);
    raise(sig);
}

// Free space kept on the disk beyond a member's size: 1 MB and 1/64 of the size.
zip_uint64_t SpaceMargin(zip_uint64_t size) {
    return (1u << 20) + size / 64;
}

// The free space of the current directory as last found out, less what this run wrote since.
// It is found out again when a member would come within twice its margin of it, and after
// every 64 MB written, so other programs' use of the disk is seen in time.
struct SpaceEstimate {
    bool Checked = false;
    bool Known = false; // false: the free space could not be found out
    zip_uint64_t Available = 0;
    zip_uint64_t Block = 4096;
    zip_uint64_t WrittenSince = 0;
};

SpaceEstimate Space;
const zip_uint64_t RecheckAfter = zip_uint64_t{64} << 20;

bool FitsWithin(zip_uint64_t size, zip_uint64_t margin, zip_uint64_t available) {
    return size <= available && margin <= available - size;
}

void CheckSpace() {
    struct statvfs fs;
    Space.Checked = true;
    Space.WrittenSince = 0;
    Space.Known = statvfs(".", &fs) == 0;
    if (!Space.Known) return;
    Space.Available = static_cast<zip_uint64_t>(fs.f_bavail) * fs.f_frsize;
    if (fs.f_frsize > 0) Space.Block = fs.f_frsize;
}

// True when size bytes (with the margin) fit in the free space of the current directory;
// true as well when the free space cannot be found out.
bool FitsOnDisk(zip_uint64_t size) {
    if (!Space.Checked || Space.WrittenSince >= RecheckAfter ||
        (Space.Known && !FitsWithin(size, 2 * SpaceMargin(size), Space.Available)))
        CheckSpace();
    return !Space.Known || FitsWithin(size, SpaceMargin(size), Space.Available);
}

// Counts a file of size bytes against the estimate: its blocks and one more for its entry.
void NoteWritten(zip_uint64_t size) {
    zip_uint64_t used = (size / Space.Block + 2) * Space.Block;
    Space.Available -= std::min(used, Space.Available);
    Space.WrittenSince += used;
}

// The file a member is written into before it is put in place. Where the file system offers
// unnamed files (and /proc lets one be linked), it is one: linked under its name once whole,
// so a killed run leaves nothing behind. Elsewhere it is a temporary name beside the target.
struct MemberFile {
    int Fd = -1;
    bool Unnamed = false;
};

bool UnnamedFilesWork() {
    static const bool works = access("/proc/self/fd", X_OK) == 0;
    return works;
}

bool UnnamedRefused = false; // the file system here has no unnamed files

MemberFile CreateMemberFile(char* temp) {
    MemberFile file;
    if (!UnnamedRefused && UnnamedFilesWork()) {
        // The mode goes through the umask as for any new file.
        file.Fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (file.Fd >= 0) {
            file.Unnamed = true;
            return file;
        }
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) UnnamedRefused = true;
    }
    file.Fd = mkstemp(temp);
    if (file.Fd >= 0) std::snprintf(PendingTemp, sizeof PendingTemp, "%s", temp);
    return file;
}

// Links an unnamed file under name; the errno on failure, 0 on success.
int LinkUnnamed(int fd, const char* name) {
    char self[40];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Links an unnamed file under a fresh temporary name (left in temp); false when none could be.
bool LinkUnderTemporaryName(int fd, char* temp) {
    static unsigned counter = 0;
    const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; attempt++) {
        unsigned v = static_cast<unsigned>(getpid()) * 2654435761u + counter++ * 40503u;
        for (int i = 0; i < 6; i++) {
            temp[9 + i] = digits[v % 36];
            v /= 36;
        }
        std::snprintf(PendingTemp, sizeof PendingTemp, "%s", temp);
        int err = LinkUnnamed(fd, temp);
        if (err == 0) return true;
        PendingTemp[0] = '\0';
        if (err != EEXIST) return false;
    }
    return false;
}

// Gives a whole unnamed member file a name: target itself when the target is new, else a
// temporary name (left in temp, to be renamed over the target). Sets linked to the name
// given; an error line and the exit status on failure, 0 on success.
int NameUnnamedFile(int fd, char* temp, const std::string& target, bool replace, bool overwrite,
                    const char*& linked) {
    if (!replace) {
        int err = LinkUnnamed(fd, target.c_str());
        if (err == 0) {
            linked = target.c_str();
            return 0;
        }
        if (err == EEXIST && !overwrite) { // made by another program meanwhile
            Complain(target + ": exists, not overwritten");
            return ExitWarning;
        }
        if (err != EEXIST) {
            Complain(target + ": cannot create a file here: " + std::strerror(err));
            return ExitFailure;
        }
    }
    if (!LinkUnderTemporaryName(fd, temp)) {
        Complain(target + ": cannot create a file here");
        return ExitFailure;
    }
    linked = temp;
    return 0;
}

// Copies one member into a file of its own and puts it in place under target (replacing the
// file there when replace is set). The member must fit on the disk before anything is
// written, and no more than its declared size is ever written.
int ExtractMember(zip_t* za, zip_uint64_t index, const std::string& target, bool replace,
                  bool overwrite) {
    zip_stat_t st;
    if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        Complain(target + ": " + zip_strerror(za));
        return ExitFailure;
    }
    if (!FitsOnDisk(st.size)) {
        Complain(target + ": not enough disk space, skipped");
        return ExitFailure;
    }
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf) {
        Complain(target + ": cannot read member: " + zip_strerror(za));
        return ExitFailure;
    }
    char temp[] = ".twunzip-XXXXXX";
    MemberFile file = CreateMemberFile(temp);
    int fd = file.Fd;
    if (fd < 0) {
        zip_fclose(zf);
        Complain(target + ": cannot create a file here");
        return ExitFailure;
    }
    bool ok = true;
    zip_uint64_t written = 0;
    static std::vector<char> buffer(65536);
    for (;;) {
        zip_int64_t got = zip_fread(zf, buffer.data(), buffer.size());
        if (got < 0) {
            Complain(target + ": damaged member: " + zip_file_strerror(zf));
            ok = false;
            break;
        }
        if (got == 0) break;
        if (static_cast<zip_uint64_t>(got) > st.size - written) {
            Complain(target + ": damaged member: longer than its declared size");
            ok = false;
            break;
        }
        written += static_cast<zip_uint64_t>(got);
        const char* at = buffer.data();
        size_t left = static_cast<size_t>(got);
        while (ok && left > 0) {
            ssize_t put = write(fd, at, left);
            if (put <= 0) {
                Complain(target + ": write failed: " + std::strerror(errno));
                ok = false;
            } else {
                at += put;
                left -= static_cast<size_t>(put);
            }
        }
        if (!ok) break;
    }
    if (zip_fclose(zf) != 0 && ok) {
        Complain(target + ": damaged member");
        ok = false;
    }
    static const mode_t mask = [] {
        mode_t m = umask(0);
        umask(m);
        return m;
    }();
    if (ok && !file.Unnamed) fchmod(fd, 0666 & ~mask);
    if (ok && (st.valid & ZIP_STAT_MTIME)) {
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_NOW;
        times[1].tv_sec = st.mtime;
        times[1].tv_nsec = 0;
        futimens(fd, times);
    }
    int status = ok ? 0 : ExitFailure;
    const char* linked = file.Unnamed ? nullptr : temp; // the name the file has now
    if (ok && file.Unnamed) status = NameUnnamedFile(fd, temp, target, replace, overwrite, linked);
    if (close(fd) != 0 && status == 0) {
        Complain(target + ": write failed: " + std::strerror(errno));
        status = ExitFailure;
    }
    if (status == 0 && linked == temp && rename(temp, target.c_str()) != 0) {
        Complain(target + ": cannot replace: " + std::strerror(errno));
        status = ExitFailure;
    }
    // A file that did not come out whole is removed; an unnamed one never linked went with
    // its descriptor.
    if (status != 0 && linked) unlink(linked);
    PendingTemp[0] = '\0';
    NoteWritten(written);
    if (status != 0) return status;
    NoteCreated(".", target);
    std::printf("  Inflating: %s\n", target.c_str());
    return 0;
}

// Extracts the members the patterns name (all without patterns) into the current directory.
int ExtractMembers(zip_t* za, const UnzipOptions& opt) {
    int status = 0;
    std::vector<bool> used(opt.Patterns.size(), false);
    // Of several members with the same base name only the first comes out, with or without
    // -o, so that what is examined after one unpacking is what is played after another.
    std::set<std::string> taken;
    zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; i++) {
        zip_uint64_t index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(za, index, 0);
        if (!raw) continue;
        std::string name = raw;
        if (name.back() == '/' || name.back() == '\\') continue; // a directory entry
        std::string base = BaseOf(name);
        bool wanted = opt.Patterns.empty();
        for (size_t p = 0; p < opt.Patterns.size(); p++) {
            if (DosMatch(opt.Patterns[p], base)) {
                wanted = true;
                used[p] = true;
            }
        }
        if (!wanted) continue;
        if (IsUnsafeName(name) || !IsPlainName(base)) {
            Complain(name + ": unsafe member name, skipped");
            status = ExitWarning;
            continue;
        }
        if (!taken.insert(AsciiUpper(base)).second) {
            Complain(name + ": same name as an earlier member, skipped");
            status = ExitWarning;
            continue;
        }
        std::string existing = FindEntry(".", base);
        if (!existing.empty()) {
            struct stat st;
            if (lstat(existing.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                Complain(existing + ": is a directory, not overwritten");
                status = ExitWarning;
                continue;
            }
            if (!opt.Overwrite) {
                Complain(existing + ": exists, not overwritten");
                status = ExitWarning;
                continue;
            }
        }
        int result = ExtractMember(za, index, existing.empty() ? AsciiLower(base) : existing,
                                   !existing.empty(), opt.Overwrite);
        if (result > status) status = result;
    }
    for (size_t p = 0; p < opt.Patterns.size(); p++) {
        if (!used[p]) {
            Complain(opt.Patterns[p] + ": no such member");
            if (status == 0) status = ExitWarning;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    int answered = AnswerStandardOptions(argc, argv, ToolName, FullUsage);
    if (answered >= 0) return answered;
    UnzipOptions opt;
    if (!ReadOptions(argc, argv, opt)) return ExitFailure;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, RemovePendingTemp);
    KeepLocalTimeZone();
    bool exists = false;
    std::string path = ArchivePath(opt.Archive, exists);
    if (!exists) {
        Complain(opt.Archive + ": archive not found");
        return ExitFailure;
    }
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, err);
        Complain(path + ": damaged or unreadable: " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return ExitFailure;
    }
    int status = ExtractMembers(za, opt);
    zip_discard(za);
    return status;
}
