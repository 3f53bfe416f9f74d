// DrawMap: the lines by special type, then the things by class, pointer and highlight frame.
#include "mapview/mapdraw.h"

#include <memory>

#include "core/itemhighlight.h"
#include "mapview/mapextract.h"
#include "mapview/zoomdivide.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/graphics.h"

// Turns the two extracted record files into a picture. DrawMap reads each file whole, decodes one
// record after another, and places its coordinates on the screen by dividing them by the zoom and
// adding the view's offsets. Lines are drawn first, so things are painted over them. Colour,
// radius, toggle and pointer come from lookups by type number. The files are read again on each
// call, so they must stay on disk as long as the map may be redrawn.
uint8_t LineColour(int32_t special) {
    if (special == 0) return 4;
    if (special == 11 || special == 52) return 15;
    if (special == 51) return 7;
    if (special == 97) return 1;
    return 14;
}

// No type number matches two of these tests, so their order does not change the result; a new
// number should keep it that way. Radius 0 goes only with classes that have no pointer.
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
    // The checks keep the index within 0-7: angle 90 gives entry 2, {0, -1}, which is straight up
    // because screen y grows downwards.
    if (angle < 0 || angle % 45 != 0 || angle > 315) return false;
    ex = sx + d * Directions[angle / 45][0];
    ey = sy + d * Directions[angle / 45][1];
    return true;
}

namespace {

// A whole record file: its bytes, left uninitialised before the read fills them.
struct RecordFile {
    std::unique_ptr<uint8_t[]> Bytes;
    uint32_t Size = 0; // 0 when the file is missing
};

void ReadRecordFile(const std::string& name, RecordFile& records) {
    records.Size = 0;
    DosFile file;
    // A file that cannot be opened is no error here: Size stays 0 and the drawing loop has no
    // round.
    if (DosOpen(name, OpenRead, file) != DosOk) return;
    uint32_t length = 0;
    CheckDos(DosFileLength(file, length), name);
    records.Bytes = std::make_unique_for_overwrite<uint8_t[]>(length);
    if (length > 0) CheckDos(DosRead(file, records.Bytes.get(), length, records.Size), name);
    DosClose(file);
}

// Screen position of a file coordinate at the view's zoom (its divider) and offset.
int ScreenX(const MapViewState& view, const ZoomDivider& zoom, int32_t x) {
    return ZoomDivide(x, zoom) + view.XOffset;
}
int ScreenY(const MapViewState& view, const ZoomDivider& zoom, int32_t y) {
    return ZoomDivide(y, zoom) + view.YOffset;
}

} // namespace

void DrawMap(const MapViewState& view) {
    ZoomDivider zoom = MakeZoomDivider(view.ZoomDivisor);
    RecordFile records;
    ReadRecordFile(MapViewFileName(), records);
    SetLineDashed(false);
    MapLineRecord line;
    int colour = -1; // the drawing colour is set only when it changes
    // A cut-off record at the end is left out: 50 bytes hold two lines of 24, and 48 + 24 is past
    // the end.
    for (uint32_t at = 0; at + MapLineRecordSize <= records.Size; at += MapLineRecordSize) {
        DecodeMapLine(&records.Bytes[at], line);
        uint8_t kind = LineColour(line.Special);
        if (kind != colour) {
            colour = kind;
            SetDrawColour(kind);
        }
        DrawLine(ScreenX(view, zoom, line.X1), ScreenY(view, zoom, line.Y1),
                 ScreenX(view, zoom, line.X2), ScreenY(view, zoom, line.Y2));
    }
    ReadRecordFile(MapThingFileName(), records);
    MapThingRecord thing;
    for (uint32_t at = 0; at + MapThingRecordSize <= records.Size; at += MapThingRecordSize) {
        DecodeMapThing(&records.Bytes[at], thing);
        ThingClass c = ThingClassOf(thing.Type);
        // Tested before the highlight, so a hidden class loses its frame as well.
        if (!view.ShowToggles[c.Toggle]) continue;
        int sx = ScreenX(view, zoom, thing.X), sy = ScreenY(view, zoom, thing.Y), r = c.Radius;
        if (HighlightedItemType != 0 && thing.Type == HighlightedItemType) {
            SetDrawColour(15);
            // Dashes are for the frame alone; left on, they would carry over to the shapes drawn
            // next. With radius 2 the frame runs 7 pixels from the centre on each side.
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
        // The pointer ends 2 pixels outside the circle, so it stays visible; an angle off the
        // 45-degree steps gets a dot in the centre instead.
        if (PointerEnd(thing.Angle, sx, sy, r + 2, ex, ey))
            DrawLine(sx, sy, ex, ey);
        else
            PutPixel(sx, sy, c.Colour);
    }
}
