// Code page 437: the PC text screen's characters translated to Unicode and back.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character shown for a code-page-437 byte (00 is a blank, 01-1F and 7F the PC's
// graphic symbols).
char32_t Cp437ToUnicode(uint8_t byte);
// The code-page-437 byte showing a Unicode character, or -1 when there is none (space maps to
// 0x20, never to 0x00).
int UnicodeToCp437(char32_t code);
// Appends the UTF-8 encoding of a Unicode character.
void AppendUtf8(std::string& out, char32_t code);
// The UTF-8 text for a code-page-437 byte.
std::string Cp437ToUtf8(uint8_t byte);
// How a code-page-437 byte is shown on a terminal whose character set is not Unicode: the
// letter of the VT100 alternate character set that curses draws it with (0 when it has
// none) and a plain ASCII substitute for when there is no alternate character set either.
struct NarrowGlyph {
    char Acs;
    char Plain;
};
NarrowGlyph Cp437NarrowGlyph(uint8_t byte);
