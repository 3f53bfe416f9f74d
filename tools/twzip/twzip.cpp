// twzip: adds, updates, moves and deletes archive members with PKZIP's command lines.
//
//   twzip [-a|-u] [-m] [-ex|-en|-ef|-es|-e0] ARCHIVE FILE...
//
// -ex packs at the maximal level, -en and no option at the normal one, -ef fast, -es
// super-fast, -e0 stores.
//   twzip -d ARCHIVE MEMBER...
//
// Options are read only before the archive name. Members are stored under the upper-case
// DOS name of the file, without directories, with the file's DOS date and time. libzip
// writes the new archive beside the old one and renames it over, so a failed run leaves the
// old archive in place; -m deletes the added files only after the new archive was written
// and read back.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsource.h"
#include "platform/commandline.h"
#include "platform/hostfile.h"
#include "ziptool.h"

const char* ToolName = "twzip";

namespace {

const char FullUsage[] =
    "usage: twzip [-u] [-m] [-ex|-en|-ef|-es|-e0] ARCHIVE FILE...\n"
    "       twzip -d ARCHIVE MEMBER...\n"
    "Adds files to a ZIP archive under their DOS names (-u: only new and newer ones; -m: the\n"
    "files are deleted once archived), or deletes members (-d). -ex packs at the maximal\n"
    "level, -en at the normal one (the default), -ef fast, -es super-fast, -e0 stores.\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n";

// The deflate levels of PKZIP's options: -ex maximal, -en (and no option) normal, -ef fast,
// -es super-fast. libzip's own default is the maximal level, so the level is always given.
const int MaximalLevel = 9, NormalLevel = 6, FastLevel = 2, SuperFastLevel = 1;

// The command line, once read.
struct ZipOptions {
    bool Update = false;     // -u: add new files, replace older members
    bool Move = false;       // -m: delete the files once archived
    bool Delete = false;     // -d: delete members
    int Level = NormalLevel; // deflate level of -ex, -en, -ef or -es
    bool Store = false;      // -e0: no compression
    std::string Archive;     // as given
    std::vector<std::string> Patterns;
};

// One file to be archived.
struct AddItem {
    std::string HostPath;
    std::string Member; // upper-case DOS name
    uint32_t Stamp = 0; // DOS date and time of the file
    off_t Size = 0;
    time_t Mtime = 0;
    dev_t Device = 0; // with Inode: which file it is, for two names of one file
    ino_t Inode = 0;
    bool Archived = false; // the archive holds this file's content after the run
    bool Written = false;  // added or replaced in this run
};

const int ExitWarning = 1; // something named was missing or skipped
const int ExitFailure = 2; // nothing was changed

void Usage() {
    Complain("usage: twzip [-u] [-m] [-ex|-en|-ef|-es|-e0] ARCHIVE FILE... | twzip -d ARCHIVE "
             "MEMBER...");
}

// Reads the options before the archive name. False on an unknown option.
bool ReadOptions(int argc, char** argv, ZipOptions& opt) {
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        std::string o = AsciiLower(argv[i] + 1);
        for (size_t k = 0; k < o.size(); k++) {
            char c = o[k];
            if (c == 'a') continue;
            if (c == 'u')
                opt.Update = true;
            else if (c == 'm')
                opt.Move = true;
            else if (c == 'd')
                opt.Delete = true;
            else if (c == 'e') {
                char level = k + 1 < o.size() ? o[k + 1] : 'n';
                if (level == 'x')
                    opt.Level = MaximalLevel;
                else if (level == 'n')
                    opt.Level = NormalLevel;
                else if (level == 'f')
                    opt.Level = FastLevel;
                else if (level == 's')
                    opt.Level = SuperFastLevel;
                else if (level == '0')
                    opt.Store = true;
                else {
                    Complain(std::string("unknown option -") + o);
                    return false;
                }
                if (k + 1 < o.size()) k++;
            } else {
                Complain(std::string("unknown option -") + o);
                return false;
            }
        }
    }
    if (i >= argc) {
        Usage();
        return false;
    }
    opt.Archive = argv[i++];
    for (; i < argc; i++) opt.Patterns.push_back(argv[i]);
    if (opt.Patterns.empty()) Usage();
    return !opt.Patterns.empty();
}

