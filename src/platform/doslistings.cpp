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
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/asciicase.h"
#include "platform/dosaliases.h"
#include "platform/dospath.h"
#include "platform/listingcache.h"

namespace {

// How long after the directory last changed a listing read from it is used only once: a
// change within the file system's time-stamp granularity (or a server's clock skew) could
// leave the directory's time as it was, so such a listing is read again at the next lookup.
constexpr long long RacyNanoseconds = 2'000'000'000LL;

// One host name of a directory. Names live in the listing's arena, so a listing of thousands
// of names costs a few allocations, not one per name.
struct Entry {
    uint32_t NameAt = 0; // offset of the name in Listing::Names
    uint32_t NameLength = 0;
    uint32_t Hash = 0;               // UpperHash of the name
    int32_t Next = -1;               // next entry of the same bucket, -1 = none
    unsigned char Type = DT_UNKNOWN; // d_type
    bool Removed = false;            // deleted by us since the read
};

struct Listing {
    dev_t Device = 0;
    ino_t Inode = 0;
    timespec Modified{};
    timespec Changed{};
    bool Racy = true;                     // read too soon after the directory changed
    unsigned long long CheckedInDraw = 0; // the draw it was last read or checked in (0 = none)
    std::string Names;                    // every name, one after another
    std::vector<Entry> Entries;
    std::vector<int32_t> Buckets; // hash table over Entries by upper-case name; size 2^n
    bool AliasesMade = false;     // Aliases worked out since the last change
    std::map<std::string, std::string> Aliases; // DOS alias -> host name (DosAliasesOf)
};

// A hash of a name that is equal for spellings that differ in ASCII letter case: each byte
// has its 0x20 bit set, which folds the letters (and a few other pairs: a lookup compares the
// names themselves). Eight bytes at a time, as names of thousands of entries pass through.
uint32_t UpperHash(std::string_view name) {
    constexpr uint64_t Fold = 0x2020202020202020ull;
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        hash = (hash ^ (word | Fold)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    if (i < name.size()) {
        uint64_t word = 0;
        std::memcpy(&word, name.data() + i, name.size() - i);
        hash = (hash ^ (word | Fold)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 29;
    }
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

std::string_view NameOf(const Listing& listing, const Entry& entry) {
    return std::string_view(listing.Names).substr(entry.NameAt, entry.NameLength);
}

// Links entry i into its bucket.
void LinkEntry(Listing& listing, size_t i) {
    Entry& entry = listing.Entries[i];
    int32_t& head = listing.Buckets[entry.Hash & (listing.Buckets.size() - 1)];
    entry.Next = head;
    head = static_cast<int32_t>(i);
}

// Sizes the buckets to at least twice the entries and links every live entry again.
void Rehash(Listing& listing) {
    size_t size = 16;
    while (size < listing.Entries.size() * 2) size *= 2;
    listing.Buckets.assign(size, -1);
    for (size_t i = 0; i < listing.Entries.size(); i++)
        if (!listing.Entries[i].Removed) LinkEntry(listing, i);
}

// Appends a name without linking it.
void AppendEntry(Listing& listing, std::string_view name, unsigned char type) {
    Entry entry;
    entry.NameAt = static_cast<uint32_t>(listing.Names.size());
    entry.NameLength = static_cast<uint32_t>(name.size());
    entry.Hash = UpperHash(name);
    entry.Type = type;
    listing.Names.append(name);
    listing.Entries.push_back(entry);
}

// True when a and b are equal ignoring ASCII letter case.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

// Calls visit(entry index) for each live entry equal to name ignoring case.
template <typename Visit>
void ForEachSpelling(const Listing& listing, std::string_view name, Visit visit) {
    if (listing.Buckets.empty()) return;
    uint32_t hash = UpperHash(name);
    for (int32_t i = listing.Buckets[hash & (listing.Buckets.size() - 1)]; i >= 0;
         i = listing.Entries[static_cast<size_t>(i)].Next) {
        const Entry& entry = listing.Entries[static_cast<size_t>(i)];
        if (entry.Hash == hash && SameIgnoringCase(NameOf(listing, entry), name))
            visit(static_cast<size_t>(i));
    }
}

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

// Empties listing for the directory whose status is st.
void StartListing(Listing& listing, const struct stat& st) {
    listing = Listing();
    listing.Device = st.st_dev;
    listing.Inode = st.st_ino;
    listing.Modified = st.st_mtim;
    listing.Changed = st.st_ctim;
}

// Reads a directory into a listing; false when it cannot be read (errno says why).
bool ReadListing(const std::string& dir, const struct stat& st, Listing& listing) {
    long long readAt = Nanoseconds(CLOCK_REALTIME);
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    StartListing(listing, st);
    listing.Racy = IsRacy(st, readAt);
    listing.Entries.reserve(64);
    listing.Names.reserve(1024);
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        AppendEntry(listing, name, e->d_type);
    }
    closedir(d);
    // All names first, so the table is sized once.
    Rehash(listing);
    return true;
}

// Fills listing from the cache file of dir (ListingCacheInUse) when that file still holds.
bool LoadCachedListing(const std::string& dir, const struct stat& st, Listing& listing) {
    std::vector<CachedName> names;
    if (!ReadCachedListing(dir, st, names)) return false;
    StartListing(listing, st);
    listing.Racy = false; // the cache holds only listings read well after the last change
    listing.Entries.reserve(names.size());
    for (const CachedName& name : names) AppendEntry(listing, name.Name, name.Type);
    Rehash(listing);
    return true;
}

// Lists dir, whose status st was just taken: from its cache file when the cache is in use
// and the file still holds, else from the directory (keeping a cache file of a large one
// that has not changed for a while).
bool ListDirectory(const std::string& dir, const struct stat& st, Listing& listing) {
    if (ListingCacheInUse() && LoadCachedListing(dir, st, listing)) return true;
    if (!ReadListing(dir, st, listing)) return false;
    if (ListingCacheInUse() && !listing.Racy && listing.Entries.size() >= CachedListingMinimum) {
        std::vector<CachedName> names;
        names.reserve(listing.Entries.size());
        for (const Entry& entry : listing.Entries)
            names.push_back({std::string(NameOf(listing, entry)), entry.Type});
        WriteCachedListing(dir, st, names);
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

// How a lookup of part ranks a host name equal to it ignoring case: the exact spelling (0),
// else the upper-case one (1), else the lower-case one (2; the spellings probed before any
// directory read), else any other (3; of those the byte-wise smallest).
int SpellingRank(std::string_view name, std::string_view part) {
    if (name == part) return 0;
    if (name.size() != part.size()) return 3;
    bool upper = true, lower = true;
    for (size_t i = 0; i < name.size(); i++) {
        upper = upper && name[i] == AsciiUpper(part[i]);
        lower = lower && name[i] == AsciiLower(part[i]);
    }
    return upper ? 1 : lower ? 2 : 3;
}

// True when a lookup of part takes name rather than current.
bool PreferSpelling(std::string_view name, std::string_view current, std::string_view part) {
    int a = SpellingRank(name, part), b = SpellingRank(current, part);
    return a != b ? a < b : name < current;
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
    names.reserve(listing.Entries.size());
    for (const Entry& entry : listing.Entries)
        if (!entry.Removed) names.emplace_back(NameOf(listing, entry));
    return names;
}

// True when some live name of the listing needs an alias.
bool AnyNeedsAlias(const Listing& listing) {
    for (const Entry& entry : listing.Entries)
        if (!entry.Removed && NeedsDosAlias(NameOf(listing, entry))) return true;
    return false;
}

// isDir for a found entry of type type: links and unknown types are asked of the file system.
bool EntryIsDirectory(const std::string& dir, const std::string& hostName, unsigned char type) {
    return type == DT_DIR ||
           ((type == DT_LNK || type == DT_UNKNOWN) && IsDirectoryPath(Child(dir, hostName)));
}

ListedEntry FromListing(const std::string& dir, Listing& listing, const std::string& part,
                        std::string& hostName, bool& isDir) {
    const Entry* found = nullptr;
    ForEachSpelling(listing, part, [&](size_t i) {
        const Entry& entry = listing.Entries[i];
        if (!found || PreferSpelling(NameOf(listing, entry), NameOf(listing, *found), part))
            found = &entry;
    });
    if (!found) {
        if (!MayBeAlias(part)) return ListedEntry::Missing;
        if (!listing.AliasesMade) {
            listing.Aliases.clear();
            if (AnyNeedsAlias(listing)) listing.Aliases = DosAliasesOf(NamesOf(listing));
            listing.AliasesMade = true;
        }
        return FromAliases(listing.Aliases, dir, part, hostName, isDir) ? ListedEntry::Found
                                                                        : ListedEntry::Missing;
    }
    hostName = NameOf(listing, *found);
    isDir = EntryIsDirectory(dir, hostName, found->Type);
    return ListedEntry::Found;
}

// Looks part up by one pass over the directory, keeping nothing: for a listing that could
// serve only this lookup. The spelling is chosen as from a kept listing.
ListedEntry ScanForName(const std::string& dir, const std::string& part, std::string& hostName,
                        bool& isDir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return errno == EACCES ? ListedEntry::Unreadable : ListedEntry::Missing;
    bool found = false;
    unsigned char type = DT_UNKNOWN;
    std::vector<std::string> all; // every name, for an alias
    bool alias = MayBeAlias(part);
    while (dirent* e = readdir(d)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (alias) all.emplace_back(name);
        if (!SameIgnoringCase(name, part)) continue;
        if (found && !PreferSpelling(name, hostName, part)) continue;
        found = true;
        hostName = name;
        type = e->d_type;
    }
    closedir(d);
    if (!found)
        return alias && FromAliases(DosAliasesOf(all), dir, part, hostName, isDir)
                   ? ListedEntry::Found
                   : ListedEntry::Missing;
    isDir = EntryIsDirectory(dir, hostName, type);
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
    // which SpellingRank prefers them, so a listing read later gives the same answer).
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
    if (!ListDirectory(dir, st, listing))
        return errno == EACCES ? ListedEntry::Unreadable : ListedEntry::Missing;
    Listing& kept = Listings[dir] = std::move(listing);
    kept.CheckedInDraw = CurrentDraw();
    return FromListing(dir, kept, part, hostName, isDir);
}

bool ListedNames(const std::string& dir, std::vector<std::string>& names, std::string_view prefix) {
    names.clear();
    Listing* listing = TrustedListing(dir);
    Listing fresh;
    if (!listing) {
        struct stat st;
        if (stat(dir.c_str(), &st) != 0 || !ListDirectory(dir, st, fresh)) return false;
        // Kept when a lookup would keep it: within a draw or command, or when not racy.
        if (!dir.empty() && dir[0] == '/' && (CurrentDraw() != 0 || !fresh.Racy)) {
            listing = &(Listings[dir] = std::move(fresh));
            listing->CheckedInDraw = CurrentDraw();
        } else {
            listing = &fresh;
        }
    }
    if (prefix.empty()) {
        names = NamesOf(*listing);
        return true;
    }
    for (const Entry& entry : listing->Entries) {
        std::string_view name = NameOf(*listing, entry);
        if (!entry.Removed && name.substr(0, prefix.size()) == prefix) names.emplace_back(name);
    }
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
    bool known = false;
    ForEachSpelling(*listing, name, [&](size_t i) {
        known = known || NameOf(*listing, listing->Entries[i]) == name;
    });
    if (known) return;
    listing->AliasesMade = false;
    AppendEntry(*listing, name, static_cast<unsigned char>(isDirectory ? DT_DIR : DT_REG));
    if (listing->Entries.size() * 2 > listing->Buckets.size())
        Rehash(*listing);
    else
        LinkEntry(*listing, listing->Entries.size() - 1);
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
    if (!listing || listing->Buckets.empty()) return;
    listing->AliasesMade = false;
    // Unlinked from its bucket; its bytes stay in the arena until the next read.
    int32_t* link = &listing->Buckets[UpperHash(name) & (listing->Buckets.size() - 1)];
    while (*link >= 0) {
        Entry& entry = listing->Entries[static_cast<size_t>(*link)];
        if (NameOf(*listing, entry) == name) {
            entry.Removed = true;
            *link = entry.Next;
            return;
        }
        link = &entry.Next;
    }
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
