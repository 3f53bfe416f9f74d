// Running host programs with the terminal handed over.
#pragma once

#include <string>
#include <vector>

// Runs a host executable with arguments (argv[0] is the program, looked up on PATH when it
// holds no '/'), waiting for it to end. It does not hand the terminal over itself: callers
// call SuspendConsole/ResumeConsole around it. stdinPath/stdoutPath redirect to host paths
// ("" = inherit); appendOutput appends to stdoutPath. Returns the exit status, 128 + signal
// for a killed program, or -1 when it could not be started.
int RunHostProgram(const std::vector<std::string>& argv, const std::string& stdinPath = "",
                   const std::string& stdoutPath = "", bool appendOutput = false);
// Finds a host executable on PATH ("" when none).
std::string FindHostExecutable(const std::string& name);
// Directory of the running executable (where the other programs and TW.BAT are installed).
std::string OwnExecutableDir();
// The host system's name and release, e.g. "Linux" and "6.1.0-18-amd64".
void HostSystemName(std::string& name, std::string& release);