std::string ZipErrorText(zip_t* za) {
    return zip_strerror(za);
}

// Makes path the archive file to change: a symbolic link gives the file it names (the link stays
// a link), and only a regular file or a name not there yet is written; exists says which.
bool ArchiveToChange(std::string& path, bool& exists) {
    if (ReplaceActionFor(path) != ReplaceWholeFile) {
        Complain(path + ": not a regular file");
        return false;
    }
    struct stat st;
    exists = lstat(path.c_str(), &st) == 0;
    return true;
}

// Opens an existing archive for changes, checking its consistency first.
zip_t* OpenArchive(const std::string& path, bool create) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), create ? ZIP_CREATE | ZIP_EXCL : ZIP_CHECKCONS, &err);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, err);
        Complain(path + ": " + (create ? "cannot create: " : "damaged or unreadable: ") +
                 zip_error_strerror(&error));
        zip_error_fini(&error);
    }
    return za;
}

// The DOS stamp of a member, from the local time libzip converted it to.
uint32_t MemberStamp(zip_t* za, zip_int64_t index) {
    zip_stat_t st;
    if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0) return 0;
    return static_cast<uint32_t>(PackHostTime(st.mtime));
}

// Deletes the members named by the specs; the archive must exist.
int DeleteMembers(const ZipOptions& opt) {
    bool exists = false;
    std::string path = ArchivePath(opt.Archive, exists);
    if (!ArchiveToChange(path, exists)) return ExitFailure;
    if (!exists) {
        Complain(path + ": archive not found");
        return ExitFailure;
    }
    zip_t* za = OpenArchive(path, false);
    if (!za) return ExitFailure;
    int status = 0;
    int deleted = 0;
    zip_int64_t count = zip_get_num_entries(za, 0);
    for (const std::string& given : opt.Patterns) {
        std::string pattern = BaseOf(given);
        bool any = false;
        for (zip_int64_t i = 0; i < count; i++) {
            const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
            if (!name || !DosMatch(pattern, BaseOf(name))) continue;
            any = true;
            if (zip_delete(za, static_cast<zip_uint64_t>(i)) == 0) {
                std::printf("  Deleting: %s\n", name);
                deleted++;
            }
        }
        if (!any) {
            Complain(pattern + ": no such member");
            status = ExitWarning;
        }
    }
    if (deleted == 0) {
        zip_discard(za);
        return status;
    }
    if (zip_close(za) != 0) {
        Complain(path + ": cannot write: " + ZipErrorText(za));
        zip_discard(za);
        return ExitFailure;
    }
    return status;
}

// Gathers the files the specs name. Missing files are reported.
int CollectFiles(const ZipOptions& opt, const std::string& archive, std::vector<AddItem>& items) {
    int status = 0;
    struct stat archiveStat;
    bool archiveExists = stat(archive.c_str(), &archiveStat) == 0;
    std::unordered_map<std::string, size_t> byMember; // member name -> its item
    for (const std::string& given : opt.Patterns) {
        std::string dir = ResolvePath(DirOf(given));
        std::string pattern = BaseOf(given);
        std::vector<HostEntry> files;
        if (HasDosWildcard(pattern)) {
            files = MatchEntries(dir, pattern);
        } else if (IsDosFileName(pattern)) {
            HostEntry file{FindEntry(dir, pattern), {}};
            if (!file.Name.empty() && stat(JoinPath(dir, file.Name).c_str(), &file.Stat) == 0 &&
                S_ISREG(file.Stat.st_mode))
                files.push_back(file);
        } else {
            Complain(given + ": not a DOS file name");
            status = ExitWarning;
            continue;
        }
        int added = 0;
        for (const HostEntry& file : files) {
            const struct stat& st = file.Stat;
            if (archiveExists && st.st_dev == archiveStat.st_dev && st.st_ino == archiveStat.st_ino)
                continue; // the archive itself
            AddItem item;
            item.HostPath = JoinPath(dir, file.Name);
            item.Member = AsciiUpper(file.Name);
            item.Stamp = static_cast<uint32_t>(PackHostTime(st.st_mtime));
            item.Size = st.st_size;
            item.Mtime = st.st_mtime;
            item.Device = st.st_dev;
            item.Inode = st.st_ino;
            auto twin = byMember.find(item.Member);
            if (twin != byMember.end()) {
                const AddItem& first = items[twin->second];
                if (first.Device != item.Device || first.Inode != item.Inode)
                    Complain(item.HostPath + ": a member named " + item.Member +
                             " is already added");
                added++;
                continue;
            }
            byMember.emplace(item.Member, items.size());
            items.push_back(item);
            added++;
        }
        if (added == 0) {
            Complain(given + ": no such file");
            status = ExitWarning;
        }
    }
    return status;
}

