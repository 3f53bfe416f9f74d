// The interpreter's output and input: the current command output, standard error, keys and lines.
#pragma once

#include <string>

#include "shell/messages.h"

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
