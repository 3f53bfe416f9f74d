// The running-under text and running other programs while the program waits.
#pragma once

#include <string>

// The running-under text set by DetectSystem ("Linux v6.1").
extern std::string RunningUnderText;
// Exit status of the last program run by RunProgram (-1 when it could not be started).
extern int LastExitCode;

// The running-under text for a host name and release ("Linux", "6.1.0-18-amd64" -> "Linux v6.1").
std::string HostSystemText(const std::string& name, const std::string& release);
// Sets the running-under text from the host system's name and release.
void DetectSystem();
// The running-under text.
const std::string& RunningUnder();
// Runs a program with a command line and waits for it; our own interpreter runs in-process.
void RunProgram(const std::string& path, const std::string& commandLine);
