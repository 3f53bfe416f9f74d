// Genuine DOS programs (MZ executables and .COM files) run in DOSBox: a batch and settings
// of our own, the game directory as C:, redirection inside DOSBox and the status brought back.
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/asciicase.h"
#include "platform/doslistings.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "platform/hostfile.h"
#include "platform/process.h"
#include "shell/dosbox.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"

namespace {

// Drive letters inside DOSBox: our files (batch, captured output, status) and the host root,
// which is our Z: but cannot be DOSBox's, whose Z: is its own.
constexpr char WorkDrive = 'X';
constexpr char RootDrive = 'Y';

// Highest status a DOS program can return (the status byte of INT 21h function 4Ch).
constexpr int MaxDosStatus = 255;

const char* const IpxNotAvailable =
    "DOS IPX games are not available: DOSBox needs the address of an IPX tunnel server, "
    "which Tarnwick does not have.";

void WriteError(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(2, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
}

bool WriteAllTo(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string ReadWhole(const std::string& hostPath) {
    std::string bytes;
    FILE* f = std::fopen(hostPath.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
    std::fclose(f);
    return bytes;
}

bool WriteWhole(const std::string& hostPath, const std::string& bytes) {
    FILE* f = std::fopen(hostPath.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Removes the work directory and the files in it.
void RemoveWorkDir(const std::string& dir) {
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") unlink((dir + "/" + name).c_str());
        }
        closedir(d);
    }
    rmdir(dir.c_str());
}

// A DOS path as DOSBox sees it: C: stays, Z: (the host root) moves to the root drive. Every
// component must be an 8.3 name, since DOSBox shows longer host names only in a mangled
// form. False when the path cannot be reached in DOSBox.
bool DosBoxPath(const std::string& dosPath, std::string& out, bool& usesRoot) {
    out = dosPath;
    bool onRoot =
        dosPath.size() >= 2 && dosPath[1] == ':' && (dosPath[0] == 'Z' || dosPath[0] == 'z');
    size_t start = dosPath.size() >= 2 && dosPath[1] == ':' ? 2 : 0;
    while (start < dosPath.size()) {
        size_t end = dosPath.find('\\', start);
        if (end == std::string::npos) end = dosPath.size();
        std::string part = dosPath.substr(start, end - start);
        if (!part.empty() && part != "." && part != ".." && !IsDosFileName(part)) return false;
        start = end + 1;
    }
    if (onRoot) {
        out[0] = RootDrive;
        usesRoot = true;
    }
    return true;
}

// The program's arguments for the DOS command line: words on Z: moved as above (also after
// "@"), "%" doubled so that the batch passes it on.
bool DosBoxArguments(const std::string& argText, std::string& out, bool& usesRoot) {
    out.clear();
    size_t pos = 0;
    while (pos < argText.size()) {
        size_t end = pos;
        while (end < argText.size() && !IsBlank(argText[end])) end++;
        std::string word = argText.substr(pos, end - pos);
        std::string blanks;
        while (end < argText.size() && IsBlank(argText[end])) blanks += argText[end++];
        size_t at = word.size() > 1 && word[0] == '@' ? 1 : 0;
        std::string path = word.substr(at);
        if (path.size() >= 2 && path[1] == ':' && (path[0] == 'Z' || path[0] == 'z') &&
            path.find('/') == std::string::npos) {
            std::string moved;
            if (!DosBoxPath(path, moved, usesRoot)) return false;
            word = word.substr(0, at) + moved;
        }
        for (char c : word) out += c == '%' ? std::string("%%") : std::string(1, c);
        out += blanks;
        pos = end;
    }
    out = TrimBlanks(out);
    return true;
}

std::string DriveLine(char drive) {
    return std::string(1, drive) + ":";
}

// The batch DOSBox runs: change to the current directory, run the program with the
// redirections, turn its ERRORLEVEL into a number through an IF ERRORLEVEL chain (DOSBox's
// own exit status does not carry it) and write that into STATUS.TXT.
std::string DosBoxBatch(const std::string& program, const std::string& args, const std::string& cwd,
                        bool output, bool input) {
    std::string work = DriveLine(WorkDrive) + "\\";
    std::string b = "@ECHO OFF\r\n";
    b += cwd.substr(0, 2) + "\r\n";
    b += "CD " + (cwd.size() > 2 ? cwd.substr(2) : std::string("\\")) + "\r\n";
    std::string line = program;
    if (!args.empty()) line += " " + args;
    if (output) line += " >" + work + "OUTPUT.TXT";
    if (input) line += " <" + work + "INPUT.TXT";
    b += line + "\r\n";
    b += "SET TWLEVEL=0\r\n";
    for (int n = 1; n <= MaxDosStatus; ++n)
        b += "IF ERRORLEVEL " + std::to_string(n) + " SET TWLEVEL=" + std::to_string(n) + "\r\n";
    b += "ECHO %TWLEVEL% >" + work + "STATUS.TXT\r\n";
    b += "SET TWLEVEL=\r\n";
    return b;
}

// The settings DOSBox starts with: ours alone (a dosbox.conf lying in the game directory is
// not read), the drives mounted and our batch run, then DOSBox ends.
std::string DosBoxSettings(const std::string& workDir, bool usesRoot) {
    std::string s = "[sdl]\nfullscreen=false\n\n[cpu]\ncycles=max\n\n[autoexec]\n";
    s += "mount c \"" + GameDirectory() + "\"\n";
    s += "mount " + std::string(1, WorkDrive) + " \"" + workDir + "\"\n";
    if (usesRoot) s += "mount " + std::string(1, RootDrive) + " /\n";
    s += "CALL " + DriveLine(WorkDrive) + "\\TWRUN.BAT\n";
    s += "EXIT\n";
    return s;
}

// The last non-empty line DOSBox wrote to its log (its reason for ending early).
std::string LastLogLine(const std::string& log) {
    std::string last, line;
    for (char c : log + "\n") {
        if (c == '\n' || c == '\r') {
            if (!TrimBlanks(line).empty()) last = TrimBlanks(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return last;
}

// Runs the prepared work directory's batch in DOSBox and returns the program's status, or -1
// (reported) when DOSBox did not bring one back.
int RunPrepared(const std::string& dosbox, const std::string& workDir, const std::string& name) {
    std::vector<std::string> argv = {dosbox, "-conf", workDir + "/dosbox.conf", "-exit"};
    int status = RunHostProgram(argv, "/dev/null", workDir + "/dosbox.log");
    std::string level = ReadWhole(workDir + "/STATUS.TXT");
    int n = LeadingNumber(TrimBlanks(level));
    if (status == 0 && n >= 0) return n;
    std::string why = LastLogLine(ReadWhole(workDir + "/dosbox.log"));
    if (status < 0) why = "it could not be started";
    WriteError(name + ": DOSBox ended before the program did" + (why.empty() ? "" : ": " + why));
    return -1;
}

} // namespace

bool IsDosExecutable(const std::string& hostPath) {
    FILE* f = OpenRegularStream(hostPath);
    if (!f) return false;
    unsigned char head[4] = {0, 0, 0, 0};
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got >= 2 && ((head[0] == 'M' && head[1] == 'Z') || (head[0] == 'Z' && head[1] == 'M')))
        return true;
    std::string base = AsciiUpper(DosPathBaseName(hostPath));
    bool com = base.size() > 4 && base.compare(base.size() - 4, 4, ".COM") == 0;
    if (!com || got == 0) return false;
    // Our stand-ins and host programs under a .COM name are scripts or ELF programs.
    bool script = got >= 2 && head[0] == '#' && head[1] == '!';
    bool elf = got == 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F';
    return !script && !elf;
}

void RunDosProgram(const std::string& hostPath, const std::string& argText) {
    std::string name = DosPathBaseName(HostToDosPath(hostPath));
    CurrentShell().ErrorLevel = 1;
    if (name == "IPXSETUP.EXE") {
        WriteError(IpxNotAvailable);
        return;
    }
    const char* chosen = getenv("TW_DOSBOX");
    std::string dosbox = chosen && *chosen ? std::string(chosen) : FindHostExecutable("dosbox");
    if (dosbox.empty() || access(dosbox.c_str(), X_OK) != 0) {
        WriteError(name + " is a DOS program: it runs in DOSBox, which is not installed "
                          "(apt-get install dosbox).");
        return;
    }
    bool usesRoot = false;
    std::string program, cwd, args;
    if (!DosBoxPath(HostToDosPath(hostPath), program, usesRoot) ||
        !DosBoxPath(DosCurrentDir(), cwd, usesRoot) || !DosBoxArguments(argText, args, usesRoot)) {
        WriteError(name + ": a path outside the game directory has a name DOS cannot use; "
                          "run DOS programs from the game directory (C:).");
        return;
    }
    if (GameDirectory().find('"') != std::string::npos) {
        WriteError(name + ": the game directory's name holds a quote, which DOSBox cannot mount.");
        return;
    }

    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tw-dosbox.XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        WriteError(name + ": no temporary directory for DOSBox");
        return;
    }
    std::string workDir = buffer.data();
    bool output = !CurrentShell().OutHost.empty();
    bool input = !CurrentShell().InHost.empty();
    bool ready =
        WriteWhole(workDir + "/TWRUN.BAT", DosBoxBatch(program, args, cwd, output, input)) &&
        WriteWhole(workDir + "/dosbox.conf", DosBoxSettings(workDir, usesRoot)) &&
        (!input || WriteWhole(workDir + "/INPUT.TXT", ReadWhole(CurrentShell().InHost)));
    if (!ready) {
        WriteError(name + ": the files for DOSBox could not be written");
        RemoveWorkDir(workDir);
        return;
    }
    int status = RunPrepared(dosbox, workDir, name);
    if (output) WriteAllTo(CurrentShell().OutFd, ReadWhole(workDir + "/OUTPUT.TXT"));
    RemoveWorkDir(workDir);
    // Files the program made or changed on C: are new to the listings kept.
    DosForgetListings();
    if (status >= 0) CurrentShell().ErrorLevel = status;
}
