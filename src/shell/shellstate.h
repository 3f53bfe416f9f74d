// The interpreter's own state and the routines its files share: batch contexts, output, words.
#pragma once

#include <string>

#include "platform/asciicase.h"
#include <vector>

// Where a batch context's lines come from: the lines of a batch file, read when it starts
// (a GOTO searches them, the run loop takes them one by one).
struct LineSource {
    std::vector<std::string> Lines;
    size_t Next = 0;
};

// Longest line the interpreter keeps, read or expanded (the rest is dropped).
constexpr size_t MaxShellLine = 4096;
// Most lines read from one batch file.
constexpr size_t MaxBatchLines = 65536;
// Deepest nesting of commands (each CALL and each IF adds a level).
constexpr int MaxCommandNesting = 64;

// One running batch file: its lines and its arguments (%0 is Args[Shift]).
struct BatchContext {
    LineSource Source;
    std::vector<std::string> Args;
    size_t Shift = 0;
};

// The interpreter: one record for the whole run of ShellRunTail.
struct ShellState {
    bool Echo = true;      // echo batch lines before running them
    bool SavedEcho = true; // the echo state before the outermost batch started
    int ErrorLevel = 0;    // exit status of the last program
    bool ExitRequested = false;
    bool AbortBatches = false;         // every running batch ends (nesting, Ctrl-C)
    int Nesting = 0;                   // commands running inside each other now
    std::vector<BatchContext> Batches; // CALL nests, chaining replaces the top
    int OutFd = 1;                     // where command output goes now
    std::string OutHost;               // its host path ("" = the inherited standard output)
    bool LineQuiet = false;            // the line running now began with @
    bool InFor = false;                // a FOR is running its command
    bool Break = false;                // BREAK ON (kept for BREAK to show)
    bool Verify = false;               // VERIFY ON (kept for VERIFY to show)
    int InFd = 0;                      // where command input comes from now
    std::string InHost;                // its host path ("" = the inherited standard input)
    bool TopCommandNotFound = false;   // a command outside every batch was not found
};

extern ShellState Shell;

// Messages of the interpreter, one table (messages.cpp).
enum ShellMessage {
    MsgBadCommand,
    MsgEchoIsOn,
    MsgEchoIsOff,
    MsgFileNotFound,
    MsgLabelNotFound,
    MsgSyntaxError,
    MsgInvalidDirectory,
    MsgUnableToCreateDirectory,
    MsgInvalidPathOrNotEmpty,
    MsgDuplicateOrNotFound,
    MsgCopiedOntoItself,
    MsgFilesCopied,
    MsgPressAnyKey,
    MsgAllFilesDeleted,
    MsgAreYouSure,
    MsgFileCreationError,
    MsgAccessDenied,
    MsgRequiredParameterMissing,
    MsgShellHint,
    MsgNestingTooDeep,
    MsgTerminateBatch,
    MsgPathNotFound,
    MsgInvalidDrive,
    MsgInvalidSwitch,
    MsgInvalidParameter,
    MsgForCannotBeNested,
    MsgMustSpecifyOnOff,
    MsgNoPath,
    MsgActiveCodePage,
    MsgInvalidCodePage,
    MsgCurrentDate,
    MsgEnterNewDate,
    MsgCurrentTime,
    MsgEnterNewTime,
    MsgClockNotOurs,
    MsgCannotCtty,
    MsgVersion,
    MsgCount
};

// Text of a message.
const char* MessageText(ShellMessage message);
// What "/?" shows for an internal command (upper-case name; aliases too); nullptr when none.
const char* CommandHelp(const std::string& name);

// --- Output and input (shellio.cpp) ---

