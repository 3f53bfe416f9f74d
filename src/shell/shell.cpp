// The command interpreter: command tails, the batch loop, variables, pipes and redirection.
#include "shell/shell.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "platform/asciicase.h"
#include "platform/clock.h"
#include "platform/doserror.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "platform/hostfile.h"
#include "shell/clockcommands.h"
#include "shell/commands.h"
#include "shell/messages.h"
#include "shell/programs.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"

extern char** environ;

namespace {

// Set by Ctrl-C (SIGINT) while the interpreter runs; the batch loop asks what to do.
volatile sig_atomic_t Interrupted = 0;

void NoteInterrupt(int) {
    Interrupted = 1;
}

// Appends text to out without letting out grow past the line limit.
void AppendBounded(std::string& out, const std::string& text) {
    if (out.size() < MaxShellLine) out.append(text, 0, MaxShellLine - out.size());
}

// --- Variables ---

// The value of an environment variable for %NAME%: the upper-cased name first, as DOS
// stores names, then the name as written. False when neither is set.
bool LookUpVariable(const std::string& name, std::string& value) {
    const char* found = getenv(AsciiUpper(name).c_str());
    if (!found) found = getenv(name.c_str());
    if (!found) return false;
    value = found;
    return true;
}

// A batch line with %%, %0-%9 and %NAME% replaced; an unset variable and a lone % vanish.
std::string ExpandBatchVariables(const std::string& line, const BatchContext& batch) {
    std::string out;
    size_t i = 0;
    while (i < line.size() && out.size() < MaxShellLine) {
        char c = line[i];
        if (c != '%') {
            out += c;
            i++;
            continue;
        }
        char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (next == '%') {
            out += '%';
            i += 2;
        } else if (next >= '0' && next <= '9') {
            size_t index = batch.Shift + static_cast<size_t>(next - '0');
            if (index < batch.Args.size()) AppendBounded(out, batch.Args[index]);
            i += 2;
        } else {
            size_t close = line.find('%', i + 1);
            if (close == std::string::npos) {
                i++; // a lone % is dropped
                continue;
            }
            std::string value;
            if (LookUpVariable(line.substr(i + 1, close - i - 1), value)) AppendBounded(out, value);
            i = close + 1;
        }
    }
    return out;
}

// A command line with each %NAME% of a set variable replaced; everything else stays.
std::string ExpandCommandVariables(const std::string& line) {
    std::string out;
    size_t i = 0;
    while (i < line.size() && out.size() < MaxShellLine) {
        size_t close = line[i] == '%' ? line.find('%', i + 1) : std::string::npos;
        std::string value;
        if (close != std::string::npos && close > i + 1 &&
            LookUpVariable(line.substr(i + 1, close - i - 1), value)) {
            AppendBounded(out, value);
            i = close + 1;
        } else {
            out += line[i++];
        }
    }
    return out;
}

// --- Pipes and redirection ---

// The redirections of one pipe segment.
struct Redirection {
    std::string Input;  // DOS name after <
    std::string Output; // DOS name after > or >>
    bool Append = false;
};

// Splits a line at the | signs outside double quotes.
std::vector<std::string> SplitPipeline(const std::string& line) {
    std::vector<std::string> segments;
    std::string segment;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == '|' && !quoted) {
            segments.push_back(segment);
            segment.clear();
        } else {
            segment += c;
        }
    }
    segments.push_back(segment);
    return segments;
}

// Takes the redirections out of a segment, leaving the command text. False when a
// redirection names no file.
bool TakeRedirections(const std::string& segment, std::string& command, Redirection& r) {
    command.clear();
    bool quoted = false;
    size_t i = 0;
    while (i < segment.size()) {
        char c = segment[i];
        if (c == '"') quoted = !quoted;
        if (quoted || (c != '<' && c != '>')) {
            command += c;
            i++;
            continue;
        }
        bool append = c == '>' && i + 1 < segment.size() && segment[i + 1] == '>';
        i += append ? 2 : 1;
        while (i < segment.size() && IsBlank(segment[i])) i++;
        size_t start = i;
        while (i < segment.size() && !IsBlank(segment[i]) && segment[i] != '<' && segment[i] != '>')
            i++;
        std::string name = segment.substr(start, i - start);
        if (name.empty()) return false;
        if (c == '<') {
            r.Input = name;
        } else {
            r.Output = name;
            r.Append = append;
        }
    }
    return true;
}

