// Shared pieces of twzip and twunzip: DOS names and wildcards, DOS times, host name lookups.
#include "ziptool.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/dosaliases.h"

void KeepLocalTimeZone() {
    if (!getenv("TZ")) setenv("TZ", ":/etc/localtime", 0);
}

void Complain(const std::string& message) {
    // On standard output, as PKZIP and PKUNZIP print theirs: "> NUL" silences them.
    std::fprintf(stdout, "%s: %s\n", ToolName, message.c_str());
    std::fflush(stdout);
}

std::string BaseOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string DirOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return ".";
    // A separator at position 0 would leave an empty string below, so "/x" gives "/" here.
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir == ".") return name;
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool DosMatch(const std::string& pattern, const std::string& name) {
    if (AsciiUpper(pattern) == AsciiUpper(name)) return true;
    if (pattern == "*.*") return true;
    // A member or file whose name is no 8.3 name answers to its alias.
    if (NeedsDosAlias(name)) return DosWildcardMatch(pattern, DosAliasOf(name));
    return IsDosFileName(name) && DosWildcardMatch(pattern, name);
}

namespace {

// One directory's names, read once per run of the tool: the tool's own creations are added
// to it, so extracting many members reads the directory at most once. (A name another
// program makes meanwhile is seen when its directory is read after it appeared.)
struct KeptListing {
    std::vector<std::string> Sorted;
    std::map<std::string, std::vector<std::string>> ByUpper;
};

std::map<std::string, KeptListing> Listings;

// The names in a directory, sorted; empty when it cannot be read.
KeptListing& ListDirectory(const std::string& dir) {
    auto it = Listings.find(dir);
    if (it != Listings.end()) return it->second;
    KeptListing& listing = Listings[dir];
    if (DIR* d = opendir(dir.c_str())) {
        while (struct dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") listing.Sorted.push_back(name);
        }
        closedir(d);
    }
    std::sort(listing.Sorted.begin(), listing.Sorted.end());
    for (const std::string& name : listing.Sorted)
        listing.ByUpper[AsciiUpper(name)].push_back(name);
    return listing;
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link still counts as existing.
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

void NoteCreated(const std::string& dir, const std::string& name) {
    auto it = Listings.find(dir);
    if (it == Listings.end()) return;
    KeptListing& listing = it->second;
    auto at = std::lower_bound(listing.Sorted.begin(), listing.Sorted.end(), name);
    if (at != listing.Sorted.end() && *at == name) return;
    listing.Sorted.insert(at, name);
    std::vector<std::string>& variants = listing.ByUpper[AsciiUpper(name)];
    variants.insert(std::lower_bound(variants.begin(), variants.end(), name), name);
}

std::string FindEntry(const std::string& dir, const std::string& name) {
    if (name.empty() || name == "." || name == "..") return "";
    std::string upper = AsciiUpper(name), lower = AsciiLower(name);
    auto kept = Listings.find(dir);
    // Before the directory is read: the spellings likely on disk, as given, upper and lower
    // case, tested one by one.
    if (kept == Listings.end())
        for (const std::string& spelling : {name, upper, lower})
            if (Exists(JoinPath(dir, spelling))) return spelling;
    KeptListing& listing = kept == Listings.end() ? ListDirectory(dir) : kept->second;
    auto it = listing.ByUpper.find(upper);
    if (it == listing.ByUpper.end() || it->second.empty()) return "";
    // The same choice as the probes: exact, upper case, lower case, else the smallest.
    for (const std::string& spelling : {name, upper, lower})
        for (const std::string& variant : it->second)
            if (variant == spelling) return variant;
    return it->second.front();
}

std::string ResolvePath(const std::string& path) {
    if (path.empty() || Exists(path)) return path;
    std::string out = path[0] == '/' ? "/" : "";
    size_t pos = path[0] == '/' ? 1 : 0;
    // Rebuilds the path left to right, each part looked up in the directory resolved so far:
    // "/Foo/bar" can go "/", "/foo", "/foo/BAR". The last part sets pos to size + 1, which ends
    // the loop.
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::string dir = out.empty() ? "." : out;
        std::string found = (part == "." || part == "..") ? part : FindEntry(dir, part);
        // Parts after an unmatched one are normally kept too, since the directory they would be
        // looked up in cannot be listed.
        if (found.empty()) found = part;
        out = out.empty() ? found : JoinPath(out, found);
    }
    return out;
}

std::vector<HostEntry> MatchEntries(const std::string& dir, const std::string& pattern) {
    std::vector<HostEntry> found;
    for (const std::string& entry : ListDirectory(dir).Sorted) {
        if (!IsDosFileName(entry) || entry[0] == '-' || entry.find('%') != std::string::npos ||
            !DosMatch(pattern, entry))
            continue;
        HostEntry file{entry, {}};
        if (stat(JoinPath(dir, entry).c_str(), &file.Stat) == 0 && S_ISREG(file.Stat.st_mode))
            found.push_back(file);
    }
    return found;
}

std::string ArchivePath(const std::string& argument, bool& exists) {
    std::string path = ResolvePath(argument);
    std::string dir = DirOf(path);
    std::string base = BaseOf(path);
    // Added even if a file without extension exists: "docs/Old" looks for "Old.ZIP", can find
    // "old.ZIP", and otherwise yields "docs/old.zip" with exists false.
    if (base.find('.') == std::string::npos) base += ".ZIP";
    std::string found = FindEntry(dir, base);
    exists = !found.empty();
    return JoinPath(dir, exists ? found : AsciiLower(base));
}
