// Map extraction: vertices, linedefs and things of one level into the MAPVIEW and MAPTHING files.
#include "mapview/mapextract.h"

#include <cstdlib>

#include "archive/wadfiles.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/byteorder.h"
#include "platform/doserror.h"
#include "util/files.h"
#include "wadfile/levellumps.h"

// Copies one level out of a WAD into two flat record files that can be redrawn without going back
// to the WAD. The lines come first: that pass finds the left and top edges of the vertices, moves
// the origin there, turns y downwards and derives the zoom that fits the screen. The pass for the
// things reuses the same origin from the view, so it must run second for both files to line up.
// Each pass opens the WAD, reads its directory and closes the file itself.
uint8_t FitDivisorFor(int32_t extentX, int32_t extentY) {
    // Counts down while the extent still fits, then steps back by one. For 3000 x 2000, 5 gives
    // 600 x 400 and fits, 4 gives 750 and stops the loop, so the result is 4 + 1 = 5. Results lie
    // between 2 and 51.
    int d = 50;
    while (extentX / d < 640 && extentY / d < 480 && d > 1) d--;
    return static_cast<uint8_t>(d + 1);
}

namespace {

// Opens the WAD of record index and reads its directory and length.
void OpenLevelWad(int index, DosFile& file, uint32_t& length, std::vector<LumpEntry>& entries) {
    // The file is handed back open; closing it is up to the caller.
    std::string path = WadFileToRead(index);
    ReadWadDirectory(path, entries);
    CheckDos(DosOpen(path, OpenRead, file), path);
    CheckDos(DosFileLength(file, length), path);
}

// Writes a whole record file in one go (an old one is replaced).
void WriteRecordFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    DosFile out;
    CheckDos(DosCreate(name, out), name);
    if (!bytes.empty())
        CheckDos(DosWrite(out, bytes.data(), static_cast<uint32_t>(bytes.size())), name);
    CheckDos(DosClose(out), name);
}

} // namespace

