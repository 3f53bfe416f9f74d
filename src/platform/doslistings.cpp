// Directory listings kept between lookups: each use checks the directory's status first (one
// stat instead of a read), once per directory within a screen draw or a command over many
// names; every change we make updates the listing of its directory in place (the listing
// still has the directory's old times, so outside such a scope it is read again at its next
// use: only within the scope does it serve on).
#include "platform/doslistings.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/asciicase.h"
#include "platform/dosaliases.h"
#include "platform/dospath.h"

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
    bool AliasesMade = false;                   // Aliases worked out since the last change
    std::map<std::string, std::string> Aliases; // DOS alias -> host name (DosAliasesOf)
};

// Never destroyed: freeing thousands of kept names at exit is work no one needs.
std::unordered_map<std::string, Listing>& Listings = *new std::unordered_map<std::string, Listing>;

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
    // All names first, so the index is sized once.
    std::vector<Variant> entries;
    entries.reserve(64);
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        entries.push_back({name, e->d_type});
    }
    closedir(d);
    listing.ByUpper.reserve(entries.size());
    for (Variant& entry : entries) {
        std::vector<Variant>& variants = listing.ByUpper[AsciiUpper(entry.Name)];
        // The byte-wise smallest spelling first.
        variants.push_back(std::move(entry));
        if (variants.size() > 1 && variants.back().Name < variants.front().Name)
            std::swap(variants.front(), variants.back());
    }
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

// The spelling a lookup of part takes among the host names equal to it ignoring case: the
// exact one, else the upper-case one, else the lower-case one (the spellings probed before
// any directory read), else the byte-wise smallest.
const Variant& ChosenVariant(const std::vector<Variant>& variants, const std::string& part) {
    std::string upper = AsciiUpper(part), lower = AsciiLower(part);
    const Variant* chosen = &variants.front();
    int rank = 3;
    for (const Variant& v : variants) {
        int r = v.Name == part ? 0 : v.Name == upper ? 1 : v.Name == lower ? 2 : 3;
        if (r < rank) {
            rank = r;
            chosen = &v;
        }
    }
    return *chosen;
}

// True when part could be an alias (DosAliasesOf): a base of five to eight characters A-Z,
// 0-9, '_' or '~' (any letter case) and an extension of up to three such characters.
bool MayBeAlias(const std::string& part) {
    size_t dot = part.find('.');
    size_t baseLength = dot == std::string::npos ? part.size() : dot;
    if (baseLength < 5 || baseLength > 8) return false;
    if (dot != std::string::npos && (part.size() - dot - 1 > 3 || part.size() == dot + 1))
        return false;
    for (size_t i = 0; i < part.size(); i++) {
        char c = AsciiUpper(part[i]);
        bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~';
        if (!ok && i != dot) return false;
    }
    return true;
}

// The host name that the alias part stands for among names, via DosAliasesOf.
bool FromAliases(const std::map<std::string, std::string>& aliases, const std::string& dir,
                 const std::string& part, std::string& hostName, bool& isDir) {
    auto it = aliases.find(AsciiUpper(part));
    if (it == aliases.end()) return false;
    hostName = it->second;
    isDir = IsDirectoryPath(Child(dir, hostName));
    return true;
}

std::vector<std::string> NamesOf(const Listing& listing) {
    std::vector<std::string> names;
    for (const auto& [upper, variants] : listing.ByUpper)
        for (const Variant& v : variants) names.push_back(v.Name);
    return names;
}

ListedEntry FromListing(const std::string& dir, Listing& listing, const std::string& part,
                        std::string& hostName, bool& isDir) {
    auto it = listing.ByUpper.find(AsciiUpper(part));
    if (it == listing.ByUpper.end() || it->second.empty()) {
        if (!MayBeAlias(part)) return ListedEntry::Missing;
        if (!listing.AliasesMade) {
            listing.Aliases = DosAliasesOf(NamesOf(listing));
            listing.AliasesMade = true;
        }
        return FromAliases(listing.Aliases, dir, part, hostName, isDir) ? ListedEntry::Found
                                                                        : ListedEntry::Missing;
    }
    const Variant* found = &ChosenVariant(it->second, part);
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
    std::vector<Variant> variants;
    std::vector<std::string> all; // every name, for an alias
    bool alias = MayBeAlias(part);
    while (dirent* e = readdir(d)) {
        if (alias && std::string(".") != e->d_name && std::string("..") != e->d_name)
            all.push_back(e->d_name);
        if (!SameIgnoringCase(e->d_name, part)) continue;
        variants.push_back({e->d_name, e->d_type});
        if (variants.size() > 1 && variants.back().Name < variants.front().Name)
            std::swap(variants.front(), variants.back());
    }
    closedir(d);
    if (variants.empty())
        return alias && FromAliases(DosAliasesOf(all), dir, part, hostName, isDir)
                   ? ListedEntry::Found
                   : ListedEntry::Missing;
    const Variant& found = ChosenVariant(variants, part);
    hostName = found.Name;
    unsigned char type = found.Type;
    isDir = type == DT_DIR ||
            ((type == DT_LNK || type == DT_UNKNOWN) && IsDirectoryPath(Child(dir, hostName)));
    return ListedEntry::Found;
}

