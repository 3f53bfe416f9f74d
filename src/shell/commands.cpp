// The internal commands: one table of name and handler, aliases as extra rows.
#include <stdlib.h>

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "platform/dospath.h"
#include "shell/choicecommand.h"
#include "shell/clockcommands.h"
#include "shell/commandhelp.h"
#include "shell/commands.h"
#include "shell/dircommand.h"
#include "shell/filecommands.h"
#include "shell/forcommand.h"
#include "shell/messages.h"
#include "shell/namecommands.h"
#include "shell/shell.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"
#include "shell/systemcommands.h"

extern char** environ;

namespace {

// ECHO [ON | OFF | text]; "ECHO." and the like print the text after the dot, even none.
void DoEcho(const std::string& args) {
    // args still holds the delimiter that ended the word ECHO.
    if (args.empty() || IsBlank(args[0])) {
        std::string text = args.empty() ? args : args.substr(1);
        std::string word = AsciiUpper(TrimBlanks(text));
        if (word.empty()) {
            ShellWriteLine(MessageText(CurrentShell().Echo ? MsgEchoIsOn : MsgEchoIsOff));
        } else if (word == "OFF") {
            CurrentShell().Echo = false;
        } else if (word == "ON") {
            CurrentShell().Echo = true;
        } else {
            ShellWriteLine(text);
        }
        return;
    }
    ShellWriteLine(args.substr(1));
}

void DoRem(const std::string&) {}

// SET lists the environment; SET NAME=value sets (an empty value removes) a variable.
void DoSet(const std::string& args) {
    std::string text = args;
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) start++;
    text = text.substr(start);
    if (TrimBlanks(text).empty()) {
        for (char** e = environ; e && *e; ++e) ShellWriteLine(*e);
        return;
    }
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) {
        ShellError(MsgSyntaxError);
        return;
    }
    DosSetEnv(text.substr(0, eq), text.substr(eq + 1));
}

void DoCls(const std::string&) {
    if (OutputIsTerminal()) ShellWrite("\x1b[H\x1b[2J");
}

// CD shows the current directory; CD path changes it.
void DoCd(const std::string& args) {
    std::string path = TrimBlanks(args);
    if (path.empty() || (path.size() == 2 && path[1] == ':')) {
        ShellWriteLine(DosCurrentDir());
        return;
    }
    if (DosChangeDir(path) != DosOk) ShellError(MsgInvalidDirectory);
}

void DoMd(const std::string& args) {
    std::string path = TrimBlanks(args);
    if (path.empty()) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    if (DosMakeDir(path) != DosOk) ShellError(MsgUnableToCreateDirectory);
}

void DoRd(const std::string& args) {
    std::string path = TrimBlanks(args);
    if (path.empty()) {
        ShellError(MsgRequiredParameterMissing);
        return;
    }
    if (DosRemoveDir(path) != DosOk) ShellError(MsgInvalidPathOrNotEmpty);
}

void DoPause(const std::string&) {
    ShellWrite(MessageText(MsgPressAnyKey));
    ShellReadKey();
    ShellWriteLine("");
}

// EXIT ends the interpreter; a number after it becomes the exit status.
void DoExit(const std::string& args) {
    int code = LeadingNumber(TrimBlanks(args));
    if (code >= 0) CurrentShell().ErrorLevel = code & 255;
    CurrentShell().ExitRequested = true;
}

void DoCall(const std::string& args) {
    RunCommand(args, true);
}

// GOTO label: the batch goes on after the line ":label"; a missing label ends the batch.
void DoGoto(const std::string& args) {
    if (CurrentShell().Batches.empty()) return;
    std::string label = TrimBlanks(args);
    while (!label.empty() && label[0] == ':') label.erase(0, 1);
    size_t at = 0;
    label = AsciiUpper(NextWord(label, at));
    LineSource& source = CurrentShell().Batches.back().Source;
    for (size_t i = 0; i < source.Lines.size(); ++i) {
        std::string line = TrimBlanks(source.Lines[i]);
        if (line.empty() || line[0] != ':') continue;
        size_t pos = 1;
        if (AsciiUpper(NextWord(line, pos)) == label) {
            source.Next = i + 1;
            return;
        }
    }
    ShellError(MsgLabelNotFound);
    source.Next = source.Lines.size();
}

void DoShift(const std::string&) {
    if (!CurrentShell().Batches.empty()) CurrentShell().Batches.back().Shift++;
}

// IF EXIST for a name or a wildcard pattern (plain files only, as DOS; NUL in a directory
// tests that directory).
bool NameExists(const std::string& name) {
    if (HasWildcard(name)) {
        DosSearch search;
        DosFindData found;
        return DosFindFirst(name, 0, search, found) == DosOk;
    }
    uint8_t attr = 0;
    return DosGetAttributes(name, attr) == DosOk && (attr & AttrDirectory) == 0;
}

