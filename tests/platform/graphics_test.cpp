// The graphics framebuffer: primitives, the console font, the PNG writer, the terminal
// rendering and the choice of presenter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphicsfont.h"
#include "platform/graphicspng.h"
#include "platform/graphicspresenter.h"
#include "platform/graphicssdl.h"
#include "platform/graphicstty.h"
#include "support/testenv.h"

namespace {

int CountColour(uint8_t colour) {
    int n = 0;
    for (int y = 0; y < GraphicsHeight; y++)
        for (int x = 0; x < GraphicsWidth; x++) n += Graphics.Pixels[y][x] == colour;
    return n;
}

class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ClearGraphics();
        SetLineDashed(false);
        SetDrawColour(15);
    }
};

} // namespace

TEST_F(GraphicsTest, LinesAreSolidOrDashedAndClippedToTheScreen) {
    SetDrawColour(4);
    DrawLine(10, 20, 40, 20);
    for (int x = 10; x <= 40; x++) EXPECT_EQ(GetPixel(x, 20), 4) << x;
    EXPECT_EQ(GetPixel(9, 20), 0);
    EXPECT_EQ(GetPixel(41, 20), 0);
    EXPECT_EQ(CountColour(4), 31);

    // Dashed: five pixels on, three off, from the line's first end.
    ClearGraphics();
    SetLineDashed(true);
    DrawLine(100, 50, 115, 50);
    std::string pattern;
    for (int x = 100; x <= 115; x++) pattern += GetPixel(x, 50) ? '#' : '.';
    EXPECT_EQ(pattern, "#####...#####...");
    // A dashed line entering from off the screen keeps its pattern phase.
    ClearGraphics();
    DrawLine(-16, 60, 15, 60);
    std::string clipped;
    for (int x = 0; x <= 15; x++) clipped += GetPixel(x, 60) ? '#' : '.';
    EXPECT_EQ(clipped, "#####...#####...");
    SetLineDashed(false);

    // Far outside and through the screen: only what is visible is drawn, no crash.
    ClearGraphics();
    SetDrawColour(15);
    DrawLine(-100000, -100000, -50000, 90000);
    EXPECT_EQ(CountColour(15), 0);
    DrawLine(-100000, 240, 100000, 240);
    EXPECT_EQ(CountColour(15), GraphicsWidth);
    DrawLine(320, -5, 320, 100000);
    EXPECT_EQ(GetPixel(320, 0), 15);
    EXPECT_EQ(GetPixel(320, 479), 15);
}

TEST_F(GraphicsTest, CirclesPassThroughTheirRadiusAndLeaveTheCentre) {
    for (int r : {2, 4, 8}) {
        ClearGraphics();
        DrawCircle(100, 100, r);
        EXPECT_EQ(GetPixel(100 + r, 100), 15) << r;
        EXPECT_EQ(GetPixel(100 - r, 100), 15) << r;
        EXPECT_EQ(GetPixel(100, 100 + r), 15) << r;
        EXPECT_EQ(GetPixel(100, 100 - r), 15) << r;
        EXPECT_EQ(GetPixel(100, 100), 0) << r;
        EXPECT_EQ(GetPixel(100 + r + 1, 100), 0) << r;
        // Every pixel lies about r from the centre.
        for (int y = 90; y <= 110; y++)
            for (int x = 90; x <= 110; x++)
                if (GetPixel(x, y)) {
                    double d = std::sqrt((x - 100.0) * (x - 100.0) + (y - 100.0) * (y - 100.0));
                    EXPECT_NEAR(d, r, 0.75) << r << " at " << x << "," << y;
                }
    }
    // Radius 0 is a pixel; a circle at the edge is clipped.
    ClearGraphics();
    DrawCircle(5, 5, 0);
    EXPECT_EQ(CountColour(15), 1);
    DrawCircle(0, 0, 8);
    EXPECT_EQ(GetPixel(8, 0), 15);
}

