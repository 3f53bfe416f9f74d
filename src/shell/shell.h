// The command interpreter that stands in for COMSPEC: DOS batch files and command lines.
#pragma once

#include <string>

// Runs a command tail as COMSPEC would get it: "/C line", "/K line" or "FILE.BAT args".
// Returns the exit status (the last ERRORLEVEL). notFound, when given, tells whether the
// command of a "/C line" or a "FILE.BAT args" tail was not found.
int ShellRunTail(const std::string& tail, bool* notFound = nullptr);
