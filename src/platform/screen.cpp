// The text screen grid and the text modes.
#include "platform/screen.h"

#include <cstring>

#include "platform/console.h"

TextScreen Screen = {{}, 25, 1, 1, 6, 7};

void SetTextMode(bool font8x8) {
    int rows = 25;
    if (font8x8) {
        int available = CurrentConsole().MaxRows();
        // A console with 45 rows gets 43; one with fewer than 43 stays at 25.
        if (available >= 50)
            rows = 50;
        else if (available >= 43)
            rows = 43;
    }
    Screen.Rows = rows;
    // Blanks all 50 rows, even those beyond Rows; the cursor shape is left as it was.
    for (int i = 0; i < ScreenBytes; i += 2) {
        Screen.Cells[i] = ' ';
        Screen.Cells[i + 1] = 0x07;
    }
    Screen.CursorX = 1;
    Screen.CursorY = 1;
}
