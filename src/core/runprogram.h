// Running other programs while the program waits: host programs, or our own interpreter
// in-process, and their output written into the cell grid.
#pragma once

#include <string>

// What the screen does while a child program runs.
enum class ChildScreen {
    HandOver,  // the terminal is handed to the child (editor, viewer, shell, user batches)
    KeepCells, // the cell screen stays; the child's output and errors are captured and then
               // written into the grid at the cursor (archive commands, the item list's copy)
};

// Runs a program with a command line and waits for it; our own interpreter runs in-process.
// Gives the program's exit status (-1 when it could not be started).
int RunProgram(const std::string& path, const std::string& commandLine,
               ChildScreen screen = ChildScreen::HandOver);
// Writes text into the cell grid at the cursor as DOS output does: line ends, scrolling at
// the bottom row, each cell keeping its colour.
void WriteDosOutput(const std::string& text);