void ExtractMapLines(int index, uint8_t first, uint8_t second, MapViewState& view) {
    DosFile file;
    uint32_t length = 0;
    std::vector<LumpEntry> entries;
    OpenLevelWad(index, file, length, entries);

    // The vertex table: translated positions of the vertices read, numbered from 0.
    static int32_t vertexX[MaxMapVertices], vertexY[MaxMapVertices];
    int vertexCount = 0;
    std::vector<uint8_t> bytes;
    int vertexes = FindLevelLump(GameMode, entries, first, second, "VERTEXES");
    if (vertexes >= 0)
        ReadLumpRecords(file, length, entries[vertexes].Offset, entries[vertexes].Size,
                        VertexRecordSize, bytes);
    int32_t minX = 0, maxY = 0;
    for (size_t at = 0; at + VertexRecordSize <= bytes.size() && vertexCount < MaxMapVertices;
         at += VertexRecordSize) {
        // Coordinates are signed 16-bit numbers: the stored value 65436 is -100. Without the cast,
        // everything left of or below the origin would land far away.
        int32_t x = static_cast<int16_t>(GetLE16(&bytes[at]));
        int32_t y = static_cast<int16_t>(GetLE16(&bytes[at + 2]));
        vertexX[vertexCount] = x;
        vertexY[vertexCount] = y;
        vertexCount++;
        if (x < minX) minX = x;
        if (y > maxY) maxY = y;
    }
    // Translated: x from the left edge, y downwards from the top; the origin is in the extent.
    int32_t extentX = -minX, extentY = maxY;
    // With x from -100 to 500 and y from -200 to 300, minX is -100 and maxY 300: x becomes 0 to
    // 600 and y = 300 becomes 0, y = -200 becomes 500.
    for (int v = 0; v < vertexCount; v++) {
        vertexX[v] -= minX;
        vertexY[v] = maxY - vertexY[v];
        if (vertexX[v] > extentX) extentX = vertexX[v];
        if (vertexY[v] > extentY) extentY = vertexY[v];
    }
    view.MinX = minX;
    view.MaxY = maxY;
    view.FitDivisor = view.ZoomDivisor = FitDivisorFor(extentX, extentY);

    // Without vertices no linedef could be placed, so that case is handled like missing LINEDEFS.
    int linedefs =
        vertexCount > 0 ? FindLevelLump(GameMode, entries, first, second, "LINEDEFS") : -1;
    if (linedefs < 0) {
        DosClose(file);
        DeleteFile(MapViewFileName()); // no lines: no file, not even one left from before
        return;
    }
    ReadLumpRecords(file, length, entries[linedefs].Offset, entries[linedefs].Size,
                    LinedefRecordSize, bytes);
    DosClose(file);
    std::vector<uint8_t> out;
    // Room for every whole linedef, an upper limit because some may be skipped: 140 bytes are 10
    // linedefs, so 240 bytes.
    out.reserve(bytes.size() / LinedefRecordSize * MapLineRecordSize);
    uint8_t record[MapLineRecordSize];
    for (size_t at = 0; at + LinedefRecordSize <= bytes.size(); at += LinedefRecordSize) {
        int start = GetLE16(&bytes[at]), end = GetLE16(&bytes[at + 2]);
        // The vertex arrays are static and keep positions from an earlier level beyond
        // vertexCount; this test keeps those from being drawn.
        if (start >= vertexCount || end >= vertexCount) continue; // names no vertex read
        MapLineRecord line;
        line.X1 = vertexX[start];
        line.Y1 = vertexY[start];
        line.X2 = vertexX[end];
        line.Y2 = vertexY[end];
        line.Flags = GetLE16(&bytes[at + 4]);
        line.Special = GetLE16(&bytes[at + 6]);
        EncodeMapLine(line, record);
        out.insert(out.end(), record, record + MapLineRecordSize);
    }
    // Written even when every linedef was skipped: the empty file still tells ViewMap that there
    // is a map to show.
    WriteRecordFile(MapViewFileName(), out);
}

// Needs MinX and MaxY as ExtractMapLines left them.
void ExtractMapThings(int index, uint8_t first, uint8_t second, uint8_t skill, uint8_t multiplayer,
                      const MapViewState& view) {
    DosFile file;
    uint32_t length = 0;
    std::vector<LumpEntry> entries;
    OpenLevelWad(index, file, length, entries);
    std::vector<uint8_t> bytes;
    int things = FindLevelLump(GameMode, entries, first, second, "THINGS");
    if (things >= 0)
        ReadLumpRecords(file, length, entries[things].Offset, entries[things].Size, ThingRecordSize,
                        bytes);
    DosClose(file);
    std::vector<uint8_t> out;
    uint8_t record[MapThingRecordSize];
    for (size_t at = 0; at + ThingRecordSize <= bytes.size(); at += ThingRecordSize) {
        uint16_t flags = GetLE16(&bytes[at + 8]);
        // Skill and multiplayer are settled here and the flags are not stored, so another choice
        // takes a new extraction.
        if (!ThingIncluded(flags, skill, multiplayer)) continue;
        int32_t x = static_cast<int16_t>(GetLE16(&bytes[at]));
        int32_t y = static_cast<int16_t>(GetLE16(&bytes[at + 2]));
        MapThingRecord thing;
        thing.X = std::abs(x - view.MinX);
        thing.Y = std::abs(view.MaxY - y);
        // Kept as the raw unsigned number; PointerEnd later turns down whatever is not a step of
        // 45 up to 315.
        thing.Angle = GetLE16(&bytes[at + 4]);
        thing.Type = GetLE16(&bytes[at + 6]);
        EncodeMapThing(thing, record);
        out.insert(out.end(), record, record + MapThingRecordSize);
    }
    WriteRecordFile(MapThingFileName(), out);
}
