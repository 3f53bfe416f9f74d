// Text and number formatting: padding, upper case, lenient parsing, thousands, hex and bits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/asciicase.h"

// Longest text the program keeps; longer results are cut to it.
constexpr size_t MaxTextLength = 255;

// Pads text with fill up to width: side 0 in front (right-aligns), side 1 behind (left-aligns).
// A text as long as width or longer comes back unchanged.
std::string PadText(const std::string& text, int width, int side, char fill);
// Centres text on a 79-character line: 39 - length div 2 blanks in front, blanks up to 79.
std::string CentreLine(const std::string& text);
// Letter case: AsciiUpper and AsciiLower of platform/asciicase.h.
// Decimal text of n, a minus sign for negatives.
std::string IntToText(int32_t n);
// Lenient integer conversion: the value of the valid leading part (decimal or "$" hex), else 0.
int32_t ParseNumber(const std::string& text);
// Lenient real conversion: the value of the valid leading part, else 0.
double ParseReal(const std::string& text);
// Decimal text of n with sep before every group of three digits from the right.
std::string GroupThousands(int32_t n, char sep);
// 16 characters "0"/"1", most significant bit first.
std::string BitText16(uint16_t w);
// 8 characters "0"/"1", most significant bit first.
std::string BitText8(uint8_t b);
// 4 upper-case hexadecimal digits.
std::string HexText16(uint16_t w);
// 2 upper-case hexadecimal digits.
std::string HexText8(uint8_t b);
// Value of a text of hexadecimal digits (either case); other characters count as 0.
uint32_t HexValue(const std::string& text);
// high * 256 + low.
uint16_t MakeWord(uint8_t high, uint8_t low);
// Steps v by step (mod 256); past limit it goes back to resetTo.
void CycleValue(uint8_t& v, uint8_t resetTo, uint8_t limit, uint8_t step);
