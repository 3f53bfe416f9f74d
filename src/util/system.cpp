// The running-under text and running other programs while the program waits.
#include "util/system.h"

#include <vector>

#include "platform/console.h"
#include "platform/dosfile.h"
#include "platform/process.h"
#include "shell/shell.h"
#include "util/textnum.h"

std::string RunningUnderText;
int LastExitCode = 0;

namespace {

// Leading decimal digits of text from pos on ("" when there are none); pos moves past them.
std::string TakeDigits(const std::string& text, size_t& pos) {
    size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') pos++;
    return text.substr(start, pos - start);
}

// True when the host path names our own command interpreter.
bool IsOwnInterpreter(const std::string& hostPath) {
    size_t slash = hostPath.find_last_of('/');
    std::string base =
        UpperText(slash == std::string::npos ? hostPath : hostPath.substr(slash + 1));
    size_t dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    return base == "TWCMD";
}

// The command line split into words at blanks.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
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

void RunProgram(const std::string& path, const std::string& commandLine) {
    std::string hostPath;
    uint8_t attr = 0;
    bool hostProgram = !path.empty() && DosToHostPath(path, hostPath) == DosOk &&
                       DosGetAttributes(path, attr) == DosOk && (attr & AttrDirectory) == 0 &&
                       !IsOwnInterpreter(hostPath);
    // The terminal belongs to the child (or our in-process interpreter) while it runs.
    SuspendConsole();
    if (hostProgram) {
        std::vector<std::string> argv = SplitWords(commandLine);
        argv.insert(argv.begin(), hostPath);
        LastExitCode = RunHostProgram(argv);
    } else {
        LastExitCode = ShellRunTail(commandLine);
    }
    ResumeConsole();
}
