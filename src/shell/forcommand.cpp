// FOR: runs a command for each name of a set, patterns expanded to the files they match.
#include "shell/forcommand.h"

#include <vector>

#include "platform/asciicase.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfind.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "shell/shellio.h"
#include "shell/shellstate.h"
#include "shell/shellwords.h"

namespace {

// The names a set element stands for: the matching files of a pattern, else itself.
void AddSetNames(const std::string& element, std::vector<std::string>& names) {
    if (!HasWildcard(element)) {
        names.push_back(element);
        return;
    }
    std::string dir = DosDirectoryPart(element);
    DosSearch search;
    DosFindData found;
    for (int err = DosFindFirst(element, 0, search, found); err == DosOk;
         err = DosFindNext(search, found))
        if ((found.Attr & AttrDirectory) == 0) names.push_back(dir + found.Name);
}

// The command with every %V replaced by name.
std::string Substitute(const std::string& command, const std::string& variable,
                       const std::string& name) {
    std::string out;
    size_t i = 0;
    while (i < command.size() && out.size() < MaxShellLine) {
        if (command.compare(i, variable.size(), variable) == 0) {
            out += name;
            i += variable.size();
        } else {
            out += command[i++];
        }
    }
    return out;
}

// Splits "%V IN (set) DO command"; false when the line is not of that form.
bool ParseFor(const std::string& args, std::string& variable, std::string& set,
              std::string& command) {
    size_t pos = 0;
    variable = NextWord(args, pos);
    if (variable.size() != 2 || variable[0] != '%' || variable[1] == '%') return false;
    if (AsciiUpper(NextWord(args, pos)) != "IN") return false;
    if (pos >= args.size() || args[pos] != '(') return false;
    size_t close = args.find(')', pos);
    if (close == std::string::npos) return false;
    set = args.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    if (AsciiUpper(NextWord(args, pos)) != "DO") return false;
    command = args.substr(pos);
    return !TrimBlanks(command).empty();
}

} // namespace

void DoFor(const std::string& args) {
    if (CurrentShell().InFor) {
        ShellError(MsgForCannotBeNested);
        return;
    }
    std::string variable, set, command;
    if (!ParseFor(args, variable, set, command)) {
        ShellError(MsgSyntaxError);
        return;
    }
    std::vector<std::string> names;
    for (const std::string& element : SplitBatchArguments(set)) AddSetNames(element, names);
    CurrentShell().InFor = true;
    for (const std::string& name : names) {
        if (CurrentShell().ExitRequested || CurrentShell().AbortBatches) break;
        std::string line = Substitute(command, variable, name);
        // Each command is echoed as a batch line is, unless the FOR line began with @.
        if (CurrentShell().Echo && !CurrentShell().LineQuiet)
            ShellWriteLine(PromptText() + TrimBlanks(line));
        RunCommand(line, false);
    }
    CurrentShell().InFor = false;
}
