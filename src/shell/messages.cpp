// The interpreter's messages, in the words DOS uses.
#include "shell/messages.h"

namespace {

// The position in this table is the ShellMessage value, so the order must match the enum exactly:
// MsgFileNotFound is 3 and picks the fourth text. Surplus texts would not compile, but a lacking
// one would leave a null pointer at the end. Leading or trailing blanks belong to texts that are
// joined to a value, as ReportCopied does with its number.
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
    "Path not found",
    "Invalid drive specification",
    "Invalid switch - ",
    "Invalid parameter - ",
    "FOR cannot be nested",
    "Must specify ON or OFF",
    "No Path",
    "Active code page: ",
    "Invalid code page",
    "Current date is ",
    "Enter new date (mm-dd-yy): ",
    "Current time is ",
    "Enter new time: ",
    "The clock belongs to the host system; it is not set from here",
    "The console is the terminal the interpreter runs in; CTTY cannot change it",
    "Tarnwick Command Interpreter, DOS Version 6.22",
};

} // namespace

const char* MessageText(ShellMessage message) {
    // The index is not checked, so MsgCount itself must not be passed.
    return Messages[message];
}
