// Host-side helpers of the tests: shell quoting, host commands, scoped variables, local times.
#include "support/hosthelpers.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Wraps the host facilities the tests need: quoting and running shell commands, changing
// environment variables for a scope, building local times, and making special files.
// MakeSpecialFile and IsSpecialFile share DeviceMinor, so the device that is made and the one
// checked for cannot drift apart.
std::string ShellQuote(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote closes the string, adds an
        // escaped quote and reopens it: a'b becomes 'a'\''b'.
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Only standard output is captured, and the exit status is dropped, so a failed start looks like a
// command that printed nothing.
std::string RunCaptured(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The name goes into the command unquoted and must be a plain word.
bool HaveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : Name(name) {
    const char* old = std::getenv(name);
    Had = old != nullptr;
    // The value is copied because a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    if (Had) Old = old;
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
    // Had tells a variable that was empty from one that was unset, so each comes back as it was.
    if (Had) {
        setenv(Name.c_str(), Old.c_str(), 1);
    } else {
        unsetenv(Name.c_str());
    }
}

std::time_t LocalHostTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

namespace {

// The minor number of the memory device: 3 is /dev/null, 7 is /dev/full.
unsigned DeviceMinor(SpecialFileKind kind) {
    return kind == NullDevice ? 3 : 7;
}

} // namespace

bool MakeSpecialFile(const std::string& hostPath, SpecialFileKind kind) {
    switch (kind) {
    case FifoFile: return mkfifo(hostPath.c_str(), 0666) == 0;
    case SocketFile: {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // An equal length is refused too, because the terminating zero copied below needs a byte.
        if (hostPath.size() >= sizeof addr.sun_path) return false;
        std::memcpy(addr.sun_path, hostPath.c_str(), hostPath.size() + 1);
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0) return false;
        bool bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd); // the socket file stays
        return bound;
    }
    case NullDevice:
    case FullDevice:
        // mknod usually needs privileges, so a symbolic link to the system's device takes its
        // place when it fails.
        if (mknod(hostPath.c_str(), S_IFCHR | 0666, makedev(1, DeviceMinor(kind))) == 0)
            return true;
        return symlink(kind == NullDevice ? "/dev/null" : "/dev/full", hostPath.c_str()) == 0;
    }
    return false;
}

bool IsSpecialFile(const std::string& hostPath, SpecialFileKind kind) {
    struct stat st;
    // stat follows links, so a linked device passes as well as a real node.
    if (stat(hostPath.c_str(), &st) != 0) return false;
    switch (kind) {
    case FifoFile: return S_ISFIFO(st.st_mode);
    case SocketFile: return S_ISSOCK(st.st_mode);
    case NullDevice:
    case FullDevice:
        return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 &&
               minor(st.st_rdev) == DeviceMinor(kind);
    }
    return false;
}
