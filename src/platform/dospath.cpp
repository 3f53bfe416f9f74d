// DOS paths over the host file system: drives C: and Z:, the current directory, resolution.
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"

namespace {

std::string GameDir;    // host path of drive C:, no final '/' (except for "/")
std::string WorkingDir; // the host working directory as last read ("" = read it again)

// A path component the user may type: no blanks, no forbidden characters, not only dots.
bool IsValidComponent(const std::string& part) {
    if (part.empty()) return false;
    bool onlyDots = true;
    for (char c : part) {
        if (IsForbiddenDosChar(static_cast<unsigned char>(c))) return false;
        if (c != '.') onlyDots = false;
    }
    return !onlyDots;
}

std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The host directory of drive C:, the working directory at first use unless set.
const std::string& GameDirRef() {
    if (GameDir.empty()) {
        char buf[PATH_MAX];
        GameDir = getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
    }
    return GameDir;
}

// The working directory, read once and kept until DosChangeDir or DosForgetListings.
const std::string& HostWorkingDir() {
    if (!WorkingDir.empty()) return WorkingDir;
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return GameDirRef();
    WorkingDir = buf;
    return WorkingDir;
}

// Components of hostPath below dir, when hostPath lies in dir (both absolute, normalised).
bool HostPathBelow(const std::string& hostPath, const std::string& dir,
                   std::vector<std::string>& rest) {
    if (dir == "/") {
        rest = SplitOn(hostPath, '/');
        return true;
    }
    if (hostPath.compare(0, dir.size(), dir) != 0) return false;
    if (hostPath.size() > dir.size() && hostPath[dir.size()] != '/') return false;
    rest = SplitOn(hostPath.substr(dir.size()), '/');
    return true;
}

// Lexically normalised absolute host path.
std::string NormaliseHostPath(const std::string& path) {
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') absolute = HostWorkingDir() + "/" + absolute;
    std::vector<std::string> parts;
    for (const std::string& part : SplitOn(absolute, '/')) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

// The current directory as a drive and host components below that drive's root (worked out
// again only when the working or the game directory changed).
void CurrentPlace(char& drive, std::vector<std::string>& parts) {
    static std::string placeOfCwd, placeOfGame;
    static char placeDrive = 0;
    static std::vector<std::string> placeParts;
    const std::string& cwd = HostWorkingDir();
    const std::string& game = GameDirRef();
    if (placeDrive == 0 || placeOfCwd != cwd || placeOfGame != game) {
        placeOfCwd = cwd;
        placeOfGame = game;
        placeDrive = 'C';
        if (!HostPathBelow(cwd, game, placeParts)) {
            placeDrive = 'Z';
            placeParts = SplitOn(cwd, '/');
        }
    }
    drive = placeDrive;
    parts = placeParts;
}

const std::string& DriveRoot(char drive) {
    static const std::string hostRoot = "/";
    return drive == 'C' ? GameDirRef() : hostRoot;
}

std::string JoinHost(const std::string& root, const std::vector<std::string>& parts) {
    std::string out = root == "/" ? std::string() : root;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

bool IsDirectory(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Splits a DOS name into drive (0 when none), absolute flag and the text after them.
int SplitDrive(const std::string& name, char& drive, bool& absolute, std::string& rest) {
    std::string text = name;
    for (char& c : text)
        if (c == '/') c = '\\';
    drive = 0;
    // Only a letter before the colon is a drive; "1:" or "\:" are just invalid names.
    bool letter = !text.empty() && AsciiUpper(text[0]) >= 'A' && AsciiUpper(text[0]) <= 'Z';
    if (text.size() >= 2 && text[1] == ':' && letter) {
        drive = AsciiUpper(text[0]);
        text = text.substr(2);
        if (drive != 'C' && drive != 'Z') return DosInvalidDrive;
    }
    absolute = !text.empty() && text[0] == '\\';
    rest = text;
    return DosOk;
}

// True when the name before the first dot is one of the devices (any letter case).
bool IsDeviceComponent(std::string_view part) {
    // Every device name has three or four characters.
    if (part.size() < 3 || (part.size() > 4 && part[3] != '.' && part[4] != '.')) return false;
    std::string_view base = part.substr(0, part.find('.'));
    for (std::string_view device : {"NUL", "PRN", "LPT1", "LPT2", "LPT3"}) {
        if (base.size() != device.size()) continue;
        size_t i = 0;
        while (i < base.size() && AsciiUpper(base[i]) == device[i]) i++;
        if (i == base.size()) return true;
    }
    return false;
}

} // namespace

void DosForgetWorkingDir() {
    WorkingDir.clear();
}

void SetGameDirectory(const std::string& hostDir) {
    WorkingDir.clear();
    char buf[PATH_MAX];
    if (realpath(hostDir.c_str(), buf)) {
        GameDir = buf;
    } else {
        GameDir = NormaliseHostPath(hostDir);
    }
}

std::string GameDirectory() {
    return GameDirRef();
}

std::string DosCurrentDir() {
    return HostToDosPath(HostWorkingDir());
}

int DosChangeDir(const std::string& name) {
    std::string host;
    int err = DosToHostPath(name, host);
    if (err == DosFileNotFound) return DosPathNotFound;
    if (err) return err;
    if (!IsDirectory(host)) return DosPathNotFound;
    WorkingDir.clear();
    if (chdir(host.c_str()) != 0) return errno == EACCES ? DosAccessDenied : DosPathNotFound;
    return DosOk;
}

std::string CanonicalDosPath(const std::string& name) {
    char drive;
    bool absolute;
    std::string rest;
    SplitDrive(name, drive, absolute, rest);
    std::vector<std::string> parts;
    for (const std::string& part : SplitOn(AsciiUpper(rest), '\\')) {
        if (part == ".") continue;
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..") {
                parts.pop_back();
                continue;
            }
            if (absolute) continue; // nothing above the root
        }
        parts.push_back(part);
    }
    std::string out;
    if (drive) out = std::string(1, drive) + ":";
    if (absolute) out += "\\";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += "\\";
        out += parts[i];
    }
    if (out.empty()) out = ".";
    // A relative name whose folded form begins like a drive ("A\..\Z:X" gives "Z:X") stays
    // relative: it names a file below the current directory, never another drive.
    if (!drive && !absolute && out.size() >= 2 && out[1] == ':') out = ".\\" + out;
    return out;
}

