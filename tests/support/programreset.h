// One reset of every program-wide value, so that each test starts from a fresh program.
#pragma once

// Puts the start-up values, the settings (defaults), the WAD table (all slots empty), the play
// values, the list's display mode, the highlighted item, the search string, the text colours
// and the toolkit's DOS shell hook back to what a new run starts with, and drops every saved
// screen.
void ResetProgramState();