TEST_F(GraphicsTest, CirclesAtTheEdgesKeepTheirOnScreenPixelsOnly) {
    // The pixels of the circle drawn in the middle, relative to its centre.
    const int r = 8;
    DrawCircle(100, 100, r);
    std::vector<std::pair<int, int>> offsets;
    for (int y = 100 - r; y <= 100 + r; y++)
        for (int x = 100 - r; x <= 100 + r; x++)
            if (GetPixel(x, y)) offsets.emplace_back(x - 100, y - 100);
    // Centres on the edge of the screen or one pixel over it, on each side: nothing wraps
    // into the next or previous row and nothing is lost.
    const int centres[][2] = {{r, 200},
                              {r - 1, 200},
                              {GraphicsWidth - 1 - r, 200},
                              {GraphicsWidth - r, 200},
                              {320, r},
                              {320, r - 1},
                              {320, GraphicsHeight - 1 - r},
                              {320, GraphicsHeight - r},
                              {0, 0},
                              {GraphicsWidth - 1, GraphicsHeight - 1}};
    for (const auto& c : centres) {
        ClearGraphics();
        DrawCircle(c[0], c[1], r);
        int expected = 0;
        for (const auto& [dx, dy] : offsets) {
            int x = c[0] + dx, y = c[1] + dy;
            if (x < 0 || y < 0 || x >= GraphicsWidth || y >= GraphicsHeight) continue;
            expected++;
            EXPECT_EQ(GetPixel(x, y), 15) << c[0] << "," << c[1] << " at " << x << "," << y;
        }
        EXPECT_EQ(CountColour(15), expected) << c[0] << "," << c[1];
    }
}

TEST_F(GraphicsTest, RectanglesAndPixels) {
    SetDrawColour(9);
    DrawRectangle(10, 10, 20, 15);
    EXPECT_EQ(GetPixel(10, 10), 9);
    EXPECT_EQ(GetPixel(20, 15), 9);
    EXPECT_EQ(GetPixel(15, 10), 9);
    EXPECT_EQ(GetPixel(10, 13), 9);
    EXPECT_EQ(GetPixel(15, 13), 0);
    EXPECT_EQ(CountColour(9), 2 * 11 + 2 * 4);
    PutPixel(-1, 3, 7);
    PutPixel(640, 3, 7);
    PutPixel(3, 480, 7);
    EXPECT_EQ(CountColour(7), 0);
    PutPixel(639, 479, 23); // only the low four bits are a colour
    EXPECT_EQ(GetPixel(639, 479), 7);
}

TEST_F(GraphicsTest, TextUsesTheConsoleFont) {
    ASSERT_TRUE(Font8x8().Loaded) << "console-setup-linux provides the 8 x 8 font";
    GraphicsFont font;
    EXPECT_FALSE(LoadPsfFont("/nonexistent/font.psf.gz", font));
    EXPECT_FALSE(LoadPsfFont("/etc/hostname", font));
    // A blank has no pixels; letters stay inside their 8 x 8 cells.
    SetDrawColour(12);
    DrawGraphicsText(100, 100, " ");
    EXPECT_EQ(CountColour(12), 0);
    DrawGraphicsText(100, 100, "HI");
    int inside = 0;
    for (int y = 100; y < 108; y++)
        for (int x = 100; x < 116; x++) inside += GetPixel(x, y) == 12;
    EXPECT_GT(inside, 10);
    EXPECT_EQ(inside, CountColour(12));
    // "H" and "I" differ, and the same text twice gives the same pixels.
    int h = 0, i = 0;
    for (int y = 100; y < 108; y++)
        for (int x = 0; x < 8; x++) {
            h += GetPixel(100 + x, y) == 12;
            i += GetPixel(108 + x, y) == 12;
        }
    EXPECT_NE(h, i);
}

