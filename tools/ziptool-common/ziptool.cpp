// Shared pieces of twzip and twunzip: DOS names and wildcards, DOS times, host name lookups.
#include "ziptool.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

void Complain(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", ToolName, message.c_str());
}

std::string UpperName(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return name;
}

std::string LowerName(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return name;
}

std::string BaseOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string DirOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return ".";
    if (cut == 0) return "/";
    return path.substr(0, cut);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir == ".") return name;
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

namespace {

// Characters DOS allows in a file name besides letters and digits.
bool IsDosNameChar(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    if (c >= 128) return true;
    return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

// Spreads an 8.3 name or pattern over 11 blank-padded positions; '*' becomes '?' to the end
// of its part.
std::string Spread(const std::string& text) {
    std::string out(11, ' ');
    size_t dot = text.find('.');
    std::string name = text.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : text.substr(dot + 1);
    for (size_t i = 0; i < name.size() && i < 8; i++) {
        if (name[i] == '*') {
            for (size_t j = i; j < 8; j++) out[j] = '?';
            break;
        }
        out[i] = name[i];
    }
    for (size_t i = 0; i < ext.size() && i < 3; i++) {
        if (ext[i] == '*') {
            for (size_t j = i; j < 3; j++) out[8 + j] = '?';
            break;
        }
        out[8 + i] = ext[i];
    }
    return UpperName(out);
}

} // namespace

bool IsDosName(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (char c : base + ext)
        if (!IsDosNameChar(static_cast<unsigned char>(c))) return false;
    return true;
}

bool HasWildcard(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

bool DosMatch(const std::string& pattern, const std::string& name) {
    if (UpperName(pattern) == UpperName(name)) return true;
    if (pattern == "*.*") return true;
    if (!IsDosName(name)) return false;
    std::string p = Spread(pattern);
    std::string n = Spread(name);
    for (size_t i = 0; i < 11; i++)
        if (p[i] != '?' && p[i] != n[i]) return false;
    return true;
}

uint32_t PackDosTime(time_t hostTime) {
    struct tm tm;
    localtime_r(&hostTime, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) return (1u << 21) | (1u << 16); // 1980-01-01 00:00:00
    if (year > 2107) year = 2107;
    uint32_t date =
        static_cast<uint32_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    uint32_t time = static_cast<uint32_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return (date << 16) | time;
}

time_t UnpackDosTime(uint32_t stamp) {
    struct tm tm;
    std::memset(&tm, 0, sizeof tm);
    uint32_t date = stamp >> 16;
    uint32_t time = stamp & 0xFFFF;
    tm.tm_year = static_cast<int>((date >> 9) + 80);
    tm.tm_mon = static_cast<int>(((date >> 5) & 15) - 1);
    tm.tm_mday = static_cast<int>(date & 31);
    tm.tm_hour = static_cast<int>(time >> 11);
    tm.tm_min = static_cast<int>((time >> 5) & 63);
    tm.tm_sec = static_cast<int>((time & 31) * 2);
    tm.tm_isdst = -1;
    return mktime(&tm);
}

namespace {

// The names in a directory, sorted; empty when it cannot be read.
std::vector<std::string> ListDirectory(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (struct dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string FindEntry(const std::string& dir, const std::string& name) {
    if (name.empty() || name == "." || name == "..") return "";
    if (Exists(JoinPath(dir, name))) return name;
    std::string wanted = UpperName(name);
    for (const std::string& entry : ListDirectory(dir))
        if (UpperName(entry) == wanted) return entry;
    return "";
}

std::string ResolvePath(const std::string& path) {
    if (path.empty() || Exists(path)) return path;
    std::string out = path[0] == '/' ? "/" : "";
    size_t pos = path[0] == '/' ? 1 : 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::string dir = out.empty() ? "." : out;
        std::string found = (part == "." || part == "..") ? part : FindEntry(dir, part);
        if (found.empty()) found = part;
        out = out.empty() ? found : JoinPath(out, found);
    }
    return out;
}

std::vector<std::string> MatchEntries(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> found;
    for (const std::string& entry : ListDirectory(dir)) {
        if (!IsDosName(entry) || entry[0] == '-' || entry.find('%') != std::string::npos) continue;
        struct stat st;
        if (stat(JoinPath(dir, entry).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (DosMatch(pattern, entry)) found.push_back(entry);
    }
    return found;
}

std::string ArchivePath(const std::string& argument, bool& exists) {
    std::string path = ResolvePath(argument);
    std::string dir = DirOf(path);
    std::string base = BaseOf(path);
    if (base.find('.') == std::string::npos) base += ".ZIP";
    std::string found = FindEntry(dir, base);
    exists = !found.empty();
    return JoinPath(dir, exists ? found : LowerName(base));
}
