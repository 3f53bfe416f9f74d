// Host-side helpers of the tests: shell quoting, host commands, scoped variables, local times.
#include "support/hosthelpers.h"

#include <cstdio>
#include <cstdlib>

// Lets tests run host commands and control what those commands see. ShellQuote makes a text one
// shell word, to be built into lines for RunCaptured or std::system. ScopedEnv changes the process
// environment, which commands started during its lifetime inherit.
std::string ShellQuote(const std::string& text) {
    std::string q = "'";
    for (char c : text) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and reopens them: it's becomes 'it'\''s'.
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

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

bool HaveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : Name(name) {
    const char* old = std::getenv(name);
    // Tells a variable set to an empty text from one that was not set.
    Had = old != nullptr;
    if (Had) Old = old;
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

ScopedEnv::~ScopedEnv() {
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
    // A negative value lets mktime work out whether daylight saving applies.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
