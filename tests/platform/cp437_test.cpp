// Code page 437 translation: the glyphs the program draws, UTF-8 output and the way back.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

struct GlyphCase {
    uint8_t Byte;
    char32_t Unicode;
    const char* Utf8;
};

// Box lines, corners, arrows and the block the program draws, and the control-range glyphs.
const GlyphCase Glyphs[] = {
    {0xB3, 0x2502, "│"}, {0xBA, 0x2551, "║"}, {0xBF, 0x2510, "┐"},        {0xC0, 0x2514, "└"},
    {0xC4, 0x2500, "─"}, {0xC8, 0x255A, "╚"}, {0xC9, 0x2554, "╔"},        {0xCD, 0x2550, "═"},
    {0xDA, 0x250C, "┌"}, {0xD9, 0x2518, "┘"}, {0xBB, 0x2557, "╗"},        {0xBC, 0x255D, "╝"},
    {0xD5, 0x2552, "╒"}, {0xB8, 0x2555, "╕"}, {0xD4, 0x2558, "╘"},        {0xBE, 0x255B, "╛"},
    {0xD6, 0x2553, "╓"}, {0xB7, 0x2556, "╖"}, {0xD3, 0x2559, "╙"},        {0xBD, 0x255C, "╜"},
    {0x10, 0x25BA, "►"}, {0x11, 0x25C4, "◄"}, {0x18, 0x2191, "↑"},        {0x19, 0x2193, "↓"},
    {0xFE, 0x25A0, "■"}, {0x01, 0x263A, "☺"}, {0x1F, 0x25BC, "▼"},        {0x7F, 0x2302, "⌂"},
    {0x80, 0x00C7, "Ç"}, {0xE1, 0x00DF, "ß"}, {0xFF, 0x00A0, "\xC2\xA0"}, {'A', 'A', "A"},
    {0x00, 0x0020, " "}, {0x20, 0x0020, " "},
};

TEST(Cp437, GlyphsAndUtf8) {
    for (const GlyphCase& g : Glyphs) {
        SCOPED_TRACE(static_cast<int>(g.Byte));
        EXPECT_EQ(Cp437ToUnicode(g.Byte), g.Unicode);
        EXPECT_EQ(Cp437ToUtf8(g.Byte), g.Utf8);
    }
}

TEST(Cp437, EveryByteButNulRoundTrips) {
    // 00 shows as a blank, so a blank reads back as 20; every other byte has its own glyph.
    for (int b = 1; b < 256; b++) {
        char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_GE(u, 0x20u) << b; // never a control code on the screen
        EXPECT_EQ(UnicodeToCp437(u), b) << b;
    }
    EXPECT_EQ(UnicodeToCp437(0x20), 0x20);
    EXPECT_EQ(UnicodeToCp437(0x20AC), -1); // the euro sign is not in code page 437
}

TEST(Cp437, Utf8Lengths) {
    std::string s;
    AppendUtf8(s, 0x41);
    AppendUtf8(s, 0xE9);
    AppendUtf8(s, 0x2554);
    AppendUtf8(s, 0x1F600);
    EXPECT_EQ(s, "A\xC3\xA9\xE2\x95\x94\xF0\x9F\x98\x80");
}

} // namespace
