// Fuzz target: map extraction and drawing of a level from a damaged WAD, and the thing counts.
#include <cstdlib>

#include "core/programstate.h"
#include "core/wadtable.h"
#include "fuzzfile.h"
#include "mapview/mapdraw.h"
#include "mapview/mapextract.h"
#include "platform/dosentries.h"
#include "platform/graphics.h"
#include "util/files.h"
#include "wad/detailedinfocount.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzGameDirectory();
    // The first byte picks the mode and the level pair; the whole input is the WAD.
    uint8_t pick = size > 0 ? data[0] : 0;
    GameMode = (pick & 1) ? 2 : 1;
    BaseName = GameMode == 2 ? "TW2" : "TW";
    DosMakeDir(BaseName + ".DAT");
    std::string wad = WriteFuzzWad(data, size);
    WadTable[2].FileName.Set(wad.substr(0, wad.find('.')));
    uint8_t first = GameMode == 2 ? 1 + ((pick >> 1) & 31) : 1 + ((pick >> 1) & 1);
    uint8_t second = GameMode == 2 ? 0 : 1 + ((pick >> 2) & 7);
    MapViewState view;
    ExtractMapLines(2, first, second, view);
    ExtractMapThings(2, first, second, 1 + ((pick >> 5) % 5), (pick >> 6) % 3, view);
    if (view.FitDivisor < 2 || view.FitDivisor > 51 || view.ZoomDivisor != view.FitDivisor) abort();
    if (FileExists(MapViewFileName()) && FileSize(MapViewFileName()) % MapLineRecordSize) abort();
    if (FileSize(MapThingFileName()) % MapThingRecordSize) abort();
    ClearGraphics();
    DrawMap(view);
    DeleteFile(MapViewFileName());
    DeleteFile(MapThingFileName());
    ThingCounts counts;
    GatherThingCounts(wad, 0, 0, 3, 1, counts);
    return 0;
}
