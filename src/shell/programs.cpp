// External commands: program lookup, batch files, host programs and their arguments.
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/hostfile.h"
#include "platform/process.h"
#include "shell/dosbox.h"
#include "shell/programs.h"
#include "shell/shell.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"

namespace {

enum ProgramKind { ProgramMissing, ProgramBatch, ProgramHost, ProgramDos };

// What a command word names: a batch file to interpret, or a host command to run.
struct FoundProgram {
    ProgramKind Kind = ProgramMissing;
    std::string HostPath;             // the batch file or program found
    std::vector<std::string> Command; // host argv before the arguments
};

bool IsRegularFile(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The host entry of dir that matches name case-insensitively: the exact name first, else
// the byte-wise smallest match ("" when none). The exact and upper-case spellings are tried
// first; the directory is read at most once (its listing is kept while it does not change).
std::string FindInHostDir(const std::string& dir, const std::string& name) {
    std::string hostName;
    bool isDir = false;
    if (LookUpListed(dir, name, hostName, isDir) != ListedEntry::Found || isDir) return "";
    return dir + "/" + hostName;
}

// The extension of a name (from its last dot, upper-cased; "" when none).
std::string ExtensionOf(const std::string& base) {
    size_t dot = base.rfind('.');
    return dot == std::string::npos ? std::string() : AsciiUpper(base.substr(dot));
}

// Accepts a file found for a candidate name: batch files are interpreted, anything else
// must be a host executable.
bool AcceptFile(const std::string& hostPath, FoundProgram& found) {
    if (hostPath.empty() || !IsRegularFile(hostPath)) return false;
    if (ExtensionOf(HostBaseName(hostPath)) == ".BAT") {
        found.Kind = ProgramBatch;
        found.HostPath = hostPath;
        return true;
    }
    if (IsDosExecutable(hostPath)) { // a genuine DOS program: DOSBox runs it
        found.Kind = ProgramDos;
        found.HostPath = hostPath;
        return true;
    }
    if (!IsExecutableFile(hostPath)) return false;
    found.Kind = ProgramHost;
    found.HostPath = hostPath;
    found.Command = {hostPath};
    return true;
}

// The user's editor: $VISUAL, $EDITOR (a command with its own words), then the usual ones.
bool FindEditor(FoundProgram& found) {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = getenv(variable);
        std::vector<std::string> words = SplitHostArguments(value ? value : "");
        if (words.empty()) continue;
        std::string program = words[0];
        if (program.find('/') == std::string::npos) program = FindHostExecutable(program);
        if (program.empty() || !IsExecutableFile(program)) continue;
        words[0] = program;
        found.Kind = ProgramHost;
        found.HostPath = program;
        found.Command = words;
        return true;
    }
    for (const char* name : {"sensible-editor", "nano", "vi"}) {
        std::string program = FindHostExecutable(name);
        if (!program.empty()) {
            found.Kind = ProgramHost;
            found.HostPath = program;
            found.Command = {program};
            return true;
        }
    }
    return false;
}

// Looks a command word up: its own directory or the current one, PATH and beside our own
// executables; then the stand-ins; then its lower-case base name as a host program.
FoundProgram FindProgram(const std::string& word) {
    FoundProgram found;
    size_t cut = word.find_last_of("\\/:");
    std::string base = cut == std::string::npos ? word : word.substr(cut + 1);
    if (base.empty()) return found;
    std::vector<std::string> candidates;
    if (base.find('.') == std::string::npos)
        for (const char* ext : {".COM", ".EXE", ".BAT"}) candidates.push_back(word + ext);
    candidates.push_back(word);

    // 1. The word's own directory, or the current one (DOS paths).
    for (const std::string& candidate : candidates) {
        std::string host;
        if (DosToHostPath(candidate, host) == DosOk && AcceptFile(host, found)) return found;
    }
    if (cut == std::string::npos) {
        std::vector<std::string> dirs = HostPathDirectories();
        for (const std::string& dir : {OwnExecutableDir(), OwnDataDir()})
            if (!dir.empty()) dirs.push_back(dir);
        for (const std::string& dir : dirs)
            for (const std::string& candidate : candidates)
                if (AcceptFile(FindInHostDir(dir, candidate), found)) return found;
    }

    // The stand-ins for the default tool names come before host programs of the same base
    // name: a host "edit" (mailcap's) is not a text editor, and the archive tools are ours.
    std::string name = AsciiUpper(base);
    std::string own = OwnExecutableDir();
    if (name == "PKZIP" || name == "PKZIP.EXE") {
        if (AcceptFile(own + "/twzip", found)) return found;
    } else if (name == "PKUNZIP" || name == "PKUNZIP.EXE") {
        if (AcceptFile(own + "/twunzip", found)) return found;
    } else if (name == "EDIT" || name == "EDIT.COM") {
        if (FindEditor(found)) return found;
    }
    // Then the base name without extension, lower-cased, as a host program.
    std::string stem = AsciiLower(base.substr(0, base.find('.')));
    if (!stem.empty()) {
        std::string program = FindHostExecutable(stem);
        std::string own = OwnExecutableDir();
        if (program.empty() && !own.empty() && IsExecutableFile(own + "/" + stem))
            program = own + "/" + stem;
        if (!program.empty() && AcceptFile(program, found)) return found;
    }

    return FoundProgram();
}

// The host command for a script that begins with "#!": its interpreter, the interpreter's
// one optional argument, then the script. Empty when there is no "#!" line.
std::vector<std::string> ScriptCommand(const std::string& hostPath) {
    std::vector<std::string> command;
    FILE* f = OpenRegularStream(hostPath);
    if (!f) return command;
    char buffer[256];
    std::string first;
    if (std::fgets(buffer, sizeof buffer, f)) first = buffer;
    std::fclose(f);
    if (first.compare(0, 2, "#!") != 0) return command;
    while (!first.empty() && (first.back() == '\n' || first.back() == '\r')) first.pop_back();
    std::string rest = TrimBlanks(first.substr(2));
    size_t pos = 0;
    std::string interpreter = NextWord(rest, pos);
    if (interpreter.empty()) return command;
    command.push_back(interpreter);
    std::string argument = TrimBlanks(rest.substr(pos));
    if (!argument.empty()) command.push_back(argument);
    command.push_back(hostPath);
    return command;
}

bool StartsWithHashBang(const std::string& hostPath) {
    FILE* f = OpenRegularStream(hostPath);
    if (!f) return false;
    char head[2] = {0, 0};
    size_t got = std::fread(head, 1, 2, f);
    std::fclose(f);
    return got == 2 && head[0] == '#' && head[1] == '!';
}

bool HasDrive(const std::string& text) {
    return text.size() >= 2 && text[1] == ':' &&
           ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// A conservative test for a DOS path argument: it has a backslash or a drive, or it names
// an existing file or directory here. Options ("-X", "/X") never are.
bool IsDosPathArgument(const std::string& arg) {
    if (arg.empty() || arg[0] == '-' || arg[0] == '/') return false;
    if (arg.find('\\') != std::string::npos || HasDrive(arg)) return true;
    if (IsDosDevice(arg)) return false;
    uint8_t attr = 0;
    return DosGetAttributes(arg, attr) == DosOk;
}

std::string HostWorkingDir() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string JoinLower(const std::vector<std::string>& parts, size_t from) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) out += "/" + AsciiLower(parts[i]);
    return out;
}

