// The interpreter's own state: batch contexts, the limits it keeps to, the record of one run.
#pragma once

#include <string>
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

// The interpreter's state for the run going on now. Only the interpreter's own files change it
// (src/shell): ShellRunTail gives each run a fresh record and puts the outer one back after.
ShellState& CurrentShell();
