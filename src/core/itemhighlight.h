// The item highlighted on the map: its thing type and name, held for the whole run.
#pragma once

#include <cstdint>
#include <string>

// Changed by mapview (the highlighted item of the View Map options) and reset by core's
// SetConfigDefaults.
extern uint16_t HighlightedItemType;    // thing type; 0 = none
extern std::string HighlightedItemName; // its name from the item list; "<NONE>" = none
