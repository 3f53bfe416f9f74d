// Drawing the extracted map: the viewer's state, line colours, thing classes and DrawMap.
#pragma once

#include <cstdint>
#include <string>

// The nine kinds of things the viewer shows or hides, in the order of their toggles.
enum ThingToggle : int {
    ToggleWeapons,
    ToggleAmmo,
    ToggleBarrels,
    ToggleMonsters,
    ToggleKeys,
    ToggleHealth,
    ToggleDeathMatchStarts,
    TogglePlayerStarts,
    ToggleOtherItems,
    ToggleCount
};

// The state of one view of a map, owned by its ViewMap run: the extraction's translation
// origin and fit divisor, then the zoom, the offsets, the scroll step and the toggles.
struct MapViewState {
    int32_t MinX = 0;
    int32_t MaxY = 0;
    uint8_t FitDivisor = 2;
    uint8_t ZoomDivisor = 2;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    uint8_t ScrollStep = 150;
    uint8_t ShowToggles[ToggleCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1}; // 1 = shown
    uint8_t AllThingsShown = 1;                                     // the state T flips
};

// How a class of things is drawn.
struct ThingClass {
    int Toggle;     // which toggle shows it
    uint8_t Colour; // VGA colour
    int Radius;     // circle radius, 0 for a pixel
    bool Pointer;   // a direction pointer is drawn
};

// The colour of a line by its special type: 0 red, 11 and 52 white, 51 light grey, 97 blue,
// any other yellow.
uint8_t LineColour(int32_t special);
// The class of a thing type, tested in the table's order (every other type is Other Items).
ThingClass ThingClassOf(int32_t type);
// The end of a thing's pointer at distance d from (sx, sy) for angles 0, 45, .. 315 (east is
// 0, north 90); false for any other angle.
bool PointerEnd(int32_t angle, int sx, int sy, int d, int& ex, int& ey);

// Draws the MAPVIEW and MAPTHING files into the graphics screen at the view's zoom, offsets
// and toggles (the screen is not cleared first).
void DrawMap(const MapViewState& view);
