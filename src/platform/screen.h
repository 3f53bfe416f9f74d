// The text screen: a grid of code-page-437 cells with attribute bytes, the cursor and its shape.
#pragma once

#include <cstdint>

constexpr int ScreenColumns = 80;
constexpr int ScreenMaxRows = 50;
// The 25-row mode on a 24-row terminal; the 43/50-row mode takes any height from 43 rows.
constexpr int ShortModeRows = 24;
constexpr int TallModeMinRows = 43;
constexpr int ScreenRowBytes = ScreenColumns * 2;           // 160
constexpr int ScreenBytes = ScreenMaxRows * ScreenRowBytes; // 8000

// Cell (x, y), 1-based, is at byte (y - 1) * 160 + (x - 1) * 2: character, then attribute
// (bits 0-3 foreground, 4-6 background, 7 blink). This grid is the single truth; presenters
// only show it.
struct TextScreen {
    uint8_t Cells[ScreenBytes];
    int Rows;            // rows of the current text mode: 24 or 25, or 43 to 50
    int CursorX;         // cursor column, 1-based
    int CursorY;         // cursor row, 1-based
    uint8_t CursorStart; // cursor shape: start scan line (32 hides the cursor)
    uint8_t CursorEnd;   // cursor shape: end scan line
};

extern TextScreen Screen;

// Offset of cell (x, y) in Screen.Cells.
inline int CellOffset(int x, int y) {
    return (y - 1) * ScreenRowBytes + (x - 1) * 2;
}

// True when the cursor shape hides the cursor.
inline bool CursorHidden() {
    return Screen.CursorStart >= 32 || (Screen.CursorStart == 0 && Screen.CursorEnd == 0);
}

// The rows of a text mode on a console that shows available rows: with the 8x8 font as many
// as it shows from 43 up to 50; else (and below 43) 25, or 24 when it shows exactly 24.
int TextModeRows(bool font8x8, int available);
// Sets the text mode of TextModeRows for the current console. Clears the screen to light
// grey on black.
void SetTextMode(bool font8x8);
