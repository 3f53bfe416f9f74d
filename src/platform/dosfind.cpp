// DOS directory searches: 8.3 wildcard matching and find first / find next.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

#include "platform/asciicase.h"
#include "platform/dosaliases.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/dostime.h"

namespace {

// Returns false for anything the search should leave out, and the caller then drops the entry.
// stat follows links, so a link is listed with its target's type, size and time, and a dangling
// link is skipped.
bool FillEntry(const std::string& hostPath, const std::string& name, uint8_t attr,
               DosFindData& entry) {
    struct stat st;
    if (stat(hostPath.c_str(), &st) != 0) return false;
    entry.Name = name;
    entry.Attr = 0;
    if (S_ISDIR(st.st_mode)) {
        if (!(attr & AttrDirectory)) return false;
        entry.Attr |= AttrDirectory;
    } else if (!S_ISREG(st.st_mode)) {
        return false; // devices, pipes and sockets are not DOS files
    }
    // Read-only means this process may not write the file, as access reports it, so it can depend
    // on who runs the program.
    if (access(hostPath.c_str(), W_OK) != 0) entry.Attr |= AttrReadOnly;
    entry.Time = PackHostTime(st.st_mtime);
    // The size field has 32 bits: a 5 GiB file is reported as 4294967295 bytes instead of wrapping
    // round to 1 GiB.
    entry.Size = S_ISDIR(st.st_mode)       ? 0
                 : st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu
                                           : static_cast<uint32_t>(st.st_size);
    return true;
}

} // namespace

// The whole result is collected here, so later DosFindNext calls read only search.Entries, and
// files added or deleted meanwhile don't disturb the walk. Clearing search first means that a
// failed call leaves it empty.
int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& search, DosFindData& found) {
    search.Entries.clear();
    search.Next = 0;
    std::string text = pattern;
    for (char& c : text)
        if (c == '/') c = '\\';
    // "C:\WADS\*.WAD" splits into "C:\WADS\" and "*.WAD", and "C:*.WAD" into "C:" and "*.WAD". A
    // pattern ending in a separator has no name part and gives 3.
    size_t cut = text.find_last_of("\\:");
    std::string dirPart = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
    std::string namePart = cut == std::string::npos ? text : text.substr(cut + 1);
    if (namePart.empty()) return DosPathNotFound;

    std::string dirName = dirPart;
    if (dirName.empty())
        dirName = ".";
    else if (dirName.back() == ':')
        dirName += ".";
    std::string hostDir;
    int err = DosToHostPath(dirName, hostDir);
    if (err) return err == DosFileNotFound ? DosPathNotFound : err;
    struct stat st;
    if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return DosPathNotFound;

    std::vector<std::string> hostNames;
    if (!ListedNames(hostDir, hostNames))
        return DosErrorFromErrno(errno) == DosFileNotFound ? DosPathNotFound
                                                           : DosErrorFromErrno(errno);
    std::string prefix = hostDir == "/" ? std::string("/") : hostDir + "/";
    // DOS name -> host name: of several spellings the one a lookup of the DOS name takes
    // (upper case, else lower case, else the byte-wise smallest).
    std::map<std::string, std::string> visible;
    // For DOOM.WAD, the host name "DOOM.WAD" ranks 0, "doom.wad" 1 and "Doom.wad" 2.
    auto rank = [](const std::string& hostName, const std::string& dosName) {
        return hostName == dosName ? 0 : hostName == AsciiLower(dosName) ? 1 : 2;
    };
    for (const std::string& hostName : hostNames) {
        if (!IsVisibleHostName(hostName)) continue;
        std::string dosName = AsciiUpper(hostName);
        if (!DosWildcardMatch(namePart, dosName)) continue;
        auto it = visible.find(dosName);
        if (it == visible.end()) {
            visible[dosName] = hostName;
            continue;
        }
        int now = rank(it->second, dosName), next = rank(hostName, dosName);
        // The tie break keeps the choice independent of the order of hostNames: "DOOm.wad" beats
        // "Doom.wad" because 'O' sorts before 'o'.
        if (next < now || (next == now && hostName < it->second)) it->second = hostName;
    }
    // Host names that are no 8.3 names are listed under their aliases.
    for (const auto& [alias, hostName] : DosAliasesOf(hostNames))
        if (DosWildcardMatch(namePart, alias)) visible.emplace(alias, hostName);

    // DOS lists "." and ".." in every directory but a drive's root.
    bool atRoot = hostDir == GameDirectory() || hostDir == "/";
    // Pushed ahead of the sorted names, as a name starting with '!' would otherwise sort before
    // the dots.
    if (!atRoot && (attr & AttrDirectory)) {
        for (const char* dots : {".", ".."}) {
            DosFindData entry;
            if (DosWildcardMatch(namePart, dots) && FillEntry(prefix + dots, dots, attr, entry))
                search.Entries.push_back(entry);
        }
    }
    // The map is ordered by DOS name, which gives the search its name order, aliases included.
    for (const auto& [dosName, hostName] : visible) {
        DosFindData entry;
        if (FillEntry(prefix + hostName, dosName, attr, entry)) search.Entries.push_back(entry);
    }
    // Taking the first entry this way turns an empty result into 18.
    return DosFindNext(search, found);
}

// At the end Next stays where it is and found is left untouched, so further calls keep returning
// 18.
int DosFindNext(DosSearch& search, DosFindData& found) {
    if (search.Next >= search.Entries.size()) return DosNoMoreFiles;
    found = search.Entries[search.Next++];
    return DosOk;
}
