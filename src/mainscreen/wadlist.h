// The main screen: the paged WAD list, its frame, status numbers and cursor marks.
#pragma once

#include <cstdint>

// Clears the screen to blue and draws the title rows, the help hint and the list frame.
void DrawMainScreen();
// Writes the page, page count, WAD count and tagged count into the frame's footer.
void DrawStatusNumbers(uint8_t page, uint8_t pageCount);
// Draws the rows of page and corrects the cursor row and index to a drawn row.
void DrawListPage(uint8_t page, uint8_t& cursorRow, uint16_t& cursorIndex);
// Corrects the cursor row and index as DrawListPage does, without drawing.
void FitCursorToPage(uint8_t page, uint8_t& cursorRow, uint16_t& cursorIndex);
// The highlight test: true when slot i is drawn in its own colours.
bool RowMatches(int i);
// Shows or removes the two cursor marks on a list row.
void ShowCursorMarks(uint8_t row);
void HideCursorMarks(uint8_t row);
// Number of list pages for the current WAD count.
uint8_t PageCountOf(uint16_t count);
