// DOS environment variables over the host environment.
#include <stdlib.h>

#include "platform/dosfile.h"

namespace {
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}
} // namespace

std::string DosGetEnv(const std::string& name) {
    if (name.empty() || name.find('=') != std::string::npos) return "";
    const char* value = getenv(name.c_str());
    if (!value) value = getenv(Upper(name).c_str());
    return value ? value : "";
}

void DosSetEnv(const std::string& name, const std::string& value) {
    if (name.empty() || name.find('=') != std::string::npos) return;
    if (value.empty()) {
        unsetenv(Upper(name).c_str());
    } else {
        setenv(Upper(name).c_str(), value.c_str(), 1);
    }
}
