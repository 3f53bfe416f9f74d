// Shared set-up of the map viewer tests: a game directory with a data directory and a level WAD.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapview/mapdraw.h"
#include "support/testenv.h"
#include "support/wadfixture.h"

// A 4-byte VERTEXES record.
std::string VertexBytes(int16_t x, int16_t y);
// A 14-byte LINEDEFS record.
std::string LinedefBytes(uint16_t start, uint16_t end, uint16_t flags, uint16_t special);
// A 24-byte MAPVIEW record.
std::string MapLineBytes(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flags,
                         int32_t special);
// A 16-byte MAPTHING record.
std::string MapThingBytes(int32_t x, int32_t y, int32_t angle, int32_t type);

class MapTest : public GameDirTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes LEVEL.WAD from lumps and makes slot 2 name it.
    void WriteLevelWad(const std::vector<FixtureLump>& lumps);
    // Host paths of the two temporary files.
    std::string LinesHost() const;
    std::string ThingsHost() const;
    // The view the extraction fills and the viewer draws.
    MapViewState view;
};
