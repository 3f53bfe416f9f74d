// The interpreter's messages, in the words DOS uses.
#include "shell/shellstate.h"

namespace {

// The position of each text is its ShellMessage value, so both orders must change together; a
// missing text at the end still compiles and leaves a null pointer. IsDosShellTail also compares
// the EXIT hint with the /K tail, so rewording it changes which tails start the host shell.
const char* const Messages[MsgCount] = {
    "Bad command or file name",
    "ECHO is on",
    "ECHO is off",
    "File not found",
    "Label not found",
    "Syntax error",
    "Invalid directory",
    "Unable to create directory",
    "Invalid path, not directory,\nor directory not empty",
    "Duplicate file name or file not found",
    "File cannot be copied onto itself",
    " file(s) copied",
    "Press any key to continue . . .",
    "All files in directory will be deleted!",
    "Are you sure (Y/N)?",
    "File creation error",
    "Access denied",
    "Required parameter missing",
    "Type 'EXIT' To Return.",
    "Batch file nesting too deep",
    "Terminate batch job (Y/N)?",
};

} // namespace

// The index is not range-checked, so message must be below MsgCount. The result points to a string
// literal, which stays valid for the whole run and must not be freed.
const char* MessageText(ShellMessage message) {
    return Messages[message];
}
