// The text screen grid and the text modes.
#include "platform/screen.h"

#include <cstring>

#include "platform/console.h"

TextScreen Screen = {{}, 25, 1, 1, 6, 7};

int TextModeRows(bool font8x8, int available) {
    if (font8x8 && available >= TallModeMinRows)
        return available > ScreenMaxRows ? ScreenMaxRows : available;
    // A 24-row terminal (xterm's default) shows the 25-row mode with one row less.
    return available == ShortModeRows ? ShortModeRows : 25;
}

void SetTextMode(bool font8x8) {
    int rows = TextModeRows(font8x8, CurrentConsole().MaxRows());
    Screen.Rows = rows;
    for (int i = 0; i < ScreenBytes; i += 2) {
        Screen.Cells[i] = ' ';
        Screen.Cells[i + 1] = 0x07;
    }
    Screen.CursorX = 1;
    Screen.CursorY = 1;
}
