// Little-endian field access for fixed-layout records: WAD files, the database, saved games,
// the books and the auto-sync record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The unsigned 16-bit little-endian value at p.
inline uint16_t GetLE16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The signed 32-bit little-endian value at p.
inline int32_t GetLE32(const uint8_t* p) {
    uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                 (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(v);
}

// Stores v at p as a 16-bit little-endian value.
inline void PutLE16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Stores v at p as a 32-bit little-endian value.
inline void PutLE32(uint8_t* p, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

// Appends v to out as a 32-bit little-endian value.
inline void AppendLE32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The unsigned 32-bit little-endian value at offset at of bytes.
inline uint32_t GetLE32At(const std::string& bytes, size_t at) {
    return static_cast<uint32_t>(GetLE32(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
}
