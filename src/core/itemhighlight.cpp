// Storage of the item highlighted on the map.
#include "core/itemhighlight.h"

uint16_t HighlightedItemType = 0;
std::string HighlightedItemName = "<NONE>";
