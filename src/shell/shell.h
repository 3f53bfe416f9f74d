// The command interpreter that stands in for COMSPEC: DOS batch files and command lines.
#pragma once

#include <string>

// Runs a command tail as COMSPEC would get it: "/C line", "/K line" or "FILE.BAT args".
// Returns the exit status (the last ERRORLEVEL).
int ShellRunTail(const std::string& tail);
