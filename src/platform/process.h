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
// Sends this process's standard output and error, and so those of the programs it starts, into
// a private temporary file until EndOutputCapture; false (nothing changed) when it cannot.
bool BeginOutputCapture();
// Puts standard output and error back and returns what was written meanwhile (its last
// maxBytes bytes when there was more).
std::string EndOutputCapture(size_t maxBytes);
// The orderly end on a signal: SIGHUP and SIGTERM at any time, SIGINT while no child program
// or batch runs. The handlers only note the signal and pass it on to a running child (SIGHUP
// as SIGHUP, the others as SIGTERM), which is then waited for: a child still there two seconds
// later gets SIGHUP, two seconds after that SIGKILL. CheckShutdown, called where the program
// waits, runs shutdown(signal), which must end the process.
void InstallShutdownSignals(void (*shutdown)(int sig));
// Runs the shutdown once when a signal has been noted; returns at once otherwise.
void CheckShutdown();
// Brackets a child program or in-process batch run: SIGINT belongs to it meanwhile.
void BeginChildRun();
void EndChildRun();
// True for a regular host file this user may execute.
bool IsExecutableFile(const std::string& hostPath);
// The directories of the host PATH in order; an empty entry is the current directory ".", and
// an unset PATH is /usr/local/bin:/usr/bin:/bin.
std::vector<std::string> HostPathDirectories();
// Finds a host executable on PATH ("" when none).
std::string FindHostExecutable(const std::string& name);
// Directory of the running executable (where the other programs are installed).
std::string OwnExecutableDir();
// Directory of the shipped data (TW.BAT, the item lists, the network drivers, the engine
// adapters): share/tarnwick beside the executable's directory, as the build tree, an install
// prefix and an unpacked package all have it; "" when there is none.
std::string OwnDataDir();
// The host system's name and release, e.g. "Linux" and "6.1.0-18-amd64".
void HostSystemName(std::string& name, std::string& release);
