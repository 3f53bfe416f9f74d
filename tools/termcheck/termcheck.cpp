// termcheck: shows a framed, coloured test picture on the terminal and echoes the PC key codes
// it reads until Esc; 'x' runs a child program with the terminal handed over. "termcheck
// bars" shows rows 1, 2 and 25 as full-width blue bars with text only at their left, as the
// main screen's title rows and help row are.
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace {

void Put(int x, int y, uint8_t ch, uint8_t attribute) {
    Screen.Cells[CellOffset(x, y)] = ch;
    Screen.Cells[CellOffset(x, y) + 1] = attribute;
}

void Write(int x, int y, const std::string& text, uint8_t attribute) {
    for (unsigned char c : text) Put(x++, y, c, attribute);
}

// A frame from (x1, y1) to (x2, y2) with the corner and line characters given, filled.
void Frame(int x1, int y1, int x2, int y2, const uint8_t chars[6], uint8_t attribute) {
    // chars: top-left, horizontal, top-right, vertical, bottom-left, bottom-right
    for (int y = y1; y <= y2; y++) {
        for (int x = x1; x <= x2; x++) {
            uint8_t ch = ' ';
            bool top = y == y1, bottom = y == y2, left = x == x1, right = x == x2;
            if (top && left)
                ch = chars[0];
            else if (top && right)
                ch = chars[2];
            else if (bottom && left)
                ch = chars[4];
            else if (bottom && right)
                ch = chars[5];
            else if (top || bottom)
                ch = chars[1];
            else if (left || right)
                ch = chars[3];
            Put(x, y, ch, attribute);
        }
    }
}

void DrawPicture() {
    const uint8_t doubleLine[6] = {0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
    const uint8_t singleLine[6] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};
    Frame(5, 2, 76, 14, doubleLine, 0x1F);
    Write(33, 2, " Terminal Check ", 0x1E);
    Frame(8, 4, 30, 7, singleLine, 0x1B);
    Write(10, 5, "Single frame", 0x1B);
    // The mixed corners and the arrows the program draws.
    const uint8_t mixed[] = {0xD5, 0xB8, 0xD4, 0xBE, 0xD6, 0xB7, 0xD3,
                             0xBD, 0x10, 0x11, 0x18, 0x19, 0xFE};
    int x = 34;
    for (uint8_t ch : mixed) Put(x++, 5, ch, 0x1F);
    Write(8, 9, "Red", 0x4C);
    Write(13, 9, "Green", 0x2A);
    Write(20, 9, "Magenta", 0x5D);
    Write(29, 9, "Blink", 0x8E);
    for (int c = 0; c < 16; c++)
        Put(8 + c, 11, static_cast<uint8_t>(c < 10 ? '0' + c : 'A' + c - 10),
            static_cast<uint8_t>(c));
    Write(8, 13, "Keys echo below; Esc ends; x runs a child program", 0x17);
}

// Full-width blue rows whose right part is blanks: drawn correctly only when every cell is
// sent, not erased with the current colour.
void DrawBars() {
    for (int y : {1, 2, 25})
        for (int x = 1; x <= ScreenColumns; x++) Put(x, y, ' ', 0x1F);
    Write(2, 1, "Bar One", 0x1E);
    Write(2, 25, "F1 Help", 0x1F);
}

} // namespace

int main(int argc, char** argv) {
    SetTextMode(false);
    if (argc > 1 && std::strcmp(argv[1], "bars") == 0)
        DrawBars();
    else
        DrawPicture();
    Screen.CursorStart = 32; // hidden
    Screen.CursorEnd = 0;
    std::string line = "Keys:";
    int row = 17;
    bool extended = false;
    for (;;) {
        Write(1, row, line, 0x07);
        Screen.CursorX = static_cast<int>(line.size()) + 1;
        Screen.CursorY = row;
        uint8_t b = ReadKeyByte();
        if (!extended && b == 27) break;
        line += " " + std::to_string(b);
        if (line.size() > 74) {
            Write(1, row, line, 0x07);
            row = row < 20 ? row + 1 : 17;
            line = "Keys:";
            for (int c = 1; c <= ScreenColumns; c++) Put(c, row, ' ', 0x07);
        }
        if (!extended && b == 'x') {
            SuspendConsole();
            int status = RunHostProgram({"/bin/sh", "-c", "echo child running; exit 7"});
            ResumeConsole();
            Write(1, 22, "Child: " + std::to_string(status), 0x07);
        }
        extended = !extended && b == 0;
    }
    Write(1, 23, "Done", 0x07);
    Screen.CursorX = 1;
    Screen.CursorY = 24;
    HostExit(0);
}
