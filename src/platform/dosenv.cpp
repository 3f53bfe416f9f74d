// DOS environment variables over the host environment.
#include <stdlib.h>

#include "platform/asciicase.h"
#include "platform/dosenv.h"

std::string DosGetEnv(const std::string& name) {
    // An environment name cannot hold "=", so such a name reads as unset and DosSetEnv ignores it.
    if (name.empty() || name.find('=') != std::string::npos) return "";
    const char* value = getenv(name.c_str());
    if (!value) value = getenv(AsciiUpper(name).c_str());
    return value ? value : "";
}

void DosSetEnv(const std::string& name, const std::string& value) {
    if (name.empty() || name.find('=') != std::string::npos) return;
    // DosGetEnv returns "" for unset and empty variables alike, so callers cannot tell removal
    // from an empty value.
    if (value.empty()) {
        unsetenv(AsciiUpper(name).c_str());
    } else {
        setenv(AsciiUpper(name).c_str(), value.c_str(), 1);
    }
}