// A new empty temporary host file for a pipe ("" when none could be made).
std::string MakePipeFile() {
    const char* dir = getenv("TMPDIR");
    std::string templ = std::string(dir && *dir ? dir : "/tmp") + "/twpipe-XXXXXX";
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return "";
    close(fd);
    return name.data();
}

// Opens a host file as command output (truncated unless appending; always written at its
// end so that our writes and a child's interleave). -1 on failure.
int OpenOutput(const std::string& host, bool append) {
    int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (append ? 0 : O_TRUNC);
    DosForgetListingOf(host); // a new name in its directory
    return open(host.c_str(), flags, 0666);
}

// Opens the input of a redirection: the null device, or a regular file opened without waiting
// (a FIFO or a device would hold the command up). -1 on failure.
int OpenInput(const std::string& host) {
    if (host == "/dev/null") return open(host.c_str(), O_RDONLY | O_CLOEXEC);
    return OpenRegularFile(host, O_RDONLY);
}

// Opens the files of one command's redirections into the shell state, runs the command and
// restores the state. pipeIn and pipeOut are the host files of a pipe around it ("" =
// none); the command's own redirection wins over the pipe.
void RunWithRedirection(const std::string& command, const Redirection& r, const std::string& pipeIn,
                        const std::string& pipeOut) {
    int savedOut = CurrentShell().OutFd, savedIn = CurrentShell().InFd;
    std::string savedOutHost = CurrentShell().OutHost, savedInHost = CurrentShell().InHost;
    int openedIn = -1, openedOut = -1;

    std::string inHost = pipeIn;
    if (!r.Input.empty() && DosToHostPath(r.Input, inHost) != DosOk) {
        ShellError(MsgFileNotFound);
        return;
    }
    if (!inHost.empty()) {
        openedIn = OpenInput(inHost);
        if (openedIn < 0) {
            ShellError(MsgFileNotFound);
            return;
        }
        CurrentShell().InFd = openedIn;
        CurrentShell().InHost = inHost;
        if (r.Input.empty() && !pipeIn.empty()) {
            // A pipe's file is ours alone: gone from the disk once open, so that no end of
            // the interpreter (a signal while the right side runs) leaves it behind. Host
            // programs open it again through the descriptor.
            unlink(pipeIn.c_str());
            CurrentShell().InHost = "/dev/fd/" + std::to_string(openedIn);
        }
    }
    std::string outHost = pipeOut;
    bool append = false;
    bool failed = false;
    if (!r.Output.empty()) {
        append = r.Append;
        failed = DosToHostPath(r.Output, outHost, true) != DosOk;
    }
    if (!failed && !outHost.empty()) {
        openedOut = OpenOutput(outHost, append);
        failed = openedOut < 0;
    }
    if (failed) {
        if (openedIn >= 0) close(openedIn);
        CurrentShell().InFd = savedIn;
        CurrentShell().InHost = savedInHost;
        ShellError(MsgFileCreationError);
        return;
    }
    if (openedOut >= 0) {
        CurrentShell().OutFd = openedOut;
        CurrentShell().OutHost = outHost;
    }

    RunCommand(command, false);

    if (openedOut >= 0) close(openedOut);
    if (openedIn >= 0) close(openedIn);
    CurrentShell().OutFd = savedOut;
    CurrentShell().OutHost = savedOutHost;
    CurrentShell().InFd = savedIn;
    CurrentShell().InHost = savedInHost;
}

// True when a command text is an IF: its redirections belong to the command it runs.
bool IsIfCommand(const std::string& text) {
    size_t pos = 0;
    while (pos < text.size() && (IsBlank(text[pos]) || text[pos] == '@')) pos++;
    return AsciiUpper(text.substr(pos, 2)) == "IF" && pos + 2 < text.size() &&
           IsBlank(text[pos + 2]);
}

