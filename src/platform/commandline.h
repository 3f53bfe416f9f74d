// The words every program of the package answers before anything else: --help and
// --version.
#pragma once

// Answers a first word of "--help" (usage on standard output, status 0) or "--version" (name
// and version, status 0), and refuses any other first word starting with "--" (usage on
// standard error, status 2). Returns the status to exit with, or -1 when the program goes on.
int AnswerStandardOptions(int argc, const char* const* argv, const char* name, const char* usage);
