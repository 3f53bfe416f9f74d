// TRUENAME: the full DOS name of a file, or with /H its path on the host.
#include "shell/namecommands.h"

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dospath.h"
#include "shell/messages.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"

namespace {

// A name or extension with "*" written out as "?" up to width.
std::string ExpandStar(const std::string& part, size_t width) {
    size_t star = part.find('*');
    if (star == std::string::npos) return part;
    std::string out = part.substr(0, star);
    while (out.size() < width) out += '?';
    return out;
}

// The last component with its wildcards written out, as DOS shows a search pattern.
std::string WrittenOutPattern(const std::string& last) {
    size_t dot = last.find('.');
    std::string base = ExpandStar(last.substr(0, dot), 8);
    if (dot == std::string::npos) return base;
    return base + "." + ExpandStar(last.substr(dot + 1), 3);
}

} // namespace

int FullDosName(const std::string& name, std::string& full) {
    std::string text = name;
    for (char& c : text)
        if (c == '/') c = '\\';
    char drive = DosDriveOf(text);
    if (drive != 'C' && drive != 'Z') return DosInvalidDrive;
    bool hasDrive = text.size() >= 2 && text[1] == ':';
    std::string rest = hasDrive ? text.substr(2) : text;
    std::string here = DosCurrentDir();
    std::string joined;
    if (!rest.empty() && rest[0] == '\\')
        joined = std::string(1, drive) + ":" + rest;
    else if (here[0] == drive)
        joined = here + (here.back() == '\\' ? "" : "\\") + rest;
    else
        joined = std::string(1, drive) + ":\\" + rest; // the other drive stands at its root
    std::string canonical = CanonicalDosPath(joined);
    std::string dir = DosDirectoryPart(canonical);
    std::string last = canonical.substr(dir.size());
    // Every directory on the way must exist.
    if (dir.size() > 3) {
        std::string host;
        int err = DosToHostPath(dir.substr(0, dir.size() - 1), host);
        if (err == DosFileNotFound) err = DosPathNotFound;
        if (err) return err;
        uint8_t attr = 0;
        if (DosGetAttributes(dir.substr(0, dir.size() - 1), attr) != DosOk ||
            (attr & AttrDirectory) == 0)
            return DosPathNotFound;
    }
    if (IsDosDevice(last)) {
        // DOS writes a device below the drive with a forward slash.
        full = std::string(1, drive) + ":/" + last.substr(0, last.find('.'));
        return DosOk;
    }
    full = dir + (HasWildcard(last) ? WrittenOutPattern(last) : last);
    return DosOk;
}

void DoTruename(const std::string& args) {
    size_t pos = 0;
    std::string word = NextWord(args, pos);
    bool host = AsciiUpper(word) == "/H";
    if (host) word = NextWord(args, pos);
    if (!word.empty() && word[0] == '/') {
        ShellErrorWith(MsgInvalidSwitch, word);
        return;
    }
    std::string full;
    int err = word.empty() ? (full = DosCurrentDir(), DosOk) : FullDosName(word, full);
    std::string hostPath;
    if (err == DosOk && host) {
        err = DosToHostPath(full, hostPath, true);
        if (err == DosFileNotFound) err = HasWildcard(full) ? DosFileNotFound : DosPathNotFound;
    }
    if (err != DosOk) {
        ShellError(err == DosInvalidDrive   ? MsgInvalidDrive
                   : err == DosFileNotFound ? MsgFileNotFound
                   : err == DosAccessDenied ? MsgAccessDenied
                                            : MsgPathNotFound);
        if (host) CurrentShell().ErrorLevel = 1;
        return;
    }
    if (host) {
        CurrentShell().ErrorLevel = 0;
        ShellWriteLine(hostPath);
        return;
    }
    ShellWriteLine(full);
}
