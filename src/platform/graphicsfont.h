// The 8 x 8 font of the graphics mode, read from the console fonts.
#pragma once

#include <cstdint>
#include <string>

// The 8 x 8 font: 8 rows of 8 pixels per character, the left pixel in the high bit.
struct GraphicsFont {
    bool Loaded = false;
    uint8_t Glyphs[256][8] = {};
};
// The font, loaded from the console fonts on first use.
const GraphicsFont& Font8x8();
// Reads a PSF (version 1 or 2, 8 pixels wide and 8 high, gzip-compressed or not) from a host
// path into font, the characters placed by the font's Unicode table when it has one (code
// page 437 positions otherwise); false when the file is missing or not such a font.
bool LoadPsfFont(const std::string& hostPath, GraphicsFont& font);
