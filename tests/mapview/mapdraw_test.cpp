// DrawMap, the viewer keys and the legend on the headless framebuffer.
#include <gtest/gtest.h>

#include "core/itemhighlight.h"
#include "mapview/mapdraw.h"
#include "mapview/mapextract.h"
#include "mapview/mapfixture.h"
#include "mapview/maplegend.h"
#include "mapview/viewmap.h"
#include "platform/graphics.h"
#include "platform/graphicspresenter.h"
#include "platform/headless.h"

namespace {

class DrawTest : public MapTest {
  protected:
    void SetUp() override {
        MapTest::SetUp();
        view.FitDivisor = 2;
        ResetMapView(view);
        view.ZoomDivisor = 1;
    }
    void Draw(const std::string& lines, const std::string& things) {
        WriteHostFile(LinesHost(), lines);
        WriteHostFile(ThingsHost(), things);
        ClearGraphics();
        DrawMap(view);
    }
    static int Count(int x0, int y0, int x1, int y1, uint8_t colour) {
        int n = 0;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) n += GetPixel(x, y) == colour;
        return n;
    }
};

} // namespace

TEST_F(DrawTest, LinesTakeTheColourOfTheirSpecialType) {
    struct Case {
        int32_t Special;
        uint8_t Colour;
    };
    const Case cases[] = {{0, 4}, {11, 15}, {52, 15}, {51, 7}, {97, 1}, {1, 14}, {65535, 14}};
    std::string lines;
    int y = 10;
    for (const Case& c : cases) {
        lines += MapLineBytes(100, y, 200, y, 0, c.Special);
        y += 10;
    }
    Draw(lines, "");
    y = 10;
    for (const Case& c : cases) {
        EXPECT_EQ(Count(100, y, 200, y, c.Colour), 101) << c.Special;
        y += 10;
    }
    // Zoom divisor and offsets place the points: (400 div 2 + 5, 100 div 2 - 3).
    view.ZoomDivisor = 2;
    view.XOffset = 5;
    view.YOffset = -3;
    Draw(MapLineBytes(400, 100, 400, 100, 0, 0), "");
    EXPECT_EQ(GetPixel(205, 47), 4);
    EXPECT_EQ(Count(0, 0, 639, 479, 4), 1);
}

TEST_F(DrawTest, ThingsAreDrawnByClassWithPointers) {
    // A cyberdemon facing north, an imp at 10 degrees, a player start east, a shotgun, a key.
    Draw("", MapThingBytes(100, 100, 90, 16) + MapThingBytes(200, 100, 10, 3001) +
                 MapThingBytes(300, 100, 0, 1) + MapThingBytes(400, 100, 0, 2001) +
                 MapThingBytes(500, 100, 0, 38) + MapThingBytes(550, 100, 0, 9999));
    // Radius 8 circle in light red, pointer up the screen to 10 pixels.
    EXPECT_EQ(GetPixel(108, 100), 12);
    EXPECT_EQ(GetPixel(100, 90), 12);
    EXPECT_EQ(GetPixel(100, 95), 12);
    EXPECT_EQ(GetPixel(100, 105), 0);
    // Angle 10: the circle of radius 2 and a pixel at its centre, no pointer.
    EXPECT_EQ(GetPixel(202, 100), 12);
    EXPECT_EQ(GetPixel(200, 100), 12);
    EXPECT_EQ(Count(203, 90, 210, 110, 12), 0);
    // Player 1 start: radius 4 in light cyan, pointer east to (306, 100).
    EXPECT_EQ(GetPixel(304, 100), 11);
    EXPECT_EQ(GetPixel(306, 100), 11);
    EXPECT_EQ(GetPixel(307, 100), 0);
    // The shotgun: yellow circle of radius 2, no pointer.
    EXPECT_EQ(GetPixel(402, 100), 14);
    EXPECT_EQ(GetPixel(400, 100), 0);
    // The red skull key and an unknown thing are single pixels.
    EXPECT_EQ(Count(495, 95, 505, 105, 12), 1);
    EXPECT_EQ(GetPixel(550, 100), 8);

    struct Angle {
        int32_t Degrees;
        int Dx, Dy;
    };
    const Angle angles[] = {{0, 4, 0},    {45, 4, -4},  {90, 0, -4}, {135, -4, -4},
                            {180, -4, 0}, {225, -4, 4}, {270, 0, 4}, {315, 4, 4}};
    for (const Angle& a : angles) {
        int ex = 0, ey = 0;
        ASSERT_TRUE(PointerEnd(a.Degrees, 50, 60, 4, ex, ey)) << a.Degrees;
        EXPECT_EQ(ex, 50 + a.Dx) << a.Degrees;
        EXPECT_EQ(ey, 60 + a.Dy) << a.Degrees;
    }
    int ex, ey;
    for (int32_t bad : {10, 46, 360, 65535, -45}) EXPECT_FALSE(PointerEnd(bad, 0, 0, 4, ex, ey));
}

