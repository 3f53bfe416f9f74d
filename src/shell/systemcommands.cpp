// VER, VOL, PATH, PROMPT, CHCP, BREAK, VERIFY, CTTY and LH: the system commands a batch may
// use, as far as they mean something on this host.
#include "shell/systemcommands.h"

#include <stdlib.h>

#include <vector>

#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"

const char* const VolumeSerial = "1994-0626";

std::string VolumeLabel(char drive) {
    return drive == 'Z' ? "HOST" : "TARNWICK";
}

std::string VolumeLines(char drive) {
    return std::string(" Volume in drive ") + drive + " is " + VolumeLabel(drive) +
           "\n Volume Serial Number is " + VolumeSerial + "\n";
}

namespace {

// The text after a command word such as PATH or PROMPT, which may follow it after "=".
std::string ValueText(const std::string& args) {
    std::string text = TrimBlanks(args);
    if (!text.empty() && text[0] == '=') text = TrimBlanks(text.substr(1));
    return text;
}

// ON or OFF for BREAK and VERIFY; shows the state when none is given.
void OnOffCommand(const std::string& name, const std::string& args, bool& state) {
    std::string word = AsciiUpper(TrimBlanks(args));
    if (word.empty()) {
        ShellWriteLine(name + " is " + (state ? "on" : "off"));
    } else if (word == "ON" || word == "OFF") {
        state = word == "ON";
    } else {
        ShellError(MsgMustSpecifyOnOff);
    }
}

// One element of a PATH list as a host directory: DOS paths are translated, host paths (and
// names of no existing DOS directory) are kept as written.
std::string HostPathElement(const std::string& element) {
    bool dosForm =
        element.find('\\') != std::string::npos || (element.size() >= 2 && element[1] == ':');
    std::string host;
    if (dosForm && DosToHostPath(element, host) == DosOk) return host;
    return element;
}

} // namespace

void DoVer(const std::string&) {
    ShellWriteLine("");
    ShellWriteLine(MessageText(MsgVersion));
    ShellWriteLine("");
}

void DoVol(const std::string& args) {
    std::string word = TrimBlanks(args);
    char drive = DosCurrentDir()[0];
    if (!word.empty()) {
        bool driveOnly = word.size() == 2 && word[1] == ':';
        drive = driveOnly ? AsciiUpper(word[0]) : '\0';
        if (drive != 'C' && drive != 'Z') {
            ShellError(MsgInvalidDrive);
            return;
        }
    }
    ShellWriteLine("");
    ShellWrite(VolumeLines(drive));
}

void DoPath(const std::string& args) {
    std::string text = ValueText(args);
    if (text.empty()) {
        const char* path = getenv("PATH");
        if (path && *path)
            ShellWriteLine(std::string("PATH=") + path);
        else
            ShellWriteLine(MessageText(MsgNoPath));
        return;
    }
    std::string joined;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string element = TrimBlanks(text.substr(start, end - start));
        if (!element.empty()) joined += (joined.empty() ? "" : ":") + HostPathElement(element);
        start = end + 1;
    }
    if (joined.empty())
        unsetenv("PATH");
    else
        setenv("PATH", joined.c_str(), 1);
}

void DoPrompt(const std::string& args) {
    std::string text = ValueText(args);
    if (text.empty())
        unsetenv("PROMPT");
    else
        setenv("PROMPT", text.c_str(), 1);
}

void DoChcp(const std::string& args) {
    std::string word = TrimBlanks(args);
    if (word.empty())
        ShellWriteLine(std::string(MessageText(MsgActiveCodePage)) + "437");
    else if (word != "437")
        ShellError(MsgInvalidCodePage);
}

void DoBreak(const std::string& args) {
    OnOffCommand("BREAK", args, CurrentShell().Break);
}

void DoVerify(const std::string& args) {
    OnOffCommand("VERIFY", args, CurrentShell().Verify);
}

void DoCtty(const std::string& args) {
    if (TrimBlanks(args).empty())
        ShellError(MsgRequiredParameterMissing);
    else
        ShellError(MsgCannotCtty);
}

void DoLoadHigh(const std::string& args) {
    size_t pos = 0, before = 0;
    for (std::string word = NextWord(args, pos); !word.empty(); word = NextWord(args, pos)) {
        std::string upper = AsciiUpper(word);
        if (upper != "/S" && upper.compare(0, 3, "/L:") != 0) break;
        before = pos;
    }
    std::string command = args.substr(before);
    if (TrimBlanks(command).empty()) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    RunCommand(command, false);
}
