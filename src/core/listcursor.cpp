// The page size and display mode of the WAD list.
#include "core/listcursor.h"

#include "core/programstate.h"

uint8_t DisplayMode = 0;

uint8_t PageSize() {
    return static_cast<uint8_t>(BottomRow - 4);
}
