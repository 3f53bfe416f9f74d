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
