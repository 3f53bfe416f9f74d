// The page size and display mode of the WAD list, and finding a WAD's place in it.
#include "core/listcursor.h"

#include "core/programstate.h"
#include "core/wadtable.h"

// Finds a WAD's slot in the table and works out the list page and screen row that show it. The
// page size follows BottomRow, so a place found before a text-mode change no longer fits after it.
uint8_t DisplayMode = 0;

uint8_t PageSize() {
    return static_cast<uint8_t>(BottomRow - 4);
}

bool LocateWad(int mode, char key, const std::string& name, uint16_t& index, uint8_t& page,
               uint8_t& row) {
    int count = CountWads();
    int found = 0;
    if (mode == 0) {
        int32_t latest = 0;
        for (int i = 1; i <= count; i++) {
            // Strictly greater, so a tie goes to the lower slot and a LastPlay of 0 is never
            // found.
            if (WadTable[i].LastPlay > latest) {
                latest = WadTable[i].LastPlay;
                found = i;
            }
        }
    } else if (mode == 1) {
        for (int i = 2; i <= count && !found; i++) {
            const WadRecord& r = WadTable[i];
            if (r.FileName.Length > 0 && r.FileName.Text[0] == key) found = i;
        }
    } else if (mode == 2) {
        for (int i = 1; i <= count && !found; i++)
            if (WadTable[i].FileName.Get() == name) found = i;
    }
    if (!found) return false;
    int p = PageSize();
    index = static_cast<uint16_t>(found);
    page = static_cast<uint8_t>((found - 1) / p + 1);
    // With 20 rows per page, slot 21 gives page 2 and row 21 - 20 + 3 = 4.
    row = static_cast<uint8_t>(found - p * (page - 1) + 3);
    return true;
}
