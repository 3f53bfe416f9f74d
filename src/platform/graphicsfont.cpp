// The 8 x 8 graphics font, read at run time from Debian's console fonts (PSF, gzip-compressed).
#include "platform/graphicsfont.h"

#include <zlib.h>

#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/graphics.h"

namespace {

// The console fonts tried in order; the Latin ones hold every character code page 437 has.
const char* const FontPaths[] = {
    "/usr/share/consolefonts/Lat15-VGA8.psf.gz",
    "/usr/share/consolefonts/Uni2-VGA8.psf.gz",
    "/usr/share/consolefonts/Uni1-VGA8.psf.gz",
    "/usr/share/consolefonts/Lat2-VGA8.psf.gz",
};

// Reads a whole file, decompressing it when it is gzip-compressed (zlib reads plain files too).
bool ReadFontFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Bytes are appended piece by piece, and the size cap bounds memory use for an unexpectedly
    // huge file.
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    uint8_t buffer[8192];
    int n;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + n);
        if (bytes.size() > (1u << 22)) break; // no console font is this large
    }
    gzclose(in);
    // A negative n is a read error and fails even if some bytes had already arrived; an empty file
    // fails too.
    return n >= 0 && !bytes.empty();
}

// Reads a little-endian 32-bit value; the caller must have checked that four bytes exist at the
// offset. The cast keeps the top byte from being shifted into the sign bit of an int.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Decodes one UTF-8 character of the PSF 2 Unicode table at b[at]; advances at.
uint32_t NextUtf8(const std::vector<uint8_t>& b, size_t& at, size_t end) {
    // Needs at < end on entry. The lead byte gives the number of following bytes: C3 A9 starts
    // with code 3 and one more byte, giving (3 << 6) | 0x29 = 0xE9.
    uint8_t c = b[at++];
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t code = more == 3 ? c & 7 : more == 2 ? c & 15 : more == 1 ? c & 31 : c;
    while (more-- > 0 && at < end) code = (code << 6) | (b[at++] & 0x3F);
    return code;
}

} // namespace

// The font is written only after all header and size checks pass, so a failed attempt leaves it
// untouched and the next path can be tried with the same object.
bool LoadPsfFont(const std::string& hostPath, GraphicsFont& font) {
    std::vector<uint8_t> b;
    if (!ReadFontFile(hostPath, b)) return false;
    size_t glyphs = 0, glyphBytes = 0, start = 0;
    bool hasTable = false, psf2 = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        glyphs = (b[2] & 1) ? 512 : 256;
        hasTable = (b[2] & 6) != 0;
        glyphBytes = b[3];
        start = 4;
    } else if (b.size() >= 32 && Get32(b, 0) == 0x864AB572u) {
        psf2 = true;
        start = Get32(b, 8);
        hasTable = (Get32(b, 12) & 1) != 0;
        glyphs = Get32(b, 16);
        glyphBytes = Get32(b, 20);
        if (Get32(b, 24) != 8 || Get32(b, 28) != 8) return false;
    } else {
        return false;
    }
    // The order matters: start is checked before it is subtracted, which would otherwise wrap
    // around. Dividing the remaining size avoids a multiplication with values from the file.
    if (glyphBytes != 8 || glyphs == 0 || glyphs > 65536 || start > b.size() ||
        (b.size() - start) / 8 < glyphs)
        return false;
    // Which glyph shows each Unicode character.
    std::map<uint32_t, size_t> glyphOf;
    // The Unicode table follows the last glyph directly, with one entry per glyph in glyph order.
    size_t at = start + glyphs * 8;
    if (hasTable) {
        for (size_t g = 0; g < glyphs && at < b.size(); g++) {
            if (psf2) {
                bool sequence = false;
                while (at < b.size() && b[at] != 0xFF) {
                    if (b[at] == 0xFE) {
                        // What follows this mark are character sequences, which are still decoded
                        // to keep the position right but not recorded.
                        sequence = true;
                        at++;
                        continue;
                    }
                    uint32_t code = NextUtf8(b, at, b.size());
                    // emplace keeps the first glyph when several claim the same character.
                    if (!sequence) glyphOf.emplace(code, g);
                }
                // Steps over the end mark so that the next glyph starts at its own entry.
                at++;
            } else {
                bool sequence = false;
                while (at + 1 < b.size()) {
                    uint16_t code = static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
                    at += 2;
                    if (code == 0xFFFF) break;
                    if (code == 0xFFFE)
                        sequence = true;
                    else if (!sequence)
                        glyphOf.emplace(code, g);
                }
            }
        }
    }
    for (int c = 0; c < 256; c++) {
        // Without a table the character code itself is the glyph number; with one, code 0 borrows
        // the glyph of the space.
        size_t g = static_cast<size_t>(c);
        if (hasTable) {
            auto found = glyphOf.find(c == 0 ? 0x20 : Cp437ToUnicode(static_cast<uint8_t>(c)));
            if (found == glyphOf.end()) continue; // the font cannot show it: stays blank
            g = found->second;
        }
        // A font with 128 glyphs and no table leaves characters 128 to 255 blank.
        if (g >= glyphs) continue;
        for (int row = 0; row < 8; row++) font.Glyphs[c][row] = b[start + g * 8 + row];
    }
    font.Loaded = true;
    return true;
}

const GraphicsFont& Font8x8() {
    static GraphicsFont font;
    static bool tried = false;
    if (!tried) {
        // Set before the attempts, so when no font loads the disk is not searched again and
        // callers keep getting a font with Loaded false.
        tried = true;
        for (const char* path : FontPaths)
            if (LoadPsfFont(path, font)) break;
    }
    return font;
}
