// The running-under text of the host system.
#include "util/system.h"

#include "platform/process.h"

namespace {

// The text DetectSystem sets.
std::string RunningUnderText;

// Leading decimal digits of text from pos on ("" when there are none); pos moves past them.
std::string TakeDigits(const std::string& text, size_t& pos) {
    size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') pos++;
    return text.substr(start, pos - start);
}

} // namespace

std::string HostSystemText(const std::string& name, const std::string& release) {
    // The major and minor numbers of the release, as the host gives them.
    size_t pos = 0;
    std::string major = TakeDigits(release, pos);
    std::string minor;
    if (pos < release.size() && release[pos] == '.') {
        pos++;
        minor = TakeDigits(release, pos);
    }
    std::string text = name;
    if (!major.empty()) {
        text += " v" + major;
        if (!minor.empty()) text += "." + minor;
    }
    return text;
}

void DetectSystem() {
    std::string name, release;
    HostSystemName(name, release);
    RunningUnderText = HostSystemText(name, release);
}

const std::string& RunningUnder() {
    return RunningUnderText;
}
