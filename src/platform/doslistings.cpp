// Directory listings kept between lookups: each use checks the directory's status first (one
// stat instead of a read), and every change we make drops the listing of its directory.
#include "platform/doslistings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <string>
#include <unordered_map>

#include "platform/asciicase.h"
#include "platform/dosfile.h"

namespace {

// How long after the directory last changed a listing read from it is used only once: a
// change within the file system's time-stamp granularity (or a server's clock skew) could
// leave the directory's time as it was, so such a listing is read again at the next lookup.
constexpr long long RacyNanoseconds = 2'000'000'000LL;

struct Listing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    timespec Changed{};
    bool Racy = true; // read too soon after the directory changed
    std::unordered_map<std::string, std::string> ByUpper; // upper-case name -> smallest name
    std::unordered_map<std::string, unsigned char> Types; // host name -> d_type
};

std::unordered_map<std::string, Listing> Listings;

long long Nanoseconds(clockid_t clock) {
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

long long AsNanoseconds(const timespec& ts) {
    return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string Child(const std::string& dir, const std::string& name) {
    return (dir == "/" ? std::string() : dir) + "/" + name;
}

bool IsDirectoryPath(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads a directory into a listing; false when it cannot be read (errno says why).
bool ReadListing(const std::string& dir, const struct stat& st, Listing& listing) {
    long long readAt = Nanoseconds(CLOCK_REALTIME);
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    listing = Listing();
    listing.Device = st.st_dev;
    listing.Inode = st.st_ino;
    listing.Modified = st.st_mtim;
    listing.Changed = st.st_ctim;
    listing.Racy = AsNanoseconds(st.st_mtim) >= readAt - RacyNanoseconds ||
                   AsNanoseconds(st.st_ctim) >= readAt - RacyNanoseconds;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        listing.Types[name] = e->d_type;
        std::string upper = AsciiUpper(name);
        auto it = listing.ByUpper.find(upper);
        if (it == listing.ByUpper.end() || name < it->second) listing.ByUpper[upper] = name;
    }
    closedir(d);
    return true;
}

// The listing of dir when the directory has not changed since it was read, else nullptr (a
// listing out of date is dropped).
Listing* TrustedListing(const std::string& dir) {
    auto it = Listings.find(dir);
    if (it == Listings.end()) return nullptr;
    Listing& listing = it->second;
    struct stat st;
    if (!listing.Racy && stat(dir.c_str(), &st) == 0 && st.st_dev == listing.Device &&
        st.st_ino == listing.Inode && SameTime(st.st_mtim, listing.Modified) &&
        SameTime(st.st_ctim, listing.Changed))
        return &listing;
    Listings.erase(it);
    return nullptr;
}

ListedEntry FromListing(const std::string& dir, const Listing& listing, const std::string& part,
                        std::string& hostName, bool& isDir) {
    auto exact = listing.Types.find(part);
    if (exact != listing.Types.end()) {
        hostName = part;
    } else {
        auto it = listing.ByUpper.find(AsciiUpper(part));
        if (it == listing.ByUpper.end()) return ListedEntry::Missing;
        hostName = it->second;
    }
    unsigned char type = listing.Types.at(hostName);
    isDir = type == DT_DIR ||
            ((type == DT_LNK || type == DT_UNKNOWN) && IsDirectoryPath(Child(dir, hostName)));
    return ListedEntry::Found;
}

// Tests one spelling with lstat; true when it exists.
bool TrySpelling(const std::string& dir, const std::string& name, std::string& hostName,
                 bool& isDir) {
    struct stat st;
    std::string path = Child(dir, name);
    if (lstat(path.c_str(), &st) != 0) return false;
    hostName = name;
    isDir = S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && IsDirectoryPath(path));
    return true;
}

} // namespace

ListedEntry LookUpListed(const std::string& dir, const std::string& part, std::string& hostName,
                         bool& isDir) {
    if (Listing* listing = TrustedListing(dir))
        return FromListing(dir, *listing, part, hostName, isDir);
    // The likely spellings: as asked, then all upper case (the smallest of all case variants,
    // so no other spelling can win over it).
    if (TrySpelling(dir, part, hostName, isDir)) return ListedEntry::Found;
    std::string upper = AsciiUpper(part);
    if (upper != part && TrySpelling(dir, upper, hostName, isDir)) return ListedEntry::Found;
    struct stat st;
    if (stat(dir.c_str(), &st) != 0) return ListedEntry::Missing;
    Listing listing;
    if (!ReadListing(dir, st, listing))
        return errno == EACCES ? ListedEntry::Unreadable : ListedEntry::Missing;
    // A relative directory (from a PATH entry) means another one after a chdir: not kept.
    if (dir.empty() || dir[0] != '/') return FromListing(dir, listing, part, hostName, isDir);
    Listing& kept = Listings[dir] = std::move(listing);
    return FromListing(dir, kept, part, hostName, isDir);
}

void DosForgetListings() {
    Listings.clear();
    DosForgetWorkingDir();
}

void DosForgetListingOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return;
    Listings.erase(slash == 0 ? std::string("/") : hostPath.substr(0, slash));
}
