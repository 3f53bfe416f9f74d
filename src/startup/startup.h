// Program entry: start-up steps, the two modes and the single exit path.
#pragma once

#include <string>
#include <vector>

// Runs the program with its command-line arguments (without the program name); never returns.
[[noreturn]] void TarnwickMain(const std::vector<std::string>& args);
// Restores the screen, writes the message for code, shows the information screen and ends
// the process with code as its exit status (0 is the normal end).
[[noreturn]] void FatalExit(int code);
// Fills GameMode, BaseName, GameExecutable and table slot 1 for mode 1 (DOOM) or 2 (DOOM II).
void SetUpMode(int mode);
// Ends the program after a shutdown signal (SIGHUP, SIGTERM, SIGINT): configuration and
// clean-up as at a normal exit once the main loop has started, exit status 128 + sig.
[[noreturn]] void EndOnSignal(int sig);
// The configuration's screen blank minutes: the key wait's ScreenBlankMinutes.
int ConfiguredBlankMinutes();