// Runs one pipe segment between the pipe's files.
void RunSegment(const std::string& segment, const std::string& pipeIn, const std::string& pipeOut) {
    if (IsIfCommand(segment)) {
        RunWithRedirection(segment, Redirection(), pipeIn, pipeOut);
        return;
    }
    std::string command;
    Redirection r;
    if (!TakeRedirections(segment, command, r)) {
        ShellError(MsgSyntaxError);
        return;
    }
    RunWithRedirection(command, r, pipeIn, pipeOut);
}

// Runs a line's pipe segments one after the other, DOS style: each left side writes into a
// temporary file that the right side then reads.
void RunPipeline(const std::string& line) {
    std::vector<std::string> segments = SplitPipeline(line);
    std::string input;
    for (size_t i = 0; i < segments.size(); ++i) {
        std::string output;
        if (i + 1 < segments.size()) {
            output = MakePipeFile();
            if (output.empty()) {
                ShellError(MsgFileCreationError);
                break;
            }
        }
        if (!CurrentShell().ExitRequested) RunSegment(segments[i], input, output);
        if (!input.empty()) unlink(input.c_str());
        input = output;
    }
    if (!input.empty()) unlink(input.c_str());
}

// --- Batch files ---

// The lines of a host file: ended by CR LF, LF or CR; a Ctrl-Z ends the file. Lines are cut
// at MaxShellLine characters and at most MaxBatchLines are read.
std::vector<std::string> ReadBatchLines(const std::string& hostPath) {
    std::vector<std::string> lines;
    FILE* f = OpenRegularStream(hostPath);
    if (!f) return lines;
    std::string line;
    bool any = false;
    int c;
    while (lines.size() < MaxBatchLines && (c = std::fgetc(f)) != EOF && c != 0x1A) {
        any = true;
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            any = false;
            if (c == '\r') {
                int n = std::fgetc(f);
                if (n != '\n' && n != EOF) std::ungetc(n, f);
            }
        } else if (line.size() < MaxShellLine) {
            line += static_cast<char>(c);
        }
    }
    if (any && lines.size() < MaxBatchLines) lines.push_back(line);
    std::fclose(f);
    return lines;
}

// --- The environment and the directory, kept for the caller ---

std::vector<std::string> SaveEnvironment() {
    std::vector<std::string> saved;
    for (char** e = environ; e && *e; ++e) saved.push_back(*e);
    return saved;
}

void RestoreEnvironment(const std::vector<std::string>& saved) {
    std::vector<std::string> names;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        names.push_back(entry.substr(0, entry.find('=')));
    }
    for (const std::string& name : names) unsetenv(name.c_str());
    for (const std::string& entry : saved) {
        size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), 1);
    }
}

std::string HostWorkingDirectory() {
    char buf[PATH_MAX];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

// --- /K ---

// True for the DOS shell's tail: the prompt that carries the hint of how to return.
bool IsDosShellTail(const std::string& line) {
    std::string head = "SET PROMPT=";
    std::string hint = MessageText(MsgShellHint);
    return AsciiUpper(line.substr(0, head.size())) == head &&
           line.compare(head.size(), hint.size(), hint) == 0;
}

// The DOS shell: the user's own interactive host shell, marked with QXRUN=1.
void RunHostShell() {
    if (OutputIsTerminal()) ShellWrite("\x1b[H\x1b[2J");
    ShellWriteLine(MessageText(MsgShellHint));
    setenv("QXRUN", "1", 1);
    const char* shell = getenv("SHELL");
    int status = -1;
    if (shell && *shell) status = RunHostWithRedirection({shell});
    if (status < 0) status = RunHostWithRedirection({"/bin/sh"});
    if (status >= 0) CurrentShell().ErrorLevel = status;
}

// Reads and runs command lines until EXIT or the end of input.
void RunInteractive() {
    std::string line;
    while (!CurrentShell().ExitRequested) {
        Interrupted = 0; // Ctrl-C at the prompt only gives a new prompt
        CurrentShell().AbortBatches = false;
        ShellWrite(PromptText());
        if (!ShellReadLine(line)) break;
        ExecuteLine(line, false);
    }
}

// The text after a switch such as "/C" at pos, or npos when the tail does not start with it.
size_t SwitchEnd(const std::string& tail, size_t pos, char letter) {
    if (pos + 1 >= tail.size() || tail[pos] != '/') return std::string::npos;
    if (AsciiUpper(tail.substr(pos + 1, 1))[0] != letter) return std::string::npos;
    size_t end = pos + 2;
    if (end < tail.size() && !IsBlank(tail[end])) return std::string::npos;
    while (end < tail.size() && IsBlank(tail[end])) end++;
    return end;
}

} // namespace

