// The main command loop over the WAD list.
#pragma once

#include "core/listcursor.h"

// Runs the main list until the user confirms the exit.
void MainLoop();
