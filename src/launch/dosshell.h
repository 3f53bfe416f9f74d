// The DOS shell, editing text files and hook batches, and the item list's move at start-up.
#pragma once

// Runs the command interpreter interactively until the user types EXIT; the screen, the
// cursor position and the current directory are put back afterwards.
void DosShell();
// Asks for a file name and edits that file with the configured editor.
void EditTextFile();
// The ".IN/.OUT Batch Files" menu: edits the hook batches of the WAD of record index.
void EditHookBatches(int index);
// Creates the data directory when missing and moves a leftover item list into it.
void MoveItemList();
