// Screen primitives: the text writer, colour-coded text, framed windows and saved screens.
#include "ui/textwindow.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/screen.h"
#include "util/textnum.h"

// Draws text and windows into Screen.Cells, a grid in memory that holds a character byte and then
// an attribute byte for each cell. Text and frames go through WriteChar, which takes its colours
// from TextAttr and its place from the cursor in Screen, so callers set both first. Colours stay
// as the last call left them, while RecolourCell puts the cursor back. SaveScreen and
// RestoreScreen copy the whole grid to and from a stack of pictures, without cursor or colours.
uint8_t TextAttr = 0x07;

const uint8_t WindowStyles[6][8] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, // unused
    {0xDA, 0xBF, 0xC4, 0xB3, 0xC0, 0xD9, 0x5B, 0x5D}, // single line
    {0xC9, 0xBB, 0xCD, 0xBA, 0xC8, 0xBC, 0x5B, 0x5D}, // double line
    {0xD5, 0xB8, 0xCD, 0xB3, 0xD4, 0xBE, 0x5B, 0x5D}, // double horizontal, single vertical
    {0xD6, 0xB7, 0xC4, 0xBA, 0xD3, 0xBD, 0x5B, 0x5D}, // single horizontal, double vertical
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, // blank
};

namespace {

// Used as a stack: a handle is an index here, valid only until its own or an earlier picture is
// released.
std::vector<std::array<uint8_t, ScreenBytes>> SavedScreens;

bool InGrid(int x, int y) {
    return x >= 1 && x <= ScreenColumns && y >= 1 && y <= ScreenMaxRows;
}

// One frame row: corners at x1 and x2, lines between, brackets at w and v when bracketed.
void FrameRow(const uint8_t* set, int left, int right, int x1, int x2, int y, bool bracketed, int w,
              int v) {
    for (int x = x1; x <= x2; x++) {
        uint8_t c;
        if (x == x1)
            c = set[left];
        else if (x == x2)
            c = set[right];
        else if (!bracketed || x < w || x > v)
            c = set[2];
        else if (x == w)
            c = set[6];
        else if (x == v)
            c = set[7];
        else
            c = ' ';
        GotoXY(x, y);
        WriteChar(c);
    }
}

} // namespace

void SetForeground(int n) {
    // With background 1, n = 20 gives 0x10 | 0x04 | 0x80 = 0x94: colour 4, blinking.
    if (n >= 16)
        TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | (n % 16) | 0x80);
    else
        TextAttr = static_cast<uint8_t>((TextAttr & 0x70) | (n & 0x0F));
}

void SetBackground(int n) {
    TextAttr = static_cast<uint8_t>((TextAttr & 0x8F) | ((n % 8) << 4));
}

// The move is dropped whole, not clamped, so the next write lands where the cursor already was.
void GotoXY(int x, int y) {
    // As the DOS CRT unit: a position outside the screen is ignored.
    if (x < 1 || x > ScreenColumns || y < 1 || y > Screen.Rows) return;
    Screen.CursorX = x;
    Screen.CursorY = y;
}

int WhereX() {
    return Screen.CursorX;
}
int WhereY() {
    return Screen.CursorY;
}

void WriteChar(uint8_t c) {
    if (InGrid(Screen.CursorX, Screen.CursorY)) {
        int at = CellOffset(Screen.CursorX, Screen.CursorY);
        Screen.Cells[at] = c;
        Screen.Cells[at + 1] = TextAttr;
    }
    // The cursor advances even when no cell was written. After column 80 of the last row it
    // returns to column 1 of that same row, so further text overwrites it.
    Screen.CursorX++;
    if (Screen.CursorX > ScreenColumns) {
        Screen.CursorX = 1;
        if (Screen.CursorY < Screen.Rows) Screen.CursorY++;
    }
}

void WriteText(const std::string& text) {
    for (unsigned char c : text) WriteChar(c);
}

void ClearScreen() {
    for (int y = 1; y <= Screen.Rows; y++) {
        for (int x = 1; x <= ScreenColumns; x++) {
            int at = CellOffset(x, y);
            Screen.Cells[at] = ' ';
            Screen.Cells[at + 1] = TextAttr;
        }
    }
    Screen.CursorX = 1;
    Screen.CursorY = 1;
}

void WriteColourText(const std::string& text, bool centred) {
    if (centred) {
        int escapes = 0;
        for (char c : text)
            if (c == 3) escapes++;
        int visible = static_cast<int>(text.size()) - 3 * escapes;
        // 40 visible characters give (81 - 40) / 2 = 20, so columns 20 to 59. From 80 characters
        // on the result is 0 or less, which GotoXY ignores, and the text starts at the current
        // column.
        GotoXY((81 - visible) / 2, WhereY());
    }
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == 3) {
            SetForeground(ParseNumber(text.substr(i + 1, 2)));
            // Together with the loop's own step this passes the three escape bytes. The colour
            // stays set after the return.
            i += 2;
        } else {
            WriteChar(static_cast<uint8_t>(text[i]));
        }
    }
}

