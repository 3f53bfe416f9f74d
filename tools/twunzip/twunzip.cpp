// twunzip: extracts archive members into the current directory with PKUNZIP's command lines.
//
//   twunzip [-o] ARCHIVE [MEMBER...]
//
// Options are read only before the archive name. Members are matched by their base name,
// ignoring case, with DOS wildcards; no member list means every member. Every file goes into
// the current directory under the member's base name: an existing file keeps its host name
// (and is replaced only with -o), a new one gets the lower-case name. Each file is written to
// a temporary name first and renamed into place once its data checked out, with its time set
// from the member.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <cstdio>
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

// True when size bytes (with the margin) fit in the free space of the current directory;
// true as well when the free space cannot be found out.
bool FitsOnDisk(zip_uint64_t size) {
    struct statvfs fs;
    if (statvfs(".", &fs) != 0) return true;
    zip_uint64_t available = static_cast<zip_uint64_t>(fs.f_bavail) * fs.f_frsize;
    return size <= available && SpaceMargin(size) <= available - size;
}

// Copies one member into a temporary file beside its target and renames it into place. The
// member must fit on the disk before anything is written, and no more than its declared size
// is ever written.
int ExtractMember(zip_t* za, zip_uint64_t index, const std::string& target) {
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
    int fd = mkstemp(temp);
    if (fd < 0) {
        zip_fclose(zf);
        Complain(target + ": cannot create a file here");
        return ExitFailure;
    }
    std::snprintf(PendingTemp, sizeof PendingTemp, "%s", temp);
    bool ok = true;
    zip_uint64_t written = 0;
    std::vector<char> buffer(65536);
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
    if (ok) fchmod(fd, 0666 & ~mask);
    if (ok && (st.valid & ZIP_STAT_MTIME)) {
        timespec times[2];
        times[0].tv_sec = 0;
        times[0].tv_nsec = UTIME_NOW;
        times[1].tv_sec = st.mtime;
        times[1].tv_nsec = 0;
        futimens(fd, times);
    }
    if (close(fd) != 0) ok = false;
    if (ok && rename(temp, target.c_str()) != 0) {
        Complain(target + ": cannot replace: " + std::strerror(errno));
        ok = false;
    }
    if (!ok) unlink(temp);
    PendingTemp[0] = '\0';
    if (!ok) return ExitFailure;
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
        int result = ExtractMember(za, index, existing.empty() ? AsciiLower(base) : existing);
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
