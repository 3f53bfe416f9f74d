// DrawMap: the lines by special type, then the things by class, pointer and highlight frame.
#include "mapview/mapdraw.h"

#include <vector>

#include "core/itemhighlight.h"
#include "mapview/mapextract.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/graphics.h"

uint8_t LineColour(int32_t special) {
    if (special == 0) return 4;
    if (special == 11 || special == 52) return 15;
    if (special == 51) return 7;
    if (special == 97) return 1;
    return 14;
}

ThingClass ThingClassOf(int32_t t) {
    if (t == 7 || t == 16) return {ToggleMonsters, 12, 8, true};
    if (t == 9 || t == 58 || (t >= 64 && t <= 69) || t == 71 || t == 84 || (t >= 3001 && t <= 3006))
        return {ToggleMonsters, 12, 2, true};
    if (t == 5 || t == 40) return {ToggleKeys, 9, 0, false};
    if (t == 6 || t == 39) return {ToggleKeys, 14, 0, false};
    if (t == 13 || t == 38) return {ToggleKeys, 12, 0, false};
    if (t == 11) return {ToggleDeathMatchStarts, 10, 2, true};
    if (t == 1) return {TogglePlayerStarts, 11, 4, true};
    if (t >= 2 && t <= 4) return {TogglePlayerStarts, 11, 2, true};
    if (t == 83 || (t >= 2011 && t <= 2014)) return {ToggleHealth, 9, 2, false};
    if (t == 17 || t == 2007 || t == 2008 || t == 2010 || (t >= 2046 && t <= 2049))
        return {ToggleAmmo, 13, 2, false};
    if (t == 82 || (t >= 2001 && t <= 2006)) return {ToggleWeapons, 14, 2, false};
    if (t == 2035) return {ToggleBarrels, 10, 0, false};
    return {ToggleOtherItems, 8, 0, false};
}

bool PointerEnd(int32_t angle, int sx, int sy, int d, int& ex, int& ey) {
    static const int Directions[8][2] = {{1, 0},  {1, -1}, {0, -1}, {-1, -1},
                                         {-1, 0}, {-1, 1}, {0, 1},  {1, 1}};
    if (angle < 0 || angle % 45 != 0 || angle > 315) return false;
    ex = sx + d * Directions[angle / 45][0];
    ey = sy + d * Directions[angle / 45][1];
    return true;
}

namespace {

// Reads a whole record file; empty when it is missing.
void ReadRecordFile(const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    DosFile file;
    if (DosOpen(name, OpenRead, file) != DosOk) return;
    uint32_t length = 0;
    CheckDos(DosFileLength(file, length), name);
    bytes.resize(length);
    uint32_t got = 0;
    if (length > 0) CheckDos(DosRead(file, bytes.data(), length, got), name);
    bytes.resize(got);
    DosClose(file);
}

// Screen position of a file coordinate at the view's zoom and offset.
int ScreenX(const MapViewState& view, int32_t x) {
    return x / view.ZoomDivisor + view.XOffset;
}
int ScreenY(const MapViewState& view, int32_t y) {
    return y / view.ZoomDivisor + view.YOffset;
}

} // namespace

void DrawMap(const MapViewState& view) {
    std::vector<uint8_t> bytes;
    ReadRecordFile(MapViewFileName(), bytes);
    SetLineDashed(false);
    MapLineRecord line;
    for (size_t at = 0; at + MapLineRecordSize <= bytes.size(); at += MapLineRecordSize) {
        DecodeMapLine(&bytes[at], line);
        SetDrawColour(LineColour(line.Special));
        DrawLine(ScreenX(view, line.X1), ScreenY(view, line.Y1), ScreenX(view, line.X2),
                 ScreenY(view, line.Y2));
    }
    ReadRecordFile(MapThingFileName(), bytes);
    MapThingRecord thing;
    for (size_t at = 0; at + MapThingRecordSize <= bytes.size(); at += MapThingRecordSize) {
        DecodeMapThing(&bytes[at], thing);
        ThingClass c = ThingClassOf(thing.Type);
        if (!view.ShowToggles[c.Toggle]) continue;
        int sx = ScreenX(view, thing.X), sy = ScreenY(view, thing.Y), r = c.Radius;
        if (HighlightedItemType != 0 && thing.Type == HighlightedItemType) {
            SetDrawColour(15);
            SetLineDashed(true);
            DrawRectangle(sx - r - 5, sy - r - 5, sx + r + 5, sy + r + 5);
            SetLineDashed(false);
        }
        SetDrawColour(c.Colour);
        if (r == 0)
            PutPixel(sx, sy, c.Colour);
        else
            DrawCircle(sx, sy, r);
        if (!c.Pointer) continue;
        int ex, ey;
        if (PointerEnd(thing.Angle, sx, sy, r + 2, ex, ey))
            DrawLine(sx, sy, ex, ey);
        else
            PutPixel(sx, sy, c.Colour);
    }
}