// IF [NOT] ERRORLEVEL n command, IF [NOT] EXIST name command, IF [NOT] a==b command.
void DoIf(const std::string& args) {
    size_t pos = 0;
    bool negate = false;
    size_t before = pos;
    std::string word = NextWord(args, pos);
    if (AsciiUpper(word) == "NOT") {
        negate = true;
        before = pos;
        word = NextWord(args, pos);
    }
    bool condition;
    std::string upper = AsciiUpper(word);
    if (upper == "ERRORLEVEL") {
        int level = LeadingNumber(NextWord(args, pos));
        if (level < 0) {
            ShellError(MsgSyntaxError);
            return;
        }
        condition = CurrentShell().ErrorLevel >= level;
    } else if (upper == "EXIST") {
        std::string name = NextWord(args, pos);
        if (name.empty()) {
            ShellError(MsgSyntaxError);
            return;
        }
        condition = NameExists(name);
    } else {
        size_t eq = args.find("==", before);
        if (eq == std::string::npos) {
            ShellError(MsgSyntaxError);
            return;
        }
        std::string left = TrimBlanks(args.substr(before, eq - before));
        pos = eq + 2;
        std::string right = NextWord(args, pos);
        condition = left == right;
    }
    std::string command = args.substr(pos);
    if (TrimBlanks(command).empty()) {
        ShellError(MsgSyntaxError);
        return;
    }
    if (condition != negate) RunRedirected(command);
}

using CommandHandler = void (*)(const std::string& args);

struct InternalCommand {
    const char* Name;
    CommandHandler Run;
};

const InternalCommand Commands[] = {
    {"ECHO", DoEcho},
    {"REM", DoRem},
    {"SET", DoSet},
    {"CLS", DoCls},
    {"CD", DoCd},
    {"CHDIR", DoCd},
    {"MD", DoMd},
    {"MKDIR", DoMd},
    {"RD", DoRd},
    {"RMDIR", DoRd},
    {"DEL", DoDel},
    {"ERASE", DoDel},
    {"REN", DoRen},
    {"RENAME", DoRen},
    {"COPY", DoCopy},
    {"TYPE", DoType},
    {"PAUSE", DoPause},
    {"EXIT", DoExit},
    {"CALL", DoCall},
    {"GOTO", DoGoto},
    {"IF", DoIf},
    {"SHIFT", DoShift},
    {"TRUENAME", DoTruename},
    {"FOR", DoFor},
    {"DIR", DoDir},
    {"VER", DoVer},
    {"VOL", DoVol},
    {"PATH", DoPath},
    {"PROMPT", DoPrompt},
    {"DATE", DoDate},
    {"TIME", DoTime},
    {"CHCP", DoChcp},
    {"BREAK", DoBreak},
    {"VERIFY", DoVerify},
    {"CTTY", DoCtty},
    {"LH", DoLoadHigh},
    {"LOADHIGH", DoLoadHigh},
    {"CHOICE", DoChoice},
};

// True when a word of the arguments is "/?": the command shows its help instead of running.
// ECHO and REM take only a first word "/?" so (their text may hold one).
bool AsksForHelp(const std::string& name, const std::string& args) {
    size_t pos = 0;
    for (std::string word = NextWord(args, pos); !word.empty(); word = NextWord(args, pos)) {
        if (word == "/?") return true;
        if (name == "ECHO" || name == "REM") return false;
    }
    return false;
}

// Characters that end an internal command's name without a blank ("ECHO.", "CD\", "CD..").
bool EndsCommandName(char c) {
    for (const char* p = " \t./\\,;=+:\"[]"; *p; ++p)
        if (c == *p) return true;
    return false;
}

// True when the text after a command name is a program's extension (".BAT", ".COM",
// ".EXE") ending the word: the word names a file.
bool NamesProgramFile(const std::string& rest) {
    if (rest.size() < 4 || rest[0] != '.') return false;
    std::string ext = AsciiUpper(rest.substr(1, 3));
    if (ext != "BAT" && ext != "COM" && ext != "EXE") return false;
    return rest.size() == 4 || IsBlank(rest[4]);
}

} // namespace

bool RunInternalCommand(const std::string& text) {
    size_t end = 0;
    while (end < text.size() &&
           ((text[end] >= 'A' && text[end] <= 'Z') || (text[end] >= 'a' && text[end] <= 'z')))
        end++;
    if (end == 0 || (end < text.size() && !EndsCommandName(text[end]))) return false;
    if (NamesProgramFile(text.substr(end))) return false; // FOR.BAT is a batch, not FOR
    std::string name = AsciiUpper(text.substr(0, end));
    for (const InternalCommand& command : Commands) {
        if (name != command.Name) continue;
        std::string args = text.substr(end);
        // ECHO sees its delimiter (it decides between a status and a text); the others
        // get their arguments without the blanks before them.
        if (command.Run != DoEcho) {
            size_t skip = 0;
            while (skip < args.size() && IsBlank(args[skip])) skip++;
            args = args.substr(skip);
        }
        const char* help = CommandHelp(name);
        if (help && AsksForHelp(name, args)) {
            ShellWrite(help);
            return true;
        }
        command.Run(args);
        return true;
    }
    return false;
}
