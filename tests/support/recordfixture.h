// Test WAD records: an add-on's record with the fields the tests set, and its bytes on file.
#pragma once

#include <cstdint>
#include <string>

#include "core/wadrecord.h"

// A record named name in group with description, flags "S---" and level E1M1; every other
// field keeps its cleared value.
WadRecord MakeWadRecord(const std::string& name, uint8_t group = 1,
                        const std::string& description = "");
// The 80 bytes of a record as the database file holds them.
std::string WadRecordBytes(const WadRecord& r);