TEST_F(DrawTest, ThingClassesFollowTheTableOrder) {
    struct Case {
        int32_t Type;
        int Toggle;
        uint8_t Colour;
        int Radius;
    };
    const Case cases[] = {
        {7, ToggleMonsters, 12, 8},     {16, ToggleMonsters, 12, 8},
        {64, ToggleMonsters, 12, 2},    {71, ToggleMonsters, 12, 2},
        {3006, ToggleMonsters, 12, 2},  {70, ToggleOtherItems, 8, 0},
        {40, ToggleKeys, 9, 0},         {39, ToggleKeys, 14, 0},
        {13, ToggleKeys, 12, 0},        {11, ToggleDeathMatchStarts, 10, 2},
        {1, TogglePlayerStarts, 11, 4}, {4, TogglePlayerStarts, 11, 2},
        {83, ToggleHealth, 9, 2},       {2014, ToggleHealth, 9, 2},
        {2015, ToggleOtherItems, 8, 0}, {17, ToggleAmmo, 13, 2},
        {2049, ToggleAmmo, 13, 2},      {2009, ToggleOtherItems, 8, 0},
        {82, ToggleWeapons, 14, 2},     {2006, ToggleWeapons, 14, 2},
        {2035, ToggleBarrels, 10, 0},   {0, ToggleOtherItems, 8, 0},
    };
    for (const Case& c : cases) {
        ThingClass k = ThingClassOf(c.Type);
        EXPECT_EQ(k.Toggle, c.Toggle) << c.Type;
        EXPECT_EQ(k.Colour, c.Colour) << c.Type;
        EXPECT_EQ(k.Radius, c.Radius) << c.Type;
    }
}

TEST_F(DrawTest, HighlightedShotgunsAreFramedWithDashes) {
    HighlightedItemType = 2001;
    Draw("", MapThingBytes(100, 100, 0, 2001) + MapThingBytes(300, 300, 0, 2002));
    // From 7 pixels left and above to 7 right and below, white and dashed.
    EXPECT_EQ(GetPixel(93, 93), 15);
    EXPECT_EQ(GetPixel(107, 107), 15);
    int top = Count(93, 93, 107, 93, 15);
    EXPECT_GT(top, 5);
    EXPECT_LT(top, 15); // dashed, not solid
    EXPECT_EQ(Count(92, 92, 108, 92, 15), 0);
    EXPECT_EQ(Count(290, 290, 310, 310, 15), 0); // the chaingun is not framed
    // Lines drawn afterwards are solid again.
    Draw(MapLineBytes(0, 400, 100, 400, 0, 0), MapThingBytes(100, 100, 0, 2001));
    EXPECT_EQ(Count(0, 400, 100, 400, 4), 101);
}

