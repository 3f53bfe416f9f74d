// VGA attribute bytes as curses styles and ANSI sequences; the final screen as terminal text.
#include "platform/terminalstyle.h"

#include "platform/cp437.h"

namespace {

// VGA colour order (black, blue, green, cyan, red, magenta, brown, grey) in curses and ANSI
// numbers (black, red, green, yellow, blue, magenta, cyan, white).
constexpr int VgaToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// True when the cell shows nothing: a blank on black without blink.
bool BlankCell(uint8_t ch, uint8_t attribute) {
    return (ch == ' ' || ch == 0) && (attribute & 0xF0) == 0;
}

} // namespace

CellStyle StyleForAttribute(uint8_t attribute, int colours) {
    int fg = attribute & 0x0F;
    CellStyle style;
    style.Background = VgaToAnsi[(attribute >> 4) & 7];
    style.Blink = (attribute & 0x80) != 0;
    if (colours >= 16) {
        style.Foreground = VgaToAnsi[fg & 7] + (fg & 8);
        style.Bold = false;
    } else {
        style.Foreground = VgaToAnsi[fg & 7];
        style.Bold = (fg & 8) != 0;
    }
    return style;
}

std::string AnsiSequenceForAttribute(uint8_t attribute) {
    if (attribute == 0x07) return "\x1b[0m";
    int fg = attribute & 0x0F;
    std::string s = "\x1b[0;";
    s += std::to_string((fg & 8 ? 90 : 30) + VgaToAnsi[fg & 7]);
    s += ";";
    s += std::to_string(40 + VgaToAnsi[(attribute >> 4) & 7]);
    if (attribute & 0x80) s += ";5";
    s += "m";
    return s;
}

std::string FinalScreenText(const TextScreen& screen, bool utf8) {
    int rows = screen.Rows < 1 ? 1 : (screen.Rows > ScreenMaxRows ? ScreenMaxRows : screen.Rows);
    int cursorY = screen.CursorY < 1 ? 1 : (screen.CursorY > rows ? rows : screen.CursorY);
    int cursorX =
        screen.CursorX < 1 ? 1 : (screen.CursorX > ScreenColumns ? ScreenColumns : screen.CursorX);
    // Rows written: every row up to the last one that shows something, and at least the rows
    // above the cursor, so that the cursor row is where the next output appears.
    int lastRow = cursorY - 1;
    for (int y = rows; y > lastRow; y--) {
        bool blank = true;
        for (int x = 1; x <= ScreenColumns && blank; x++) {
            int at = CellOffset(x, y);
            blank = BlankCell(screen.Cells[at], screen.Cells[at + 1]);
        }
        if (!blank) {
            lastRow = y;
            break;
        }
    }

    std::string out;
    for (int y = 1; y <= lastRow; y++) {
        int width = ScreenColumns;
        while (width > 0) {
            int at = CellOffset(width, y);
            if (!BlankCell(screen.Cells[at], screen.Cells[at + 1])) break;
            width--;
        }
        int current = -1;
        for (int x = 1; x <= width; x++) {
            int at = CellOffset(x, y);
            uint8_t attribute = screen.Cells[at + 1];
            if (attribute != current) {
                out += AnsiSequenceForAttribute(attribute);
                current = attribute;
            }
            if (utf8)
                AppendUtf8(out, Cp437ToUnicode(screen.Cells[at]));
            else
                out += Cp437NarrowGlyph(screen.Cells[at]).Plain;
        }
        if (current != -1 && current != 0x07) out += "\x1b[0m";
        out += "\r\n";
    }
    if (lastRow >= cursorY) out += "\x1b[" + std::to_string(lastRow - cursorY + 1) + "A";
    if (cursorX > 1) out += "\x1b[" + std::to_string(cursorX) + "G";
    return out;
}