// The kept listing of the directory that holds hostPath, and the name in it; nullptr when
// none is kept.
Listing* ListingHolding(const std::string& hostPath, std::string& name) {
    size_t slash = hostPath.rfind('/');
    if (slash == std::string::npos) return nullptr;
    auto it = Listings.find(slash == 0 ? std::string("/") : hostPath.substr(0, slash));
    if (it == Listings.end()) return nullptr;
    name = hostPath.substr(slash + 1);
    return &it->second;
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
    // The likely spellings: as asked, then all upper case, then all lower case (the order in
    // which ChosenVariant prefers them, so a listing read later gives the same answer).
    if (TrySpelling(dir, part, hostName, isDir)) return ListedEntry::Found;
    std::string upper = AsciiUpper(part);
    if (upper != part && TrySpelling(dir, upper, hostName, isDir)) return ListedEntry::Found;
    // Then all lower case, the spelling Linux programs write.
    std::string lower = AsciiLower(part);
    if (lower != part && lower != upper && TrySpelling(dir, lower, hostName, isDir))
        return ListedEntry::Found;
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

bool ListedNames(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    Listing* listing = TrustedListing(dir);
    Listing fresh;
    if (!listing) {
        struct stat st;
        if (stat(dir.c_str(), &st) != 0 || !ReadListing(dir, st, fresh)) return false;
        // Kept when a lookup would keep it: within a draw or command, or when not racy.
        if (!dir.empty() && dir[0] == '/' && (CurrentDraw() != 0 || !fresh.Racy)) {
            listing = &(Listings[dir] = std::move(fresh));
            listing->CheckedInDraw = CurrentDraw();
        } else {
            listing = &fresh;
        }
    }
    for (const auto& [upper, variants] : listing->ByUpper)
        for (const Variant& v : variants) names.push_back(v.Name);
    return true;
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

void DosNoteEntryAdded(const std::string& hostPath, bool isDirectory) {
    std::string name;
    Listing* listing = ListingHolding(hostPath, name);
    if (!listing || name.empty()) return;
    std::vector<Variant>& variants = listing->ByUpper[AsciiUpper(name)];
    for (const Variant& v : variants)
        if (v.Name == name) return;
    listing->AliasesMade = false;
    variants.push_back({name, static_cast<unsigned char>(isDirectory ? DT_DIR : DT_REG)});
    if (variants.size() > 1 && name < variants.front().Name)
        std::swap(variants.front(), variants.back());
}

void DosNoteEntryRemoved(const std::string& hostPath) {
    // A directory's own listing, and those below it, name nothing any more.
    for (auto it = Listings.begin(); it != Listings.end();) {
        const std::string& key = it->first;
        bool below = key.compare(0, hostPath.size(), hostPath) == 0 &&
                     (key.size() == hostPath.size() || key[hostPath.size()] == '/');
        it = below ? Listings.erase(it) : std::next(it);
    }
    std::string name;
    Listing* listing = ListingHolding(hostPath, name);
    if (!listing) return;
    listing->AliasesMade = false;
    auto it = listing->ByUpper.find(AsciiUpper(name));
    if (it == listing->ByUpper.end()) return;
    std::vector<Variant>& variants = it->second;
    for (size_t i = 0; i < variants.size(); ++i) {
        if (variants[i].Name != name) continue;
        variants.erase(variants.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (variants.empty()) {
        listing->ByUpper.erase(it);
        return;
    }
    // The smallest spelling stays first.
    for (size_t i = 1; i < variants.size(); ++i)
        if (variants[i].Name < variants.front().Name) std::swap(variants.front(), variants[i]);
}

void DosBeginCommand() {
    DosBeginDraw();
}

void DosEndCommand() {
    DosEndDraw();
}

void DosBeginDraw() {
    if (DrawDepth++ == 0) DrawNumber++;
}

void DosEndDraw() {
    if (DrawDepth > 0) DrawDepth--;
}
