// The saved game editor: the description of a saved game, written into its slot file.
#pragma once

// Edits saved game slot (0-5) of the WAD of record index; another slot, or one without its
// slot file, does nothing beyond saving and restoring the screen.
void SavedGameEditor(int index, int slot);
