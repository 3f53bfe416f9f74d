// Genuine DOS programs run in DOSBox (the interpreter's program start hands them over).
#pragma once

#include <string>

// True for a DOS executable: an MZ header, or a .COM file that is no script or host program.
bool IsDosExecutable(const std::string& hostPath);
// Runs a DOS program in DOSBox with the argument text and the current redirections, and sets
// the ERRORLEVEL to its status (1 when it could not run, with a one-line message).
void RunDosProgram(const std::string& hostPath, const std::string& argText);