// Removes the extra fields that carry times of their own (extended timestamp, Info-ZIP Unix,
// NTFS, PKWARE Unix) from a replaced member, in its local and central headers: other tools
// prefer them to the DOS time, and they still hold the old member's time.
void DropTimeFields(zip_t* za, zip_uint64_t index) {
    constexpr zip_uint16_t TimeFields[] = {0x5455, 0x5855, 0x000A, 0x000D};
    for (zip_uint16_t id : TimeFields)
        zip_file_extra_field_delete_by_id(za, index, id, ZIP_EXTRA_FIELD_ALL,
                                          ZIP_FL_CENTRAL | ZIP_FL_LOCAL);
}

// The members of an open archive by upper-case base name (the first of several, as
// zip_name_locate finds them without case and directories), read once instead of a scan of
// every member per file.
using MemberIndex = std::unordered_map<std::string, zip_int64_t>;

MemberIndex IndexMembers(zip_t* za) {
    MemberIndex members;
    zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; i++)
        if (const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), 0))
            members.emplace(AsciiUpper(BaseOf(name)), i);
    return members;
}

zip_int64_t FindMember(const MemberIndex& members, const std::string& member) {
    auto it = members.find(AsciiUpper(member));
    return it == members.end() ? -1 : it->second;
}

// Stages one file in the open archive: added, replaced, or left when its member is current.
bool StageFile(zip_t* za, const ZipOptions& opt, MemberIndex& members, AddItem& item) {
    zip_int64_t index = FindMember(members, item.Member);
    if (index >= 0 && opt.Update) {
        uint32_t memberStamp = MemberStamp(za, index);
        if (item.Stamp <= memberStamp) {
            zip_stat_t st;
            // An equal member holds this file already; a newer one is kept and so is the file.
            item.Archived = item.Stamp == memberStamp &&
                            zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
                            (st.valid & ZIP_STAT_SIZE) &&
                            st.size == static_cast<zip_uint64_t>(item.Size);
            return true;
        }
    }
    zip_source_t* src = HostFileSource(za, item.HostPath, item.Size, item.Mtime);
    if (!src) {
        Complain(item.HostPath + ": " + ZipErrorText(za));
        return false;
    }
    bool replacing = index >= 0;
    const char* verb = replacing ? "Updating" : "Adding";
    if (replacing) {
        if (zip_file_replace(za, static_cast<zip_uint64_t>(index), src, 0) == 0)
            DropTimeFields(za, static_cast<zip_uint64_t>(index));
        else
            index = -1;
    } else {
        index = zip_file_add(za, item.Member.c_str(), src, 0);
        if (index >= 0) members.emplace(item.Member, index);
    }
    if (index < 0) {
        Complain(item.HostPath + ": " + ZipErrorText(za));
        zip_source_free(src);
        return false;
    }
    zip_uint64_t at = static_cast<zip_uint64_t>(index);
    // libzip drops a level given with the method a replaced member already has (it then
    // deflates at its maximal default); "default", which it deflates too, keeps the level.
    zip_int32_t method = ZIP_CM_DEFLATE;
    if (opt.Store)
        method = ZIP_CM_STORE;
    else if (replacing)
        method = ZIP_CM_DEFAULT;
    zip_set_file_compression(za, at, method, static_cast<zip_uint32_t>(opt.Level));
    zip_file_set_dostime(za, at, static_cast<zip_uint16_t>(item.Stamp & 0xFFFF),
                         static_cast<zip_uint16_t>(item.Stamp >> 16), 0);
    zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_DOS, 0x20);
    std::printf("  %s: %s\n", verb, item.Member.c_str());
    item.Written = true;
    return true;
}