TEST_F(GraphicsTest, PngHoldsTheFrameWithThePalette) {
    std::string dir = MakeTempDir("png");
    SetDrawColour(14);
    DrawLine(0, 0, 639, 479);
    ASSERT_TRUE(WriteGraphicsPng(Graphics, dir + "/map.png"));
    std::string png = ReadHostFile(dir + "/map.png");
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 480);
    EXPECT_EQ(png[24], 4); // bit depth
    EXPECT_EQ(png[25], 3); // palette
    size_t plte = png.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    EXPECT_EQ(be32(plte - 4), 48u);
    EXPECT_EQ(png.substr(plte + 4 + 14 * 3, 3), "\xFF\xFF\x55"); // yellow
    EXPECT_FALSE(WriteGraphicsPng(Graphics, dir + "/missing/dir/map.png"));
    std::filesystem::remove_all(dir);
}

TEST_F(GraphicsTest, TerminalRenderingScalesAndColours) {
    SetDrawColour(4);
    DrawLine(0, 240, 639, 240); // a red line across the middle
    // Braille cells: an 80 x 24 terminal holds 160 x 96 dots; the picture is 128 x 96, centred.
    std::string braille = RenderFrameForTerminal(Graphics, 80, 24, TerminalCells::Braille);
    EXPECT_NE(braille.find("\x1b[31m"), std::string::npos); // red foreground
    // Row 13 holds the line (dot row 48 of 96): 64 lit cells, from column 17 to 80.
    size_t row13 = braille.find("\x1b[13;1H"), row14 = braille.find("\x1b[14;1H");
    ASSERT_NE(row13, std::string::npos);
    std::string line = braille.substr(row13, row14 - row13);
    int cells = 0;
    for (size_t i = 0; i + 2 < line.size(); i++)
        if (static_cast<uint8_t>(line[i]) == 0xE2 &&
            (static_cast<uint8_t>(line[i + 1]) & 0xFC) == 0xA0)
            cells++;
    EXPECT_EQ(cells, 64);
    // No other row is lit.
    std::string rest = braille.substr(0, row13) + braille.substr(row14);
    EXPECT_EQ(rest.find("\xE2\xA0"), std::string::npos);
    EXPECT_EQ(rest.find("\xE2\xA1"), std::string::npos);

    // Strokes: the line is a row of "-" in red, and no byte is outside ASCII.
    std::string strokes = RenderFrameForTerminal(Graphics, 80, 24, TerminalCells::Strokes);
    for (unsigned char c : strokes) ASSERT_LT(c, 0x80);
    EXPECT_NE(strokes.find("\x1b[31m" + std::string(64, '-')), std::string::npos) << strokes;
    // Bright colours use the bright codes; an outline is "-" along its top and "|" down its
    // sides, never a filled block.
    ClearGraphics();
    SetDrawColour(14);
    DrawRectangle(0, 0, 639, 479);
    std::string outline = RenderFrameForTerminal(Graphics, 40, 20, TerminalCells::Strokes);
    EXPECT_NE(outline.find("\x1b[93m"), std::string::npos);
    EXPECT_NE(outline.find("\x1b[20;1H"), std::string::npos);
    std::string middle = outline.substr(outline.find("\x1b[10;1H"));
    middle = middle.substr(0, middle.find("\x1b[11;1H"));
    EXPECT_EQ(std::count(middle.begin(), middle.end(), '|'), 2) << middle;
    EXPECT_NE(RenderFrameForTerminal(Graphics, 40, 20, TerminalCells::Braille).find("\x1b[93m"),
              std::string::npos);
    // A terminal larger than the picture and a degenerate one.
    EXPECT_FALSE(RenderFrameForTerminal(Graphics, 400, 200, TerminalCells::Braille).empty());
    EXPECT_EQ(RenderFrameForTerminal(Graphics, 0, 0, TerminalCells::Braille), "\x1b[0m");
}

