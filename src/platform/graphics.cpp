// The graphics framebuffer and its primitives: pixels, clipped solid and dashed lines, circles,
// rectangles and 8 x 8 text.
#include "platform/graphics.h"

#include <cstdlib>
#include <cstring>

#include "platform/graphicsfont.h"

// Drawing goes straight into one global framebuffer, using a current colour and a dash flag kept
// as file state and read at the moment of drawing. Lines are clipped first and then stepped
// without further bounds checks, and a rectangle is four such lines. Circles and text go through
// PutPixel, which drops points off the screen, unless a circle lies wholly inside. Colours are
// masked to four bits before they are stored, so a pixel set here can index the 16-entry palette.
Framebuffer Graphics;

const uint32_t VgaPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

uint8_t Colour = 15;
bool Dashed = false;
// The VGA dashed line pattern: one bit per pixel along the line, the high bit first.
constexpr uint16_t DashPattern = 0xF8F8;

// Clips the line to the screen (Cohen-Sutherland); false when nothing of it is visible.
bool ClipLine(long& x1, long& y1, long& x2, long& y2) {
    // One bit per screen edge the point lies beyond: 1 left, 2 right, 4 above, 8 below; 0 means on
    // the screen.
    auto code = [](long x, long y) {
        int c = 0;
        if (x < 0)
            c |= 1;
        else if (x >= GraphicsWidth)
            c |= 2;
        if (y < 0)
            c |= 4;
        else if (y >= GraphicsHeight)
            c |= 8;
        return c;
    };
    int c1 = code(x1, y1), c2 = code(x2, y2);
    for (;;) {
        if ((c1 | c2) == 0) return true;
        // A shared bit means both ends lie beyond the same edge. Past this test the ends differ in
        // the coordinate being clipped, so the divisions below never divide by zero.
        if (c1 & c2) return false;
        int out = c1 ? c1 : c2;
        long x = 0, y = 0;
        long dx = x2 - x1, dy = y2 - y1;
        // Moves the outside end to where the line crosses one edge; a corner case takes another
        // round. For (600,100)-(700,200) the second end has code 2, so x = 639 and y = 100 + 100 *
        // 39 / 100 = 139.
        if (out & 8) {
            y = GraphicsHeight - 1;
            x = x1 + dx * (y - y1) / dy;
        } else if (out & 4) {
            y = 0;
            x = x1 + dx * (y - y1) / dy;
        } else if (out & 2) {
            x = GraphicsWidth - 1;
            y = y1 + dy * (x - x1) / dx;
        } else {
            x = 0;
            y = y1 + dy * (x - x1) / dx;
        }
        if (out == c1) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
}

} // namespace

void ClearGraphics() {
    std::memset(Graphics.Pixels, 0, sizeof Graphics.Pixels);
}

void SetDrawColour(uint8_t colour) {
    Colour = colour & 15;
}

uint8_t DrawColour() {
    return Colour;
}

void SetLineDashed(bool dashed) {
    Dashed = dashed;
}

void PutPixel(int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= GraphicsWidth || y >= GraphicsHeight) return;
    Graphics.Pixels[y][x] = colour & 15;
}

uint8_t GetPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= GraphicsWidth || y >= GraphicsHeight) return 0;
    return Graphics.Pixels[y][x];
}

void DrawLine(int x1, int y1, int x2, int y2) {
    long ax = x1, ay = y1, bx = x2, by = y2;
    // The dash pattern starts at the line's first end, so it is counted before clipping.
    long skipped = 0;
    long sx0 = ax, sy0 = ay;
    if (!ClipLine(ax, ay, bx, by)) return;
    if (Dashed)
        skipped =
            std::labs(ax - sx0) > std::labs(ay - sy0) ? std::labs(ax - sx0) : std::labs(ay - sy0);
    // dy is kept negative so that one error term serves all slopes: (0,0)-(4,2) visits (0,0),
    // (1,1), (2,1), (3,2), (4,2).
    long dx = std::labs(bx - ax), dy = -std::labs(by - ay);
    int stepX = ax < bx ? 1 : -1, stepY = ay < by ? 1 : -1;
    long err = dx + dy;
    long n = skipped;
    for (;;) {
        // The pattern repeats every 16 pixels as five on, three off. The write needs no bounds
        // check because both ends were clipped to the screen.
        if (!Dashed || (DashPattern & (0x8000 >> (n & 15)))) Graphics.Pixels[ay][ax] = Colour;
        n++;
        if (ax == bx && ay == by) break;
        long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            ax += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            ay += stepY;
        }
    }
}

void DrawCircle(int x, int y, int r) {
    if (r <= 0) {
        PutPixel(x, y, Colour);
        return;
    }
    // Midpoint circle: the eight symmetric points of each step, written straight into the
    // framebuffer when the whole circle is on the screen.
    bool inside = x - r >= 0 && y - r >= 0 && x + r < GraphicsWidth && y + r < GraphicsHeight;
    // Walks one eighth of the circle from (r, 0) until px drops below py; radius 3 gives (3,0),
    // (3,1), (2,2). The dash flag plays no part here.
    int px = r, py = 0, err = 1 - r;
    while (px >= py) {
        const int points[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                                  {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
        for (const auto& p : points) {
            if (inside)
                Graphics.Pixels[y + p[1]][x + p[0]] = Colour;
            else
                PutPixel(x + p[0], y + p[1], Colour);
        }
        py++;
        if (err < 0) {
            err += 2 * py + 1;
        } else {
            px--;
            err += 2 * (py - px) + 1;
        }
    }
}

// Each side is a separate line starting at the corner where the last one ended, so the dash
// pattern begins anew at every corner.
void DrawRectangle(int x1, int y1, int x2, int y2) {
    DrawLine(x1, y1, x2, y1);
    DrawLine(x2, y1, x2, y2);
    DrawLine(x2, y2, x1, y2);
    DrawLine(x1, y2, x1, y1);
}

void DrawGraphicsText(int x, int y, const std::string& text) {
    const GraphicsFont& font = Font8x8();
    if (!font.Loaded) return;
    // The unsigned type keeps bytes from 128 up as valid glyph indexes. Only set bits are drawn,
    // so the background shows through, and there is no line wrapping.
    for (unsigned char c : text) {
        for (int row = 0; row < 8; row++) {
            uint8_t bits = font.Glyphs[c][row];
            for (int col = 0; col < 8; col++)
                if (bits & (0x80 >> col)) PutPixel(x + col, y + row, Colour);
        }
        x += 8;
    }
}
