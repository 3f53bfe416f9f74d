// ViewMap: extraction, the graphics mode, the key loop of scrolling, zooming and toggles.
#include "mapview/viewmap.h"

#include "archive/wadfiles.h"
#include "mapview/mapdraw.h"
#include "mapview/mapextract.h"
#include "mapview/maplegend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/graphicspresenter.h"
#include "ui/textwindow.h"
#include "util/files.h"
#include "util/textnum.h"

namespace {

// Scrolling stops at these offsets (screen pixels).
constexpr int32_t OffsetLimit = 60000;

// Moves an offset by the scroll step within the bounds; true when it moved.
bool Scroll(int32_t& offset, uint8_t step, int direction) {
    // The limit is tested before the step, so the last step may end a little past it: 59950 + 150
    // gives 60100, and after that only the way back moves.
    if (direction > 0 && offset < OffsetLimit) {
        offset += step;
        return true;
    }
    if (direction < 0 && offset > -OffsetLimit) {
        offset -= step;
        return true;
    }
    return false;
}

// The toggle flipped by a letter key, or -1.
int ToggleOfKey(uint8_t c) {
    // Expects upper-case letters, as ReadViewerKey delivers them.
    switch (c) {
    case 'A': return ToggleAmmo;
    case 'B': return ToggleBarrels;
    case 'D': return ToggleDeathMatchStarts;
    case 'H': return ToggleHealth;
    case 'K': return ToggleKeys;
    case 'M': return ToggleMonsters;
    case 'O': return ToggleOtherItems;
    case 'P': return TogglePlayerStarts;
    case 'W': return ToggleWeapons;
    default: return -1;
    }
}

} // namespace

// FitDivisor must already be set by ExtractMapLines; the origin is left alone.
void ResetMapView(MapViewState& view) {
    view.XOffset = view.YOffset = 0;
    for (uint8_t& t : view.ShowToggles) t = 1;
    view.AllThingsShown = 1;
    view.ScrollStep = 150;
    view.ZoomDivisor = view.FitDivisor;
}

KeyCode ReadViewerKey() {
    uint8_t first = static_cast<uint8_t>(AsciiUpper(static_cast<char>(ReadGraphicsKey())));
    if (first != 0) return {false, first};
    // A first byte of 0 announces a scan code in the second. That one is not upper-cased, since a
    // scan code of 97 would turn into 65.
    return {true, ReadGraphicsKey()};
}

bool ApplyViewerKey(MapViewState& view, const KeyCode& key, bool& leave) {
    if (!key.Extended) {
        uint8_t c = key.Code;
        if (c == KeyEsc) {
            leave = true;
            return false;
        }
        if (c == KeySpace) {
            // Goes round 150, 50, 100, 150: 150 + 50 is above 150 and starts over at 50.
            view.ScrollStep = view.ScrollStep + 50 > 150 ? 50 : view.ScrollStep + 50;
            return false;
        }
        if (c == '+' || c == '=') {
            // Divisor 1 is the closest view; one step further would make MakeZoomDivider divide by
            // zero.
            if (view.ZoomDivisor <= 1) return false;
            view.ZoomDivisor--;
            return true;
        }
        if (c == '-') {
            // The fitted view is the farthest one. Zooming leaves the offsets as they are, so the
            // map's top left corner stays in place.
            if (view.ZoomDivisor >= view.FitDivisor) return false;
            view.ZoomDivisor++;
            return true;
        }
        if (c == 'T') {
            // Overrides the single toggles: with monsters hidden by M, the first T hides
            // everything and the second shows everything, monsters included.
            view.AllThingsShown = view.AllThingsShown ? 0 : 1;
            for (uint8_t& t : view.ShowToggles) t = view.AllThingsShown;
            return true;
        }
        int toggle = ToggleOfKey(c);
        if (toggle < 0) return false;
        view.ShowToggles[toggle] = view.ShowToggles[toggle] ? 0 : 1;
        return true;
    }
    switch (key.Code) {
    // The legend has replaced the picture, so the map must be drawn again.
    case ScanF1: ShowMapLegend(); return true;
    // Unlike ResetMapView, this keeps the toggles and the scroll step.
    case ScanHome:
        view.XOffset = view.YOffset = 0;
        view.ZoomDivisor = view.FitDivisor;
        return true;
    // Up adds to the offset: the picture moves down and the part above comes into view.
    case ScanUp: return Scroll(view.YOffset, view.ScrollStep, 1);
    case ScanDown: return Scroll(view.YOffset, view.ScrollStep, -1);
    case ScanLeft: return Scroll(view.XOffset, view.ScrollStep, 1);
    case ScanRight: return Scroll(view.XOffset, view.ScrollStep, -1);
    default: return false;
    }
}

void ViewMap(int index, uint8_t skill, uint8_t multiplayer, uint8_t first, uint8_t second) {
    int saved = SaveScreen();
    ShowStatus("Working", StatusAfter::Continue);
    PresentScreen(); // the box stays in the terminal while a window shows the map
    MapViewState view;
    // This order is needed: the things are translated with the origin the lines have set.
    ExtractMapLines(index, first, second, view);
    ExtractMapThings(index, first, second, skill, multiplayer, view);
    // The missing file is how ExtractMapLines reports a level without lines.
    if (!FileExists(MapViewFileName())) {
        DeleteFile(MapThingFileName()); // nothing to draw: no temporary file stays behind
        RestoreScreen(saved, true);
        return;
    }
    ResetMapView(view);
    if (!OpenGraphics()) {
        // Neither a window nor the terminal can show graphics here.
        DeleteFile(MapViewFileName());
        DeleteFile(MapThingFileName());
        RestoreScreen(saved, false);
        ShowStatus("Graphics Mode Not Available", StatusAfter::WaitForKey);
        RestoreScreen(saved, true);
        return;
    }
    bool redraw = true, leave = false;
    while (!leave) {
        if (redraw) {
            ClearGraphics();
            DrawMap(view);
            ShowGraphics();
        }
        // Keys that change nothing visible return false and spare a redraw, which would read both
        // files again.
        redraw = ApplyViewerKey(view, ReadViewerKey(), leave);
    }
    // Graphics end before the saved text screen is put back, and the files go only now because
    // every redraw needed them.
    CloseGraphics();
    RestoreTextMode();
    DeleteFile(MapViewFileName());
    DeleteFile(MapThingFileName());
    RestoreScreen(saved, true);
}
