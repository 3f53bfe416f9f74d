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

// The viewer's state; ZoomDivisor and FitDivisor live with the extraction.
extern int32_t MapXOffset;
extern int32_t MapYOffset;
extern uint8_t ScrollStep;
extern uint8_t ShowToggles[ToggleCount]; // 1 = shown
extern uint8_t AllThingsShown;           // the state T flips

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

// Draws the MAPVIEW and MAPTHING files into the graphics screen at the current zoom, offsets
// and toggles (the screen is not cleared first).
void DrawMap();
