// Map extraction: a level's lines and things copied out of the WAD into two record files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/datafiles.h"
#include "mapview/mapdraw.h"
#include "platform/byteorder.h"
#include "wadfile/waddirectory.h"

constexpr int MapLineRecordSize = 24;
constexpr int MapThingRecordSize = 16;
constexpr int VertexRecordSize = 4;
constexpr int LinedefRecordSize = 14;
// Every vertex number a linedef can name (an unsigned 16-bit number).
constexpr int MaxMapVertices = 65536;

// One record of the MAPVIEW file: a line between two translated vertices.
struct MapLineRecord {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t Flags = 0;   // the linedef's flags, 0-65535
    int32_t Special = 0; // the linedef's special type, 0-65535
};

// One record of the MAPTHING file: a translated thing.
struct MapThingRecord {
    int32_t X = 0, Y = 0;
    int32_t Angle = 0; // degrees, 0-65535
    int32_t Type = 0;  // 0-65535
};

// The two files in the data directory: MapViewFileName and MapThingFileName (core/datafiles.h).

// Writes / reads the 24 bytes of a line record, field by field, little-endian; then the 16
// bytes of a thing record. Inline: every redraw decodes every record.
inline void EncodeMapLine(const MapLineRecord& r, uint8_t out[MapLineRecordSize]) {
    PutLE32(out, r.X1);
    PutLE32(out + 4, r.Y1);
    PutLE32(out + 8, r.X2);
    PutLE32(out + 12, r.Y2);
    PutLE32(out + 16, r.Flags);
    PutLE32(out + 20, r.Special);
}

inline void DecodeMapLine(const uint8_t in[MapLineRecordSize], MapLineRecord& r) {
    r.X1 = GetLE32(in);
    r.Y1 = GetLE32(in + 4);
    r.X2 = GetLE32(in + 8);
    r.Y2 = GetLE32(in + 12);
    r.Flags = GetLE32(in + 16);
    r.Special = GetLE32(in + 20);
}

inline void EncodeMapThing(const MapThingRecord& r, uint8_t out[MapThingRecordSize]) {
    PutLE32(out, r.X);
    PutLE32(out + 4, r.Y);
    PutLE32(out + 8, r.Angle);
    PutLE32(out + 12, r.Type);
}

inline void DecodeMapThing(const uint8_t in[MapThingRecordSize], MapThingRecord& r) {
    r.X = GetLE32(in);
    r.Y = GetLE32(in + 4);
    r.Angle = GetLE32(in + 8);
    r.Type = GetLE32(in + 12);
}

// The smallest divisor from 2 at which an extent fits 640 x 480, 51 when 50 is not enough.
uint8_t FitDivisorFor(int32_t extentX, int32_t extentY);

// Writes the MAPVIEW file for the level of the WAD record at index and sets the view's MinX, MaxY
// and both divisors. No file is left when the level has no vertices or no LINEDEFS; linedefs
// naming a vertex the lump does not hold are skipped.
void ExtractMapLines(int index, uint8_t first, uint8_t second, MapViewState& view);
// Writes the MAPTHING file with the things included by skill and multiplayer, translated with
// the view's origin from ExtractMapLines; empty when the level has no THINGS.
void ExtractMapThings(int index, uint8_t first, uint8_t second, uint8_t skill, uint8_t multiplayer,
                      const MapViewState& view);
