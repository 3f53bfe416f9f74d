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
// What the screen does while a child program runs.
enum class ChildScreen {
    HandOver,  // the terminal is handed to the child (editor, viewer, shell, user batches)
    KeepCells, // the cell screen stays; the child's output and errors are captured and then
               // written into the grid at the cursor (archive commands, the item list's copy)
};

// Runs a program with a command line and waits for it; our own interpreter runs in-process.
void RunProgram(const std::string& path, const std::string& commandLine,
                ChildScreen screen = ChildScreen::HandOver);
// Writes text into the cell grid at the cursor as DOS output does: line ends, scrolling at
// the bottom row, each cell keeping its colour.
void WriteDosOutput(const std::string& text);
