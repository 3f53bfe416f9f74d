// VGA attribute bytes as terminal colours, and the final screen as plain terminal text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"

// How a cell attribute is shown on a curses terminal: curses colour numbers plus bold and
// blink.
struct CellStyle {
    int Foreground; // curses colour 0-15
    int Background; // curses colour 0-7
    bool Bold;      // bright foreground on a terminal with fewer than 16 colours
    bool Blink;
};

// The curses style of a VGA attribute (bits 0-3 foreground, 4-6 background, 7 blink) on a
// terminal with the given number of colours: bright colours are colours 8-15 when it has at
// least 16, else the plain colour in bold.
CellStyle StyleForAttribute(uint8_t attribute, int colours);
// The ANSI SGR sequence selecting a VGA attribute; light grey on black (07) is the
// terminal's own default colours.
std::string AnsiSequenceForAttribute(uint8_t attribute);
// The rows of the screen in use as terminal text (ANSI colours, trailing blanks on black
// trimmed), ending with the cursor moved to the screen's cursor row and column. The
// characters are UTF-8, or their plain ASCII substitutes when utf8 is false (a terminal
// whose locale is not UTF-8 gets no byte above 7F).
std::string FinalScreenText(const TextScreen& screen, bool utf8 = true);
