// The return record of a launch, TWRETURN.BaseName: 13 bytes, the WAD's FileName as a length
// byte and 8 name bytes, then the start stamp as a little-endian 32-bit DOS time stamp.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t ReturnRecordSize = 13;

// Writes the return record of a launch of fileName (cut to 8 characters) started at stamp.
void WriteReturnRecord(const std::string& fileName, int32_t stamp);
// Reads the start stamp of the return record and deletes the file; false when there is no
// whole record (no launch happened, or it was cut short).
bool TakeReturnRecord(int32_t& stamp);
// Reads the first line of the "not a play" file into reason and deletes the file; false when
// there is none (the game did start).
bool TakeNoPlayReason(std::string& reason);