// The prompt from PROMPT (default $P$G): $P directory, $G >, $L <, $B |, $Q =, $N drive,
// $D date, $T time, $V version, $H backspace, $E escape, $_ line end, $$ dollar.
std::string PromptText() {
    std::string format = "$P$G";
    LookUpVariable("PROMPT", format);
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '$' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        char code = static_cast<char>(AsciiUpper(std::string(1, format[++i]))[0]);
        switch (code) {
        case 'P': out += DosCurrentDir(); break;
        case 'N': out += DosCurrentDir().substr(0, 1); break;
        case 'G': out += '>'; break;
        case 'L': out += '<'; break;
        case 'B': out += '|'; break;
        case 'Q': out += '='; break;
        case 'D': out += DosDateText(ClockNow()); break;
        case 'T': out += PromptTimeText(ClockNow()); break;
        case 'V': out += MessageText(MsgVersion); break;
        case 'H': out += '\b'; break;
        case 'E': out += '\x1b'; break;
        case '_': out += '\n'; break;
        case '$': out += '$'; break;
        default: break;
        }
    }
    return out;
}

void ExecuteLine(const std::string& line, bool inBatch) {
    std::string text = inBatch && !CurrentShell().Batches.empty()
                           ? ExpandBatchVariables(line, CurrentShell().Batches.back())
                           : ExpandCommandVariables(line);
    size_t pos = 0;
    bool quiet = false;
    while (pos < text.size() && (text[pos] == '@' || IsBlank(text[pos]))) {
        if (text[pos] == '@') quiet = true;
        pos++;
    }
    text = text.substr(pos);
    if (text.empty() || text[0] == ':') return; // labels are never run
    if (TrimBlanks(text).empty()) return;
    if (inBatch && CurrentShell().Echo && !quiet) ShellWriteLine(PromptText() + text);
    bool outerQuiet = CurrentShell().LineQuiet;
    CurrentShell().LineQuiet = quiet;
    RunPipeline(text);
    CurrentShell().LineQuiet = outerQuiet;
}

void RunCommand(const std::string& text, bool call) {
    size_t pos = 0;
    while (pos < text.size() && (IsBlank(text[pos]) || text[pos] == '@')) pos++;
    std::string command = text.substr(pos);
    if (TrimBlanks(command).empty()) return;
    if (CurrentShell().Nesting >= MaxCommandNesting) {
        // A batch that CALLs itself or a line of nested IFs ends here, not in a stack overflow;
        // the batches running end with it.
        ShellError(MsgNestingTooDeep);
        CurrentShell().ErrorLevel = 1;
        CurrentShell().AbortBatches = true;
        return;
    }
    CurrentShell().Nesting++;
    if (!RunInternalCommand(command)) {
        size_t at = 0;
        std::string word = NextWord(command, at);
        if (!RunExternalCommand(word, command.substr(at), call)) ShellCommandNotFound();
    }
    CurrentShell().Nesting--;
}

void RunRedirected(const std::string& text) {
    RunSegment(text, "", "");
}

