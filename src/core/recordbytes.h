// The 80-byte file layout of a WAD record and the 6-byte Real48 number of its rating.
#pragma once

#include <cstdint>

#include "core/wadrecord.h"

// Writes the six Real48 bytes of value, rounded to nearest (ties to even); 0 gives six zeros.
void EncodeReal48(double value, uint8_t out[6]);
// The value of six Real48 bytes: the shortest decimal that gives the same bytes again, so a
// rating entered with one decimal comes back as that decimal and re-encodes to the same bytes.
double DecodeReal48(const uint8_t in[6]);
// The exact binary value of six Real48 bytes.
double Real48Value(const uint8_t in[6]);
// Writes the record's 80 file bytes, strings with their slack bytes as they are.
void EncodeWadRecord(const WadRecord& record, uint8_t out[WadRecordSize]);
// Reads a record from its 80 file bytes; a length byte beyond its field is cut to the field.
void DecodeWadRecord(const uint8_t in[WadRecordSize], WadRecord& record);
