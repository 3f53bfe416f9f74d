// What a ZIP archive's central directory says of its members, read without extracting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One member as the central directory lists it.
struct ZipMember {
    std::string Name;
    uint32_t Crc32 = 0;
    uint32_t Size = 0; // uncompressed bytes
};

enum class ZipState { Missing, Damaged, Readable };

// Reads the member list of archive. Damaged when the end record, the central directory or a
// member's local header is not where the archive says (garbage, a cut-off file).
ZipState ReadZipMembers(const std::string& archive, std::vector<ZipMember>& members);

// The CRC-32 of a ZIP member over the bytes of a file; false when it cannot be read.
bool FileCrc32(const std::string& name, uint32_t& crc, uint32_t& size);

// True when archive is readable and lists member (ignoring case) with the size and CRC-32 of
// file: the archive is known to hold the file's bytes.
bool ArchiveHoldsFile(const std::string& archive, const std::string& member,
                      const std::string& file);