// True when member index of the archive holds exactly the bytes of the host file.
bool MemberEqualsFile(zip_t* za, zip_int64_t index, const std::string& hostPath) {
    zip_file_t* member = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
    if (!member) return false;
    std::FILE* file = OpenRegularStream(hostPath);
    bool same = file != nullptr;
    std::vector<char> a(1 << 16), b(1 << 16);
    while (same) {
        zip_int64_t got = zip_fread(member, a.data(), a.size());
        if (got < 0) {
            same = false;
            break;
        }
        size_t n = static_cast<size_t>(got);
        same = std::fread(b.data(), 1, n, file) == n && std::memcmp(a.data(), b.data(), n) == 0;
        if (n == 0) {
            same = same && std::fgetc(file) == EOF;
            break;
        }
    }
    if (file) std::fclose(file);
    zip_fclose(member);
    return same;
}

// Reads the written archive back and keeps Archived only for files whose member is there
// with the same bytes (decompressed, so that its checksum is tested too).
bool VerifyArchive(const std::string& path, std::vector<AddItem>& items) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!za) return false;
    MemberIndex members = IndexMembers(za);
    for (AddItem& item : items) {
        if (!item.Archived) continue;
        zip_stat_t st;
        zip_int64_t index = FindMember(members, item.Member);
        if (index < 0 || zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE) || st.size != static_cast<zip_uint64_t>(item.Size) ||
            !MemberEqualsFile(za, index, item.HostPath))
            item.Archived = false;
    }
    zip_discard(za);
    return true;
}

// Adds or updates the files named by the specs, then deletes them with -m.
int AddFiles(const ZipOptions& opt) {
    bool exists = false;
    std::string path = ArchivePath(opt.Archive, exists);
    if (BaseOf(opt.Archive).empty()) {
        Complain(opt.Archive + ": not an archive name");
        return ExitFailure;
    }
    if (!ArchiveToChange(path, exists)) return ExitFailure;
    std::vector<AddItem> items;
    int status = CollectFiles(opt, path, items);
    if (items.empty()) return status ? status : ExitFailure;
    zip_t* za = OpenArchive(path, !exists);
    if (!za) return ExitFailure;
    bool changed = false;
    MemberIndex members = IndexMembers(za);
    for (AddItem& item : items) {
        if (!StageFile(za, opt, members, item)) {
            zip_discard(za);
            return ExitFailure;
        }
        changed = changed || item.Written;
    }
    if (changed) {
        if (zip_close(za) != 0) {
            Complain(path + ": cannot write: " + ZipErrorText(za));
            zip_discard(za);
            return ExitFailure;
        }
        for (AddItem& item : items)
            if (item.Written) item.Archived = true;
    } else {
        zip_discard(za);
    }
    if (!opt.Move) return status;
    if (!VerifyArchive(path, items)) {
        Complain(path + ": cannot read the new archive back; no file deleted");
        return ExitFailure;
    }
    for (const AddItem& item : items) {
        if (!item.Archived) {
            Complain(item.HostPath + ": kept, the archive holds another version");
            status = ExitWarning;
        } else if (unlink(item.HostPath.c_str()) != 0) {
            Complain(item.HostPath + ": cannot delete");
            status = ExitWarning;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    int answered = AnswerStandardOptions(argc, argv, ToolName, FullUsage);
    if (answered >= 0) return answered;
    ZipOptions opt;
    if (!ReadOptions(argc, argv, opt)) return ExitFailure;
    // Each member's compressor takes and gives back a few hundred kilobytes: kept by the
    // allocator instead of returned to the system and faulted in again for the next member.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    KeepLocalTimeZone();
    return opt.Delete ? DeleteMembers(opt) : AddFiles(opt);
}
