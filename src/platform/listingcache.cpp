// Listings of large directories kept on disk between runs. One file per directory, named by a
// hash of its path, holding the directory's identity and times and its names:
//
//   "TWLC", version (LE32), device, inode, mtime seconds (LE64 each), mtime nanoseconds (LE32),
//   ctime seconds (LE64), ctime nanoseconds (LE32), path length (LE32), path, name count
//   (LE32), then per name its d_type, its length (one byte each) and its bytes.
#include "platform/listingcache.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "platform/byteorder.h"
#include "platform/hostfile.h"

namespace {

constexpr char Magic[] = "TWLC";
constexpr uint32_t Version = 1;
constexpr size_t MaxCacheBytes = 64u << 20; // far beyond any directory's names

bool CacheOn = false;

void AppendLE64(std::string& out, uint64_t v) {
    AppendLE32(out, static_cast<uint32_t>(v));
    AppendLE32(out, static_cast<uint32_t>(v >> 32));
}

// Reads the fields of a cache file in order; Ok turns false at the first field past the end.
struct Reader {
    std::string_view Bytes;
    size_t At = 0;
    bool Ok = true;

    bool Has(size_t n) {
        Ok = Ok && Bytes.size() - At >= n;
        return Ok;
    }
    uint32_t Le32() {
        if (!Has(4)) return 0;
        const auto* p = reinterpret_cast<const uint8_t*>(Bytes.data() + At);
        At += 4;
        return static_cast<uint32_t>(GetLE32(p));
    }
    uint64_t Le64() {
        uint64_t low = Le32();
        return low | (static_cast<uint64_t>(Le32()) << 32);
    }
    uint8_t Byte() {
        if (!Has(1)) return 0;
        return static_cast<uint8_t>(Bytes[At++]);
    }
    std::string_view Text(size_t n) {
        if (!Has(n)) return {};
        std::string_view text = Bytes.substr(At, n);
        At += n;
        return text;
    }
};

// A name a directory can hold: not empty, not "." or "..", no slash and no NUL.
bool IsEntryName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// 64-bit FNV-1a of a directory's path, in hexadecimal: the name of its cache file.
std::string CacheFileName(const std::string& dir) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : dir) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char name[32];
    std::snprintf(name, sizeof name, "listing-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// Makes folder and its missing parents (mode 0700); true when it is there.
bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

} // namespace

void UseListingCache(bool on) {
    CacheOn = on;
}

bool ListingCacheInUse() {
    return CacheOn;
}

std::string ListingCacheFolder() {
    const char* cache = getenv("XDG_CACHE_HOME");
    if (cache && cache[0] == '/') return std::string(cache) + "/tarnwick";
    const char* home = getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.cache/tarnwick";
    return "";
}

std::string EncodeCachedListing(const std::string& dir, const struct stat& st,
                                const std::vector<CachedName>& names) {
    std::string out(Magic, 4);
    AppendLE32(out, Version);
    AppendLE64(out, static_cast<uint64_t>(st.st_dev));
    AppendLE64(out, static_cast<uint64_t>(st.st_ino));
    AppendLE64(out, static_cast<uint64_t>(st.st_mtim.tv_sec));
    AppendLE32(out, static_cast<uint32_t>(st.st_mtim.tv_nsec));
    AppendLE64(out, static_cast<uint64_t>(st.st_ctim.tv_sec));
    AppendLE32(out, static_cast<uint32_t>(st.st_ctim.tv_nsec));
    AppendLE32(out, static_cast<uint32_t>(dir.size()));
    out += dir;
    AppendLE32(out, static_cast<uint32_t>(names.size()));
    for (const CachedName& name : names) {
        out.push_back(static_cast<char>(name.Type));
        out.push_back(static_cast<char>(name.Name.size()));
        out += name.Name;
    }
    return out;
}

bool DecodeCachedListing(std::string_view bytes, const std::string& dir, const struct stat& st,
                         std::vector<CachedName>& names) {
    names.clear();
    Reader in{bytes};
    if (in.Text(4) != std::string_view(Magic, 4) || in.Le32() != Version) return false;
    bool same = in.Le64() == static_cast<uint64_t>(st.st_dev);
    same = in.Le64() == static_cast<uint64_t>(st.st_ino) && same;
    same = in.Le64() == static_cast<uint64_t>(st.st_mtim.tv_sec) && same;
    same = in.Le32() == static_cast<uint32_t>(st.st_mtim.tv_nsec) && same;
    same = in.Le64() == static_cast<uint64_t>(st.st_ctim.tv_sec) && same;
    same = in.Le32() == static_cast<uint32_t>(st.st_ctim.tv_nsec) && same;
    uint32_t pathLength = in.Le32();
    if (!in.Ok || !same || pathLength != dir.size() || in.Text(pathLength) != dir) return false;
    uint32_t count = in.Le32();
    // Each name takes at least three bytes, so a count the file cannot hold is refused first.
    if (!in.Ok || count > (bytes.size() - in.At) / 3) return false;
    names.resize(count);
    for (CachedName& name : names) {
        name.Type = in.Byte();
        std::string_view text = in.Text(in.Byte());
        if (!in.Ok || !IsEntryName(text)) {
            names.clear();
            return false;
        }
        name.Name = text;
    }
    if (in.At == bytes.size()) return true;
    names.clear();
    return false;
}

bool ReadCachedListing(const std::string& dir, const struct stat& st,
                       std::vector<CachedName>& names) {
    std::string folder = ListingCacheFolder();
    if (folder.empty()) return false;
    int fd = OpenRegularFile(folder + "/" + CacheFileName(dir), O_RDONLY);
    if (fd < 0) return false;
    std::string bytes;
    struct stat fileStatus;
    bool read = fstat(fd, &fileStatus) == 0 && fileStatus.st_size > 0 &&
                static_cast<uint64_t>(fileStatus.st_size) <= MaxCacheBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(fileStatus.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        read = got == bytes.size();
    }
    close(fd);
    return read && DecodeCachedListing(bytes, dir, st, names);
}

void WriteCachedListing(const std::string& dir, const struct stat& st,
                        const std::vector<CachedName>& names) {
    std::string folder = ListingCacheFolder();
    if (folder.empty() || !MakeFolders(folder)) return;
    for (const CachedName& name : names)
        if (name.Name.size() > 255 || !IsEntryName(name.Name)) return;
    std::string bytes = EncodeCachedListing(dir, st, names);
    std::string temporary = folder + "/.listing-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return;
    size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += static_cast<size_t>(n);
    }
    bool whole = close(fd) == 0 && put == bytes.size();
    if (!whole || rename(temporary.c_str(), (folder + "/" + CacheFileName(dir)).c_str()) != 0)
        unlink(temporary.c_str());
}
