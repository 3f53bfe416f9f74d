// The graphics map viewer: its key loop, the legend screen and the reset of its state.
#pragma once

#include <cstdint>

#include "mapview/mapdraw.h"
#include "ui/dialogs.h"

// The viewer's start: offsets 0, every toggle shown, scroll step 150, zoom at the fit divisor.
void ResetMapView(MapViewState& view);
// Applies one viewer key (upper-cased, classified) to the view; leave is set by Esc. Returns
// whether the map must be drawn again. F1 shows the legend first.
bool ApplyViewerKey(MapViewState& view, const KeyCode& key, bool& leave);
// One keystroke of the graphics keyboard, upper-cased and classified.
KeyCode ReadViewerKey();
// Extracts the level of the WAD record at index and runs the viewer until Esc; the two
// temporary files are deleted afterwards.
void ViewMap(int index, uint8_t skill, uint8_t multiplayer, uint8_t first, uint8_t second);
