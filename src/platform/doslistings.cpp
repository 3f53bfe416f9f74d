// Directory listings kept between lookups: each use checks the directory's status first (one
// stat instead of a read), once per directory within a screen draw, and every change we make
// drops the listing of its directory.
#include "platform/doslistings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/asciicase.h"
#include "platform/dosfile.h"

namespace {

// How long after the directory last changed a listing read from it is used only once: a
// change within the file system's time-stamp granularity (or a server's clock skew) could
// leave the directory's time as it was, so such a listing is read again at the next lookup.
constexpr long long RacyNanoseconds = 2'000'000'000LL;

// One spelling of a name in a directory.
struct Variant {
    std::string Name;
    unsigned char Type = DT_UNKNOWN; // d_type
};

struct Listing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    timespec Changed{};
    bool Racy = true;                     // read too soon after the directory changed
    unsigned long long CheckedInDraw = 0; // the draw it was last read or checked in (0 = none)
    std::unordered_map<std::string, std::vector<Variant>> ByUpper; // upper-case name -> spellings
};

std::unordered_map<std::string, Listing> Listings;

int DrawDepth = 0;                 // DosBeginDraw calls not yet ended
unsigned long long DrawNumber = 0; // counts the outermost DosBeginDraw calls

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

// True when a listing of a directory with status st, read at readAt, may miss a change that
// leaves the directory's times as they are.
bool IsRacy(const struct stat& st, long long readAt) {
    return AsNanoseconds(st.st_mtim) >= readAt - RacyNanoseconds ||
           AsNanoseconds(st.st_ctim) >= readAt - RacyNanoseconds;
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
    listing.Racy = IsRacy(st, readAt);
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::vector<Variant>& variants = listing.ByUpper[AsciiUpper(name)];
        // The byte-wise smallest spelling first.
        variants.push_back({name, e->d_type});
        if (variants.size() > 1 && name < variants.front().Name)
            std::swap(variants.front(), variants.back());
    }
    closedir(d);
    return true;
}

// The number of the screen draw in progress, 0 outside one.
unsigned long long CurrentDraw() {
    return DrawDepth > 0 ? DrawNumber : 0;
}

// The listing of dir when the directory has not changed since it was read, else nullptr (a
// listing out of date is dropped). Within a screen draw a listing read or checked earlier in
// the same draw is used as it is, even one read too soon after a change.
Listing* TrustedListing(const std::string& dir) {
    auto it = Listings.find(dir);
    if (it == Listings.end()) return nullptr;
    Listing& listing = it->second;
    if (CurrentDraw() != 0 && listing.CheckedInDraw == CurrentDraw()) return &listing;
    struct stat st;
    if (!listing.Racy && stat(dir.c_str(), &st) == 0 && st.st_dev == listing.Device &&
        st.st_ino == listing.Inode && SameTime(st.st_mtim, listing.Modified) &&
        SameTime(st.st_ctim, listing.Changed)) {
        listing.CheckedInDraw = CurrentDraw();
        return &listing;
    }
    Listings.erase(it);
    return nullptr;
}

ListedEntry FromListing(const std::string& dir, const Listing& listing, const std::string& part,
                        std::string& hostName, bool& isDir) {
    auto it = listing.ByUpper.find(AsciiUpper(part));
    if (it == listing.ByUpper.end()) return ListedEntry::Missing;
    // The exact spelling, else the smallest.
    const Variant* found = &it->second.front();
    for (const Variant& v : it->second)
        if (v.Name == part) found = &v;
    hostName = found->Name;
    unsigned char type = found->Type;
    isDir = type == DT_DIR ||
            ((type == DT_LNK || type == DT_UNKNOWN) && IsDirectoryPath(Child(dir, hostName)));
    return ListedEntry::Found;
}

// True when a and b are equal ignoring ASCII letter case.
bool SameIgnoringCase(const char* a, const std::string& b) {
    size_t i = 0;
    for (; i < b.size(); i++)
        if (a[i] == 0 || AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return a[i] == 0;
}

// Looks part up by one pass over the directory, keeping nothing: for a listing that could
// serve only this lookup. The exact spelling wins, else the byte-wise smallest match.
ListedEntry ScanForName(const std::string& dir, const std::string& part, std::string& hostName,
                        bool& isDir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return errno == EACCES ? ListedEntry::Unreadable : ListedEntry::Missing;
    bool found = false;
    unsigned char type = DT_UNKNOWN;
    while (dirent* e = readdir(d)) {
        if (!SameIgnoringCase(e->d_name, part)) continue;
        bool exact = part == e->d_name;
        if (!found || exact || hostName > e->d_name) {
            hostName = e->d_name;
            type = e->d_type;
            found = true;
        }
        if (exact) break;
    }
    closedir(d);
    if (!found) return ListedEntry::Missing;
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
    // A relative directory (from a PATH entry) means another one after a chdir, and a listing
    // read too soon after a change would be dropped at the next lookup (outside a screen
    // draw): neither is kept, so one pass finds the name.
    if (dir.empty() || dir[0] != '/' ||
        (CurrentDraw() == 0 && IsRacy(st, Nanoseconds(CLOCK_REALTIME))))
        return ScanForName(dir, part, hostName, isDir);
    Listing listing;
    if (!ReadListing(dir, st, listing))
        return errno == EACCES ? ListedEntry::Unreadable : ListedEntry::Missing;
    Listing& kept = Listings[dir] = std::move(listing);
    kept.CheckedInDraw = CurrentDraw();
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

void DosBeginDraw() {
    if (DrawDepth++ == 0) DrawNumber++;
}

void DosEndDraw() {
    if (DrawDepth > 0) DrawDepth--;
}