int DosToHostPath(const std::string& name, std::string& hostPath, bool forCreate) {
    char drive;
    bool absolute;
    std::string rest;
    int err = SplitDrive(name, drive, absolute, rest);
    if (err) return err;
    std::vector<std::string> parts = SplitOn(rest, '\\');
    if (parts.empty() && !absolute && drive == 0) return DosFileNotFound;

    char here;
    std::vector<std::string> host;
    CurrentPlace(here, host);
    if (drive == 0) drive = here;
    if (absolute || drive != here) host.clear();
    const std::string& root = DriveRoot(drive);
    std::string dir = JoinHost(root, host); // the host path of host, kept as it grows

    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        bool last = i + 1 == parts.size();
        // DOS reads "README." as "README".
        if (part.size() > 1 && part.back() == '.' &&
            part.find_first_not_of('.') != std::string::npos)
            part.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            if (host.empty()) return DosPathNotFound;
            host.pop_back();
            dir = JoinHost(root, host);
            continue;
        }
        if (!IsValidComponent(part)) return last ? DosFileNotFound : DosPathNotFound;
        if (last && IsDeviceComponent(part)) {
            if (AsciiUpper(part.substr(0, part.find('.'))) != "NUL") return DosAccessDenied;
            hostPath = "/dev/null";
            return DosOk;
        }
        std::string found;
        bool isDir = false;
        ListedEntry entry = LookUpListed(dir, part, found, isDir);
        if (entry == ListedEntry::Unreadable) return DosAccessDenied;
        if (entry == ListedEntry::Missing) {
            if (!last) return DosPathNotFound;
            if (!forCreate) return DosFileNotFound;
            found = AsciiLower(part);
        } else if (!last && !isDir) {
            return DosPathNotFound;
        }
        if (dir != "/") dir += '/';
        dir += found;
        host.push_back(std::move(found));
    }
    hostPath = std::move(dir);
    return DosOk;
}

std::string HostToDosPath(const std::string& hostPath) {
    std::string path = NormaliseHostPath(hostPath);
    std::vector<std::string> parts;
    std::string out = "C:\\";
    if (!HostPathBelow(path, GameDirectory(), parts)) {
        out = "Z:\\";
        parts = SplitOn(path, '/');
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += "\\";
        out += AsciiUpper(parts[i]);
    }
    return out;
}

bool IsVisibleHostName(std::string_view hostName) {
    // No 8.3 name is longer than twelve characters.
    if (hostName.empty() || hostName.size() > 12 || hostName[0] == '-') return false;
    if (hostName.find('%') != std::string_view::npos) return false;
    // A file named like a device could be listed but never opened: DOS opens the device.
    if (IsDeviceComponent(hostName)) return false;
    // Letter case changes no character's validity.
    return IsDosFileName(hostName);
}

char DosDriveOf(const std::string& name) {
    char drive;
    bool absolute;
    std::string rest;
    SplitDrive(name, drive, absolute, rest);
    if (drive) return drive;
    std::vector<std::string> parts;
    CurrentPlace(drive, parts);
    return drive;
}

bool IsDosDevice(const std::string& name) {
    std::string_view text = name;
    // "LPT1:" names the device as "LPT1" does.
    if (!text.empty() && text.back() == ':') text.remove_suffix(1);
    size_t cut = text.find_last_of("\\/:");
    std::string_view last = cut == std::string_view::npos ? text : text.substr(cut + 1);
    return !last.empty() && IsDeviceComponent(last);
}
