// Key sequences that drive Tarnwick's screens in a tmux session, shared by the terminal tests.
#pragma once

#include <string>

#include "support/tmuxsession.h"

// Quits from the main list: Esc, Y at "Exit Tarnwick", then waits up to seconds for the
// "EXIT=0" that the session's command prints after Tarnwick ends. True when both came.
bool TmuxQuitTarnwick(const TmuxSession& s, int seconds = 10);

// On the Game Options screen with the bar on its first row: sets DEMO Mode to PlayBack (Up
// wraps to that row, and PlayBack is its last choice) and names the demo by typing name,
// which the screen then shows as shown. True when each step's screen came.
bool TmuxChooseDemoPlayback(const TmuxSession& s, const std::string& name,
                            const std::string& shown);