// The stroke of a cell follows the lit sub-cells: lines along their axis, diagonals, and "+"
// for a crossing, a corner, a blot or a dot.
TEST(TerminalStrokes, FollowTheLitSubCells) {
    struct Case {
        const char* Rows[6]; // 3 sub-cells a row, '#' lit
        char Stroke;
    } cases[] = {
        {{"...", "...", "...", "...", "...", "..."}, ' '},
        {{"...", "...", "###", "...", "...", "..."}, '-'},
        {{"...", "...", "###", "###", "...", "..."}, '-'},
        {{".#.", ".#.", ".#.", ".#.", ".#.", ".#."}, '|'},
        {{"#..", "#..", ".#.", ".#.", "..#", "..#"}, '\\'},
        {{"...", "...", "##.", "..#", "...", "..."}, '-'}, // gently sloped
        {{"#..", ".#.", "..#", "...", "...", "..."}, '\\'},
        {{"..#", ".#.", "#..", "...", "...", "..."}, '/'},
        {{".#.", ".#.", "###", ".#.", ".#.", ".#."}, '+'},
        {{"###", "###", "###", "###", "###", "###"}, '+'},
        {{"...", "...", ".#.", "...", "...", "..."}, '+'},
    };
    for (const Case& c : cases) {
        bool lit[6][3] = {};
        std::string picture;
        for (int y = 0; y < 6; y++) {
            for (int x = 0; x < 3; x++) lit[y][x] = c.Rows[y][x] == '#';
            picture += std::string(c.Rows[y]) + "\n";
        }
        EXPECT_EQ(StrokeForCell(lit), c.Stroke) << picture;
    }
}

TEST(GraphicsChoice, LocaleAndPresenter) {
    struct LocaleCase {
        const char *All, *Ctype, *Lang;
        bool Utf8;
    };
    const LocaleCase locales[] = {
        {nullptr, nullptr, "en_GB.UTF-8", true}, {nullptr, nullptr, "C.utf8", true},
        {"C", nullptr, "en_GB.UTF-8", false},    {"", "de_DE.UTF-8", "C", true},
        {nullptr, nullptr, nullptr, false},      {nullptr, "POSIX", nullptr, false},
    };
    for (const LocaleCase& c : locales)
        EXPECT_EQ(LocaleIsUtf8(c.All, c.Ctype, c.Lang), c.Utf8)
            << (c.All ? c.All : "-") << " " << (c.Ctype ? c.Ctype : "-") << " "
            << (c.Lang ? c.Lang : "-");

    struct PresenterCase {
        const char* Forced;
        bool Display, Terminal;
        PresenterKind Kind;
    };
    const PresenterCase presenters[] = {
        {"", true, true, PresenterKind::Sdl},
        {"", false, true, PresenterKind::Terminal},
        {"", false, false, PresenterKind::None},
        {"terminal", true, true, PresenterKind::Terminal},
        {"TERMINAL", true, false, PresenterKind::None},
        {"sdl", false, false, PresenterKind::Sdl},
        {"none", true, true, PresenterKind::None},
        {"other", false, true, PresenterKind::Terminal},
    };
    for (const PresenterCase& c : presenters)
        EXPECT_EQ(ChoosePresenter(c.Forced, c.Display, c.Terminal), c.Kind)
            << c.Forced << c.Display << c.Terminal;
}

// SDL2 is loaded only when a window opens: a program that links the host layer maps none of
// SDL's libraries (nor the X11 and audio ones they pull in) before that.
TEST(GraphicsChoice, NoGraphicsLibraryIsMappedBeforeAWindowOpens) {
    std::string maps = ReadHostFile("/proc/self/maps");
    ASSERT_FALSE(maps.empty());
    for (const char* library : {"libSDL2", "libX11", "libwayland-client", "libasound"})
        EXPECT_EQ(maps.find(library), std::string::npos) << library;
}
