// Screen primitives: current colours, the text writer, colour-coded text, framed windows,
// cell recolouring, screen save and restore, cursor shape and keyboard flush.
#pragma once

#include <cstdint>
#include <string>

// The current text attribute used by every write (bits 0-3 foreground, 4-6 background, 7 blink).
extern uint8_t TextAttr;

// The five frame sets (index 1-5): corners, lines and the title brackets.
extern const uint8_t WindowStyles[6][8];

// Sets the foreground: 16-31 give colour n - 16 blinking, 0-15 clear the blink bit.
void SetForeground(int n);
// Sets the background to n mod 8, keeping the foreground and blink bit.
void SetBackground(int n);
// Moves the writer cursor to column x, row y (1-based).
void GotoXY(int x, int y);
// Column of the writer cursor.
int WhereX();
// Row of the writer cursor.
int WhereY();
// Writes one character at the cursor in the current colours and advances the cursor; past
// column 80 it goes to column 1 of the next row (the screen never scrolls).
void WriteChar(uint8_t c);
// Writes plain text (no colour escapes) with WriteChar.
void WriteText(const std::string& text);
// Fills every row in use with blanks in the current attribute; cursor to (1, 1).
void ClearScreen();
// Writes colour-coded text (byte 3 + two digits sets the foreground), optionally centred on
// the cursor's row by its visible length.
void WriteColourText(const std::string& text, bool centred);
// Frame styles of DrawWindow; 3 and 4 mix single and double lines, 5 is blank.
constexpr int SingleFrame = 1;
constexpr int DoubleFrame = 2;

// A framed window: the frame style, corners and colours, the bracketed title and footer in
// their own colours, whether the interior is cleared (else left black) and the drop shadow.
struct WindowLayout {
    int Style = DoubleFrame;
    int X1, Y1, X2, Y2;
    int Fg, Bg;
    int TitleColour = 14;
    int FooterColour = 14;
    std::string Title = "";
    std::string Footer = "";
    bool ClearInterior = true;
    bool Shadow = true;
};

// Draws the window w; frame colours equal to the interior's give the blank style 5.
void DrawWindow(const WindowLayout& w);
// Rewrites the character of cell (x, y) in fg on bg; the cursor stays, the colours stay fg/bg.
void RecolourCell(int x, int y, uint8_t fg, uint8_t bg);
// The character shown in cell (x, y).
uint8_t ReadScreenChar(int x, int y);
// RecolourCell on columns x1..x2 of one row; nothing when x2 < x1.
void PaintBar(int row, int x1, int x2, uint8_t fg, uint8_t bg);
// The selection bar: PaintBar in black on light grey.
void HighlightBar(int row, int x1, int x2);
// Pushes a copy of the whole cell array (8000 bytes) and returns its handle.
int SaveScreen();
// Number of saved screens now held.
int SavedScreenCount();
// Copies a saved screen back; with release the copy and every later one are discarded.
void RestoreScreen(int handle, bool release);
// Sets the cursor's scan lines; 0, 0 hides it.
void SetCursorShape(uint8_t startLine, uint8_t endLine);
// Shows the cursor as an underline (scan lines 6-7).
void CursorOn();
// Hides the cursor.
void CursorOff();
// Discards every keystroke waiting in the keyboard buffer.
void FlushKeyboard();