// Writes text to the current command output.
void ShellWrite(const std::string& text);
// Writes text and a line end to the current command output.
void ShellWriteLine(const std::string& text);
// Writes a message and a line end on standard error (errors are never redirected away).
void ShellError(ShellMessage message);
// Reports a command that names nothing to run; outside every batch this is also noted for
// the interpreter's own exit status (ERRORLEVEL stays as it was).
void ShellCommandNotFound();
// Writes a message, the text after it and a line end on standard error.
void ShellErrorWith(ShellMessage message, const std::string& text);
// Reads one key (a byte) from the current input; -1 at end of input.
int ShellReadKey();
// What ShellReadKeyWithin gives when no key came in time.
constexpr int KeyTimedOut = -2;
// Reads one key, waiting at most milliseconds (for ever when negative); -1 at end of input.
int ShellReadKeyWithin(int milliseconds);
// Reads one line from the current input without its line end; false at end of input.
bool ShellReadLine(std::string& line);
// True when the current output is a terminal.
bool OutputIsTerminal();

// --- Dates and times as DOS shows them (clockcommands.cpp) ---

struct LocalTime;
// "Fri 01-01-1999": the day's name and mm-dd-yyyy.
std::string DosDateText(const LocalTime& t);
// " 7:04:22.00p": the hour in 12-hour form (blank-padded), a or p after the hundredths.
std::string DosTimeText(const LocalTime& t);
// "19:04:22.00": the 24-hour time of the prompt's $T.
std::string PromptTimeText(const LocalTime& t);

// --- Words (shellwords.cpp) ---

// Blank or tab.
bool IsBlank(char c);
// Removes leading and trailing blanks and tabs.
std::string TrimBlanks(const std::string& text);
// Takes the next word (up to a blank or tab) from text at pos; pos moves past it and the
// blanks after it. "" when none is left.
std::string NextWord(const std::string& text, size_t& pos);
// The arguments of a batch call: words separated by blanks, tabs, commas, semicolons and
// equals signs, as DOS splits them.
std::vector<std::string> SplitBatchArguments(const std::string& text);
// The arguments of a host program: words separated by blanks and tabs; double quotes group
// blanks into a word and are removed.
std::vector<std::string> SplitHostArguments(const std::string& text);
// True when text holds a DOS wildcard.
bool HasWildcard(const std::string& text);
// The directory part of a DOS name, with its final backslash or colon ("" when none).
std::string DosDirectoryPart(const std::string& name);
// Leading decimal digits as a number (-1 when text does not start with a digit).
int LeadingNumber(const std::string& text);

// --- Lines and commands (shell.cpp, commands.cpp) ---

// Runs one line: variable expansion, echo, labels, pipes, redirection, the command.
void ExecuteLine(const std::string& line, bool inBatch);
// Runs one command text (redirection already removed); call marks a CALL.
void RunCommand(const std::string& text, bool call);
// Runs a command text with its own redirections (an IF runs its command this way).
void RunRedirected(const std::string& text);
// The prompt from PROMPT (default $P$G) with its $ codes replaced.
std::string PromptText();
// Runs an internal command when word names one; false when it does not.
bool RunInternalCommand(const std::string& text);
// Runs batch lines until the batch stack falls below depth (or EXIT).
void RunBatchLoop(size_t depth);
// Starts a batch file from its host path: pushed for a CALL or at top level, else chained.
void StartBatch(const std::string& hostPath, const std::vector<std::string>& args, bool call);

// --- Programs (programs.cpp) ---

// Runs an external command word with its argument text; false when nothing was found.
bool RunExternalCommand(const std::string& word, const std::string& argText, bool call);
// The host form of a DOS path argument: existing components case-resolved, the drive mapped,
// backslashes to slashes; relative when the DOS path is.
std::string HostPathArgument(const std::string& dosPath);
// An argument for a host program: DOS paths (or "@" and one) translated, others unchanged.
std::string TranslateArgument(const std::string& arg);
// Runs a host program with the current input and output; returns its status (-1 when it
// could not be started).
int RunHostWithRedirection(const std::vector<std::string>& argv);
