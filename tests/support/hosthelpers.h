// Host-side helpers of the tests: shell quoting, host commands, environment variables set for
// one scope and local calendar times.
#pragma once

#include <ctime>
#include <string>

// Quotes a text for /bin/sh.
std::string ShellQuote(const std::string& text);
// Runs a host command line through /bin/sh and returns its standard output.
std::string RunCaptured(const std::string& command);
// True when a host program is found on PATH.
bool HaveProgram(const std::string& name);

// Sets (or with nullptr removes) an environment variable for one scope; the old value, or its
// absence, comes back when the scope ends.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    std::string Name, Old;
    bool Had = false;
};

// The host time of a local calendar time.
std::time_t LocalHostTime(int year, int month, int day, int hour, int minute, int second);

// Kinds of host file that are not regular files, as a writer or reader may meet them.
enum SpecialFileKind { FifoFile, SocketFile, NullDevice, FullDevice };
// Makes a host file of that kind at hostPath. A device is made with mknod where this user may
// (a device of its own, so nothing of the host's /dev can be harmed), else as a symbolic link
// to /dev/null or /dev/full. False when it could not be made.
bool MakeSpecialFile(const std::string& hostPath, SpecialFileKind kind);
// True when hostPath (or, for a link, the file it names) is of that kind.
bool IsSpecialFile(const std::string& hostPath, SpecialFileKind kind);