// Ctrl-C during a batch: asks as DOS does; Y (or the end of input) ends every running batch.
void AskTerminateBatch() {
    Interrupted = 0;
    ShellWriteLine("^C");
    for (;;) {
        ShellWrite(MessageText(MsgTerminateBatch));
        int key = ShellReadKey();
        if (key >= 0)
            ShellWriteLine(std::string(1, static_cast<char>(key)));
        else
            ShellWriteLine("");
        if (key < 0 || key == 'Y' || key == 'y') {
            CurrentShell().AbortBatches = true;
            return;
        }
        if (key == 'N' || key == 'n') return;
    }
}

void RunBatchLoop(size_t depth) {
    while (!CurrentShell().ExitRequested && !CurrentShell().Batches.empty() &&
           CurrentShell().Batches.size() >= depth) {
        if (Interrupted) AskTerminateBatch();
        if (CurrentShell().AbortBatches) {
            CurrentShell().Batches.clear();
            CurrentShell().Echo = CurrentShell().SavedEcho;
            CurrentShell().AbortBatches = false;
            break;
        }
        LineSource& source = CurrentShell().Batches.back().Source;
        if (source.Next >= source.Lines.size()) {
            CurrentShell().Batches.pop_back();
            if (CurrentShell().Batches.empty()) CurrentShell().Echo = CurrentShell().SavedEcho;
            continue;
        }
        std::string line = source.Lines[source.Next++];
        ExecuteLine(line, true);
    }
}

void StartBatch(const std::string& hostPath, const std::vector<std::string>& args, bool call) {
    BatchContext batch;
    batch.Source.Lines = ReadBatchLines(hostPath);
    batch.Args = args;
    if (!call && !CurrentShell().Batches.empty()) {
        // Without CALL the new batch takes the place of the running one, as in DOS.
        CurrentShell().Batches.back() = batch;
        return;
    }
    if (CurrentShell().Batches.empty()) CurrentShell().SavedEcho = CurrentShell().Echo;
    CurrentShell().Batches.push_back(batch);
    RunBatchLoop(CurrentShell().Batches.size());
}

int ShellRunTail(const std::string& tail, bool* notFound) {
    ShellState outer = CurrentShell();
    CurrentShell() = ShellState();
    // Ctrl-C stops a batch, never the program the interpreter runs in.
    struct sigaction onInterrupt = {}, oldInterrupt = {};
    onInterrupt.sa_handler = NoteInterrupt;
    onInterrupt.sa_flags = SA_RESTART;
    sigemptyset(&onInterrupt.sa_mask);
    sigaction(SIGINT, &onInterrupt, &oldInterrupt);
    sig_atomic_t outerInterrupted = Interrupted;
    Interrupted = 0;
    std::vector<std::string> environment = SaveEnvironment();
    std::string directory = HostWorkingDirectory();

    size_t pos = 0;
    while (pos < tail.size() && IsBlank(tail[pos])) pos++;
    size_t start;
    if ((start = SwitchEnd(tail, pos, 'C')) != std::string::npos) {
        ExecuteLine(tail.substr(start), false);
    } else if ((start = SwitchEnd(tail, pos, 'K')) != std::string::npos) {
        std::string line = tail.substr(start);
        if (IsDosShellTail(line)) {
            RunHostShell();
        } else {
            ExecuteLine(line, false);
            RunInteractive();
        }
        CurrentShell().TopCommandNotFound = false; // the session's status is its last ERRORLEVEL
    } else if (pos < tail.size()) {
        ExecuteLine(tail.substr(pos), false);
    } else {
        RunInteractive();
        CurrentShell().TopCommandNotFound = false;
    }

    int status = CurrentShell().ErrorLevel;
    if (notFound) *notFound = CurrentShell().TopCommandNotFound;
    // The caller keeps its own environment and directory, as it would around a child.
    RestoreEnvironment(environment);
    DosForgetWorkingDir();
    if (!directory.empty() && chdir(directory.c_str()) != 0) {
        // The directory is gone; the caller finds out at its next file operation.
    }
    CurrentShell() = outer;
    Interrupted = outerInterrupted;
    sigaction(SIGINT, &oldInterrupt, nullptr);
    return status;
}
