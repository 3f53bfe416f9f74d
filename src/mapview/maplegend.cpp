// ShowMapLegend: the colours and shapes of the map and the viewer's keys.
#include "mapview/maplegend.h"

#include <string>

#include "mapview/viewmap.h"
#include "platform/graphics.h"
#include "platform/graphicspresenter.h"

namespace {

// Text with its shadow: a copy in dark grey 2 pixels left and down, then the text.
void ShadowText(int x, int y, uint8_t colour, const std::string& text) {
    // The shadow goes first so that the text covers it where they overlap. The drawing colour is
    // left at that of the text, so callers set their own again before the next shape.
    SetDrawColour(8);
    DrawGraphicsText(x - 2, y + 2, text);
    SetDrawColour(colour);
    DrawGraphicsText(x, y, text);
}

// Y is the top of the sample stroke and of its label.
struct LineSample {
    uint8_t Colour;
    int Y;
    const char* Label;
};

struct ThingSample {
    int Radius; // 0 for a pixel
    uint8_t Colour;
    const char* Label;
};

const LineSample LineSamples[] = {
    {14, 115, "Door or Switch"},
    {9, 130, "Warp"},
    {15, 145, "Exit"},
    {7, 160, "Exit (Secret Level)"},
};

// Radius and colour repeat the values ThingClassOf returns for these classes, so a change there
// has to be made here too.
const ThingSample ThingSamples[] = {
    {4, 11, "Player 1 Start"},
    {2, 11, "Player 2, 3, and 4 Starts"},
    {2, 10, "DeathMatch Start"},
    {8, 12, "Cyberdemon or Spiderdemon"},
    {2, 12, "All Other Monsters"},
    {2, 9, "Health"},
    {2, 14, "Weapon"},
    {2, 13, "Ammo"},
    {0, 12, "Red Key"},
    {0, 14, "Yellow Key"},
    {0, 9, "Blue Key"},
    {0, 10, "Barrel"},
    {0, 8, "Other Item"},
};

// Text only: the keys themselves are handled in ApplyViewerKey, and a change there does not show
// up here by itself.
const char* const KeyHelp[][2] = {
    {"ARROW KEYS", "Scroll Around Map"},
    {"SPACE", "Toggle Scroll Speed"},
    {"+", "Zoom In"},
    {"-", "Zoom Out"},
    {"HOME", "Restore Initial Position/Zoom"},
    {"A", "Toggle Ammo On/Off"},
    {"B", "Toggle Barrels On/Off"},
    {"D", "Toggle DeathMatch Starts On/Off"},
    {"H", "Toggle Health On/Off"},
    {"K", "Toggle Keys On/Off"},
    {"M", "Toggle Monsters On/Off"},
    {"O", "Toggle Other Items On/Off"},
    {"P", "Toggle Player Starts On/Off"},
    {"T", "Toggle ALL \"Things\" On/Off"},
    {"W", "Toggle Weapons On/Off"},
    {"ESC", "Quit"},
};

} // namespace

void ShowMapLegend() {
    ClearGraphics();
    SetLineDashed(false);
    for (const LineSample& s : LineSamples) {
        SetDrawColour(s.Colour);
        DrawLine(10, s.Y, 10, s.Y + 8);
        ShadowText(30, s.Y, 15, s.Label);
    }
    // Thing samples follow below the last line sample, which ends at 160 + 8 = 168. At 15 pixels a
    // row the 13 samples reach y = 358, and even the circle of radius 8 stays clear of its
    // neighbours.
    int y = 178;
    for (const ThingSample& s : ThingSamples) {
        SetDrawColour(s.Colour);
        if (s.Radius == 0)
            PutPixel(10, y, s.Colour);
        else
            DrawCircle(10, y, s.Radius);
        ShadowText(30, y, 15, s.Label);
        y += 15;
    }
    // The key help is a second column beside the samples, with 16 rows from 130 to 355.
    y = 130;
    for (const auto& k : KeyHelp) {
        ShadowText(280, y, 12, k[0]);
        ShadowText(380, y, 15, k[1]);
        y += 15;
    }
    ShowGraphics();
    // The key is dropped, so Esc closes only the legend and not the viewer.
    ReadViewerKey(); // one whole keystroke, without the screen blanker
}
