// The terminal presenter: the framebuffer drawn into the terminal with braille cells or ASCII
// strokes.
#include "platform/graphicstty.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphicspresenter.h"
#include "platform/pipeconsole.h"

namespace {

// ANSI colour number (0-7) of each VGA colour; colours 8-15 are the bright ANSI ones.
constexpr int AnsiOfVga[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int ForegroundSgr(int colour) {
    return colour < 8 ? 30 + AnsiOfVga[colour] : 90 + AnsiOfVga[colour - 8];
}

// Bit of each braille dot, by dot column (0-1) and dot row (0-3).
constexpr int BrailleBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// The source pixels [begin, end) covered by target unit u at scale s (at least one pixel).
void SourceSpan(int u, double s, int limit, int& begin, int& end) {
    // When shrinking, a unit covers several pixels: at s = 0.25, unit 3 covers [12, 16).
    begin = static_cast<int>(u / s);
    end = static_cast<int>((u + 1) / s);
    // When enlarging, both ends can truncate to the same pixel: at s = 2, unit 2 gives 1 and 1, so
    // end becomes 2 and the unit still samples pixel 1.
    if (end <= begin) end = begin + 1;
    if (end > limit) end = limit;
}

// Counts the colours of a block of the frame; the most frequent one other than 0 (0: none lit).
int BlockColour(const Framebuffer& f, int x0, int x1, int y0, int y1, int counts[16]) {
    int best = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            int c = f.Pixels[y][x];
            // Black is not counted, so counts[0] stays 0 and a single lit pixel is enough to win
            // in the renderer's search for a cell colour.
            if (c == 0) continue;
            // The counts are not cleared here: the renderer passes one array for all blocks of a
            // cell, so they add up to the cell's totals. The result is still nonzero only if this
            // block itself has a lit pixel.
            counts[c]++;
            if (best == 0 || counts[c] > counts[best]) best = c;
        }
    return best;
}

void AppendSgr(std::string& out, int code) {
    out += "\x1b[";
    out += std::to_string(code);
    out += 'm';
}

bool TerminalSize(int& columns, int& rows) {
    // On failure, or when the terminal reports a zero size, the arguments keep their values, so
    // Show goes on with the last known size.
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
        return false;
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

void WriteAll(const std::string& text) {
    // Text still buffered in stdio must go out first, because write bypasses that buffer and would
    // overtake it.
    std::fflush(stdout);
    size_t at = 0;
    while (at < text.size()) {
        // write may accept only part of the text, so each round continues after the bytes already
        // taken.
        ssize_t n = write(STDOUT_FILENO, text.data() + at, text.size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
    }
}

struct TerminalPresenter : GraphicsPresenter {
    // A copy of the last frame, so that WaitForKey can redraw after a resize without the caller's
    // help.
    Framebuffer Last;
    bool HaveLast = false;
    int Columns = 80, Rows = 25;
    TerminalCells Cells = TerminalCells::Braille;

    bool Open() override {
        if (!RunningOnTerminal() || !TerminalSize(Columns, Rows)) return false;
        Cells = LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"))
                    ? TerminalCells::Braille
                    : TerminalCells::Strokes;
        PresentScreen(); // the terminal console is running and up to date
        WriteAll("\x1b[0m\x1b[40m\x1b[2J\x1b[?25l");
        return true;
    }

    void Show(const Framebuffer& frame) override {
        // WaitForKey passes Last itself, and memcpy must not be given overlapping objects.
        if (&frame != &Last) std::memcpy(&Last, &frame, sizeof Last);
        HaveLast = true;
        TerminalSize(Columns, Rows);
        WriteAll(RenderFrameForTerminal(Last, Columns, Rows, Cells));
    }

    bool WaitForKey(int timeoutMs) override {
        // In slices, so that a resized terminal is drawn again at its new size.
        for (int waited = 0;; waited += 100) {
            // A timeout of 250 ms is waited as 100, 100 and 50.
            int slice = timeoutMs - waited < 100 ? timeoutMs - waited : 100;
            if (CurrentConsole().WaitForKey(slice < 0 ? 0 : slice)) return true;
            int c = 0, r = 0;
            // The size is read into locals so that it can be compared with the one last drawn;
            // Show then stores the new size, which keeps the next slice from redrawing again.
            if (HaveLast && TerminalSize(c, r) && (c != Columns || r != Rows)) {
                WriteAll("\x1b[0m\x1b[40m\x1b[2J");
                Show(Last);
            }
            // A timeout of zero or less still polls the keyboard once, with a slice of 0, before
            // returning false here.
            if (waited + 100 >= timeoutMs) return false;
        }
    }

    uint8_t TakeKey() override { return CurrentConsole().TakeKey(); }

    void Close() override {
        WriteAll("\x1b[0m\x1b[2J\x1b[H");
        // Handing the terminal over and back makes the console draw the whole text screen.
        SuspendConsole();
        ResumeConsole();
    }
};

} // namespace

std::string RenderFrameForTerminal(const Framebuffer& frame, int columns, int rows,
                                   TerminalCells cells) {
    std::string out = "\x1b[0m";
    if (columns < 1 || rows < 1) return out;
    bool braille = cells == TerminalCells::Braille;
    // Target units: braille dots (2 x 4 per cell) or stroke sub-cells (3 x 6), both square.
    int unitsX = braille ? columns * 2 : columns * 3;
    int unitsY = braille ? rows * 4 : rows * 6;
    double s = static_cast<double>(unitsX) / GraphicsWidth;
    if (static_cast<double>(unitsY) / GraphicsHeight < s)
        s = static_cast<double>(unitsY) / GraphicsHeight;
    int usedX = static_cast<int>(GraphicsWidth * s), usedY = static_cast<int>(GraphicsHeight * s);
    int offsetX = (unitsX - usedX) / 2, offsetY = (unitsY - usedY) / 2;
    int lastSgr = -1;
    for (int row = 0; row < rows; row++) {
        out += "\x1b[" + std::to_string(row + 1) + ";1H";
        for (int col = 0; col < columns; col++) {
            int counts[16] = {};
            int colour = 0, bits = 0;
            if (braille) {
                for (int dx = 0; dx < 2; dx++)
                    for (int dy = 0; dy < 4; dy++) {
                        int ux = col * 2 + dx - offsetX, uy = row * 4 + dy - offsetY;
                        if (ux < 0 || uy < 0 || ux >= usedX || uy >= usedY) continue;
                        int x0, x1, y0, y1;
                        SourceSpan(ux, s, GraphicsWidth, x0, x1);
                        SourceSpan(uy, s, GraphicsHeight, y0, y1);
                        if (BlockColour(frame, x0, x1, y0, y1, counts) != 0)
                            bits |= BrailleBit[dx][dy];
                    }
                // The cell's colour is the one most of its lit pixels have.
                for (int c = 1; c < 16; c++)
                    if (counts[c] > counts[colour]) colour = c;
                int sgr = bits ? ForegroundSgr(colour) : 0;
                if (sgr != lastSgr) {
                    AppendSgr(out, 40);
                    if (sgr) AppendSgr(out, sgr);
                    lastSgr = sgr;
                }
                if (bits)
                    AppendUtf8(out, static_cast<char32_t>(0x2800 + bits));
                else
                    out += ' ';
            } else {
                // Each cell is 3 x 6 square sub-cells; the stroke follows the lit ones.
                bool lit[6][3] = {};
                for (int dy = 0; dy < 6; dy++)
                    for (int dx = 0; dx < 3; dx++) {
                        int ux = col * 3 + dx - offsetX, uy = row * 6 + dy - offsetY;
                        if (ux < 0 || uy < 0 || ux >= usedX || uy >= usedY) continue;
                        int x0, x1, y0, y1;
                        SourceSpan(ux, s, GraphicsWidth, x0, x1);
                        SourceSpan(uy, s, GraphicsHeight, y0, y1);
                        lit[dy][dx] = BlockColour(frame, x0, x1, y0, y1, counts) != 0;
                    }
                for (int c = 1; c < 16; c++)
                    if (counts[c] > counts[colour]) colour = c;
                char stroke = StrokeForCell(lit);
                int sgr = stroke != ' ' ? ForegroundSgr(colour) : 0;
                if (sgr != lastSgr) {
                    AppendSgr(out, 40);
                    if (sgr) AppendSgr(out, sgr);
                    lastSgr = sgr;
                }
                out += stroke;
            }
        }
    }
    out += "\x1b[0m";
    return out;
}

char StrokeForCell(const bool lit[6][3]) {
    // The spread of the lit sub-cells: along x, along y and together.
    int n = 0;
    double sx = 0, sy = 0;
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 3; x++)
            if (lit[y][x]) {
                n++;
                sx += x;
                sy += y;
            }
    if (n == 0) return ' ';
    double mx = sx / n, my = sy / n, vx = 0, vy = 0, cxy = 0;
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 3; x++)
            if (lit[y][x]) {
                vx += (x - mx) * (x - mx);
                vy += (y - my) * (y - my);
                cxy += (x - mx) * (y - my);
            }
    // Each spread measured against that of a full row (3 sub-cells) or column (6), so that
    // the shape of the glyph within its cell decides.
    double nx = vx / n / (2.0 / 3.0), ny = vy / n / (35.0 / 12.0);
    if (nx > 0.1 && ny > 0.1) {
        double r = cxy / std::sqrt(vx * vy);
        if (r > 0.8) return '\\';
        if (r < -0.8) return '/';
    }
    // A line runs along the axis it spreads on; a corner, a crossing, a blot or a lone dot
    // spreads both ways or not at all.
    if (nx > 0 && ny <= nx / 4) return '-';
    if (ny > 0 && nx <= ny / 4) return '|';
    return '+';
}

bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    const char* chosen = nullptr;
    // The first variable that is set and not empty decides alone: LC_ALL "C" beats LANG
    // "en_US.UTF-8", and the result is false.
    for (const char* v : {lcAll, lcCtype, lang})
        if (v && *v) {
            chosen = v;
            break;
        }
    if (!chosen) return false;
    std::string s;
    // Dropping hyphens and raising ASCII letters makes "utf8" and "UTF-8" compare alike.
    for (const char* p = chosen; *p; p++)
        if (*p != '-') s += static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 32 : *p);
    return s.find("UTF8") != std::string::npos;
}

GraphicsPresenter* MakeTerminalPresenter() {
    return new TerminalPresenter();
}
