// Helpers for the tests of the stand-alone tools: running them, reading and crafting ZIPs.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// What a finished program left behind.
struct ToolResult {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs a shell command line in dir, capturing its standard output and error.
ToolResult RunIn(const std::string& dir, const std::string& commandLine);
// Runs one of our tools from the build's bin directory in dir with the given arguments.
ToolResult RunTool(const std::string& dir, const std::string& tool,
                   const std::vector<std::string>& args);

// One member as the central directory of a ZIP lists it.
struct ZipMember {
    std::string Name;
    uint16_t Method = 0;
    uint16_t Time = 0;
    uint16_t Date = 0;
    uint32_t Crc = 0;
    uint32_t Size = 0;
};

// Reads the central directory of a ZIP file (empty when it cannot be found).
std::vector<ZipMember> ReadZipMembers(const std::string& path);
// A member to write into a crafted archive.
struct CraftMember {
    std::string Name;
    std::string Data;
    uint32_t Stamp = 0x52A46000; // 2021-05-04 12:00:00
    // The uncompressed size both headers declare, -1 for the data's own; a size of 4 GB or
    // more is declared through a ZIP64 extra field.
    int64_t DeclaredSize = -1;
};
// Writes a ZIP of stored members byte by byte, names and sizes taken as given (for hostile
// names and lying headers).
void WriteStoredZip(const std::string& path, const std::vector<CraftMember>& members);
// CRC-32 as ZIP uses it.
uint32_t Crc32(const std::string& data);

// DOS packed local date and time of a host time (odd seconds round down).
uint32_t DosStamp(std::time_t t);
// Sets and reads a file's modification time in host seconds.
void SetFileTime(const std::string& path, std::time_t t);
std::time_t GetFileTime(const std::string& path);
// The names in a directory, sorted.
std::vector<std::string> ListDir(const std::string& dir);