void DrawWindow(const WindowLayout& w) {
    const int x1 = w.X1, y1 = w.Y1, x2 = w.X2, y2 = w.Y2;
    const uint8_t fg = static_cast<uint8_t>(w.Fg), bg = static_cast<uint8_t>(w.Bg);
    const std::string& title = w.Title;
    const std::string& footer = w.Footer;
    int style = w.Style;
    if (fg == bg) style = 5;
    if (style < 1 || style > 5) style = 1;
    const uint8_t* set = WindowStyles[style];

    int t = static_cast<int>(title.size());
    int tw = x1 + (x2 - x1 - t - 2) / 2;
    int tv = tw + t + 3;
    int f = static_cast<int>(footer.size());
    int fw = x1 + (x2 - x1 - f - 2) / 2;
    int fv = fw + f + 3;

    SetForeground(fg);
    SetBackground(bg);
    FrameRow(set, 0, 1, x1, x2, y1, t > 0, tw, tv);
    for (int y = y1 + 1; y <= y2 - 1; y++) {
        for (int x = x1; x <= x2; x++) {
            GotoXY(x, y);
            if (x == x1 || x == x2) {
                WriteChar(set[3]);
            } else {
                if (!w.ClearInterior) SetBackground(0);
                WriteChar(' ');
                SetBackground(bg);
            }
        }
    }
    FrameRow(set, 4, 5, x1, x2, y2, f > 0, fw, fv);

    if (t > 0) {
        SetForeground(static_cast<uint8_t>(w.TitleColour));
        SetBackground(bg);
        GotoXY(tw + 2, y1);
        WriteText(title);
    }
    if (f > 0) {
        SetForeground(static_cast<uint8_t>(w.FooterColour));
        SetBackground(bg);
        GotoXY(fw + 2, y2);
        WriteText(footer);
    }
    if (w.Shadow) {
        for (int x = x1 + 2; x <= x2 + 2; x++) RecolourCell(x, y2 + 1, 8, 0);
        for (int y = y1 + 1; y <= y2; y++) {
            RecolourCell(x2 + 1, y, 8, 0);
            RecolourCell(x2 + 2, y, 8, 0);
        }
    }
    SetBackground(bg);
}

void RecolourCell(int x, int y, uint8_t fg, uint8_t bg) {
    uint8_t c = ReadScreenChar(x, y);
    int savedX = Screen.CursorX, savedY = Screen.CursorY;
    SetForeground(fg);
    SetBackground(bg);
    // The cursor is set directly because GotoXY refuses rows below Screen.Rows, while InGrid
    // accepts rows up to ScreenMaxRows.
    if (InGrid(x, y)) {
        Screen.CursorX = x;
        Screen.CursorY = y;
        WriteChar(c);
    }
    Screen.CursorX = savedX;
    Screen.CursorY = savedY;
}

uint8_t ReadScreenChar(int x, int y) {
    if (!InGrid(x, y)) return ' ';
    return Screen.Cells[CellOffset(x, y)];
}

void PaintBar(int row, int x1, int x2, uint8_t fg, uint8_t bg) {
    for (int x = x1; x <= x2; x++) RecolourCell(x, row, fg, bg);
}

void HighlightBar(int row, int x1, int x2) {
    PaintBar(row, x1, x2, 0, 7);
}

int SaveScreen() {
    SavedScreens.emplace_back();
    std::memcpy(SavedScreens.back().data(), Screen.Cells, ScreenBytes);
    return static_cast<int>(SavedScreens.size()) - 1;
}

int SavedScreenCount() {
    return static_cast<int>(SavedScreens.size());
}

void RestoreScreen(int handle, bool release) {
    if (handle < 0 || handle >= static_cast<int>(SavedScreens.size())) return;
    std::memcpy(Screen.Cells, SavedScreens[handle].data(), ScreenBytes);
    // Releasing handle 1 of 0, 1 and 2 leaves just 0, so inner saves must be finished with before
    // an outer one is released.
    if (release) SavedScreens.resize(handle);
}

void SetCursorShape(uint8_t startLine, uint8_t endLine) {
    if (startLine == 0 && endLine == 0) startLine = 32;
    Screen.CursorStart = startLine;
    Screen.CursorEnd = endLine;
}

void CursorOn() {
    SetCursorShape(6, 7);
}
void CursorOff() {
    SetCursorShape(0, 0);
}
void FlushKeyboard() {
    FlushKeys();
}
