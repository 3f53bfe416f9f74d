// The command interpreter that stands in for COMSPEC: DOS batch files and command lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Runs a command tail as COMSPEC would get it: "/C line", "/K line" or "FILE.BAT args".
// Returns the exit status (the last ERRORLEVEL). notFound, when given, tells whether the
// command of a "/C line" or a "FILE.BAT args" tail was not found.
int ShellRunTail(const std::string& tail, bool* notFound = nullptr);

// Runs one line: variable expansion, echo, labels, pipes, redirection, the command.
void ExecuteLine(const std::string& line, bool inBatch);
// Runs one command text (redirection already removed); call marks a CALL.
void RunCommand(const std::string& text, bool call);
// Runs a command text with its own redirections (an IF runs its command this way).
void RunRedirected(const std::string& text);
// The prompt from PROMPT (default $P$G) with its $ codes replaced.
std::string PromptText();
// Runs batch lines until the batch stack falls below depth (or EXIT).
void RunBatchLoop(size_t depth);
// Starts a batch file from its host path: pushed for a CALL or at top level, else chained.
void StartBatch(const std::string& hostPath, const std::vector<std::string>& args, bool call);