// The host path of a DOS path whose directories do not all exist: the longest existing
// part resolved, the rest in lower case (as new files are named).
std::string PartialHostPath(const std::string& dosPath) {
    std::string text = dosPath;
    for (char& c : text)
        if (c == '/') c = '\\';
    std::string head;
    if (HasDrive(text)) head = text.substr(0, 2);
    size_t pos = head.size();
    if (pos < text.size() && text[pos] == '\\') head += '\\';
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = head.size(); i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += text[i];
        }
    }
    for (size_t k = parts.size(); k > 0; --k) {
        std::string prefix = head;
        for (size_t i = 0; i < k; ++i) prefix += (i ? "\\" : "") + parts[i];
        std::string host;
        if (DosToHostPath(prefix, host) == DosOk)
            return (host == "/" ? std::string() : host) + JoinLower(parts, k);
    }
    std::string root;
    if (head.empty()) {
        root = HostWorkingDir();
    } else if (DosToHostPath(head.size() == 2 ? head + "\\" : head, root) != DosOk) {
        std::string plain = dosPath;
        for (char& c : plain)
            if (c == '\\') c = '/';
        return plain;
    }
    return (root == "/" ? std::string() : root) + JoinLower(parts, 0);
}

} // namespace

std::string HostPathArgument(const std::string& dosPath) {
    std::string host;
    if (DosToHostPath(dosPath, host, true) != DosOk) host = PartialHostPath(dosPath);
    bool relative =
        !HasDrive(dosPath) && !dosPath.empty() && dosPath[0] != '\\' && dosPath[0] != '/';
    if (relative) {
        std::string cwd = HostWorkingDir();
        if (host == cwd) return ".";
        std::string prefix = cwd == "/" ? cwd : cwd + "/";
        if (!cwd.empty() && host.compare(0, prefix.size(), prefix) == 0)
            return host.substr(prefix.size());
    }
    return host;
}

std::string TranslateArgument(const std::string& arg) {
    if (arg.size() > 1 && arg[0] == '@' && IsDosPathArgument(arg.substr(1)))
        return "@" + HostPathArgument(arg.substr(1));
    if (IsDosPathArgument(arg)) return HostPathArgument(arg);
    return arg;
}

int RunHostWithRedirection(const std::vector<std::string>& argv) {
    return RunHostProgram(argv, CurrentShell().InHost, CurrentShell().OutHost,
                          !CurrentShell().OutHost.empty());
}

bool RunExternalCommand(const std::string& word, const std::string& argText, bool call) {
    FoundProgram found = FindProgram(word);
    if (found.Kind == ProgramMissing) return false;
    if (found.Kind == ProgramDos) {
        RunDosProgram(found.HostPath, argText);
        return true;
    }
    std::vector<std::string> argv;
    if (found.Kind == ProgramBatch) {
        if (!StartsWithHashBang(found.HostPath)) {
            std::vector<std::string> args = SplitBatchArguments(argText);
            args.insert(args.begin(), word);
            StartBatch(found.HostPath, args, call);
            return true;
        }
        argv = ScriptCommand(found.HostPath);
    } else {
        argv = found.Command;
    }
    for (const std::string& arg : SplitHostArguments(argText))
        argv.push_back(TranslateArgument(arg));
    int status = argv.empty() ? -1 : RunHostWithRedirection(argv);
    if (status < 0) {
        ShellCommandNotFound();
        return true;
    }
    CurrentShell().ErrorLevel = status;
    return true;
}