TEST_F(DrawTest, KeysToggleClassesZoomAndScroll) {
    std::string things = MapThingBytes(100, 100, 0, 2001) + MapThingBytes(200, 100, 0, 3001);
    bool leave = false;
    // M hides the monsters only.
    EXPECT_TRUE(ApplyViewerKey(view, {false, 'M'}, leave));
    Draw("", things);
    EXPECT_EQ(GetPixel(102, 100), 14);
    EXPECT_EQ(GetPixel(202, 100), 0);
    // T hides everything, T again shows everything, the monsters too.
    EXPECT_TRUE(ApplyViewerKey(view, {false, 'T'}, leave));
    Draw("", things);
    EXPECT_EQ(GetPixel(102, 100), 0);
    EXPECT_TRUE(ApplyViewerKey(view, {false, 'T'}, leave));
    Draw("", things);
    EXPECT_EQ(GetPixel(102, 100), 14);
    EXPECT_EQ(GetPixel(202, 100), 12);
    for (uint8_t k : {'A', 'B', 'D', 'H', 'K', 'M', 'O', 'P', 'W'}) {
        int before = 0;
        for (uint8_t t : view.ShowToggles) before += t;
        EXPECT_TRUE(ApplyViewerKey(view, {false, k}, leave));
        int after = 0;
        for (uint8_t t : view.ShowToggles) after += t;
        EXPECT_EQ(after, before - 1) << k;
    }

    // Space cycles the step 150 -> 50 -> 100 -> 150 without a redraw.
    EXPECT_EQ(view.ScrollStep, 150);
    for (int expected : {50, 100, 150}) {
        EXPECT_FALSE(ApplyViewerKey(view, {false, ' '}, leave));
        EXPECT_EQ(view.ScrollStep, expected);
    }
    // Zoom between 1 and the fit divisor 2: in once, then no more.
    view.FitDivisor = 2;
    view.ZoomDivisor = 2;
    EXPECT_FALSE(ApplyViewerKey(view, {false, '-'}, leave));
    EXPECT_TRUE(ApplyViewerKey(view, {false, '+'}, leave));
    EXPECT_EQ(view.ZoomDivisor, 1);
    EXPECT_FALSE(ApplyViewerKey(view, {false, '='}, leave));
    EXPECT_TRUE(ApplyViewerKey(view, {false, '-'}, leave));
    EXPECT_EQ(view.ZoomDivisor, 2);
    // Arrows move the offsets by the step, until the bounds.
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanUp}, leave));
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanLeft}, leave));
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanLeft}, leave));
    EXPECT_EQ(view.YOffset, 150);
    EXPECT_EQ(view.XOffset, 300);
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanRight}, leave));
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanDown}, leave));
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanDown}, leave));
    EXPECT_EQ(view.XOffset, 150);
    EXPECT_EQ(view.YOffset, -150);
    view.YOffset = 60000;
    EXPECT_FALSE(ApplyViewerKey(view, {true, ScanUp}, leave));
    EXPECT_EQ(view.YOffset, 60000);
    view.XOffset = -60000;
    EXPECT_FALSE(ApplyViewerKey(view, {true, ScanRight}, leave));
    view.XOffset = 59990;
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanLeft}, leave));
    EXPECT_EQ(view.XOffset, 60140);
    // Home: back to the start.
    view.ZoomDivisor = 1;
    EXPECT_TRUE(ApplyViewerKey(view, {true, ScanHome}, leave));
    EXPECT_EQ(view.XOffset, 0);
    EXPECT_EQ(view.YOffset, 0);
    EXPECT_EQ(view.ZoomDivisor, 2);
    // Other keys do nothing; Esc leaves.
    EXPECT_FALSE(ApplyViewerKey(view, {false, 'Z'}, leave));
    EXPECT_FALSE(ApplyViewerKey(view, {true, ScanF10}, leave));
    EXPECT_FALSE(leave);
    ApplyViewerKey(view, {false, KeyEsc}, leave);
    EXPECT_TRUE(leave);
}

TEST_F(DrawTest, LegendShowsItsTextsAtTheirPlaces) {
    ScriptKey('x');
    ASSERT_TRUE(OpenGraphics());
    ShowMapLegend();
    CloseGraphics();
    EXPECT_EQ(ScriptRemaining(), 0);
    ASSERT_EQ(HeadlessFrames().size(), 1u);
    Framebuffer legend = HeadlessFrames().back();
    // Each text drawn alone over its own shadow gives the same pixels where the legend has it.
    struct Text {
        int X, Y;
        uint8_t Colour;
        const char* Label;
    };
    const Text texts[] = {{30, 115, 15, "Door or Switch"},
                          {30, 130, 15, "Warp"},
                          {30, 160, 15, "Exit (Secret Level)"},
                          {30, 178, 15, "Player 1 Start"},
                          {30, 358, 15, "Other Item"},
                          {280, 130, 12, "ARROW KEYS"},
                          {380, 130, 15, "Scroll Around Map"},
                          {280, 325, 12, "T"},
                          {380, 325, 15, "Toggle ALL \"Things\" On/Off"},
                          {280, 355, 12, "ESC"},
                          {380, 355, 15, "Quit"}};
    for (const Text& t : texts) {
        ClearGraphics();
        SetDrawColour(8);
        DrawGraphicsText(t.X - 2, t.Y + 2, t.Label);
        SetDrawColour(t.Colour);
        DrawGraphicsText(t.X, t.Y, t.Label);
        int w = 8 * static_cast<int>(std::string(t.Label).size());
        int lit = 0;
        for (int y = t.Y; y < t.Y + 8; y++)
            for (int x = t.X; x < t.X + w; x++) {
                EXPECT_EQ(legend.Pixels[y][x], Graphics.Pixels[y][x]) << t.Label << x << "," << y;
                lit += Graphics.Pixels[y][x] == t.Colour;
            }
        EXPECT_GT(lit, 0) << t.Label;
    }
    // Samples: the warp line in colour 9, the player start circle, the barrel pixel.
    EXPECT_EQ(legend.Pixels[130][10], 9);
    EXPECT_EQ(legend.Pixels[138][10], 9);
    EXPECT_EQ(legend.Pixels[178][14], 11);
    EXPECT_EQ(legend.Pixels[178 + 11 * 15][10], 10);
    EXPECT_EQ(legend.Pixels[178 + 3 * 15][18], 12); // radius 8
}
