// Helpers for the tests of the stand-alone tools: running them, reading and crafting ZIPs.
#include "toolrun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

// Runs command lines and tools through the shell, and reads and writes ZIP files at byte level for
// the tests to check. RunTool builds a quoted line and hands it to RunIn, which collects exit
// status and output through files in a temporary directory. WriteStoredZip lays out headers with
// the little-endian Put helpers and Crc32, and ReadZipMembers walks a central directory with the
// matching Get helpers. The remaining functions convert and compare file times and list
// directories.
ToolResult RunIn(const std::string& dir, const std::string& commandLine) {
    static int serial = 0;
    std::string capture = MakeTempDir("capture" + std::to_string(++serial));
    std::string out = capture + "/out";
    std::string err = capture + "/err";
    // The braces make the redirections cover the whole command line, even when it holds several
    // commands. Input from /dev/null gives a program that asks a question end of file instead of
    // leaving the test hanging.
    std::string line = "cd " + ShellQuote(dir) + " && { " + commandLine + " ; } >" +
                       ShellQuote(out) + " 2>" + ShellQuote(err) + " </dev/null";
    int raw = std::system(line.c_str());
    ToolResult result;
    // system returns a wait status, not an exit code. -1 marks a shell that could not be started
    // or did not exit normally.
    result.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.Out = ReadHostFile(out);
    result.Err = ReadHostFile(err);
    std::error_code ec;
    // The error code overload keeps a failed cleanup from throwing and losing the result.
    fs::remove_all(capture, ec);
    return result;
}

ToolResult RunTool(const std::string& dir, const std::string& tool,
                   const std::vector<std::string>& args) {
    std::string line = ShellQuote(std::string(TW_BIN_DIR) + "/" + tool);
    // Each argument is quoted by itself, so a space or wildcard in it does not split or expand in
    // the shell.
    for (const std::string& a : args) line += " " + ShellQuote(a);
    return RunIn(dir, line);
}

namespace {

// The casts to unsigned char stop bytes from 0x80 up from being sign-extended into the high bits.
// The caller makes sure that at + 1 lies inside the string.
uint32_t Get16(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}

uint32_t Get32(const std::string& b, size_t at) {
    return Get16(b, at) | Get16(b, at + 2) << 16;
}

// Low byte first, higher bits dropped. Through Put32 the value 0x04034b50 thus becomes the bytes
// 50 4B 03 04, which begin with "PK".
void Put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void Put64(std::string& out, uint64_t v) {
    Put32(out, static_cast<uint32_t>(v & 0xFFFFFFFFu));
    Put32(out, static_cast<uint32_t>(v >> 32));
}

} // namespace

std::vector<ZipMember> ReadZipMembers(const std::string& path) {
    std::vector<ZipMember> members;
    std::string b = ReadHostFile(path);
    if (b.size() < 22) return members;
    // The end record follows the central directory, so the search runs from the back. The explicit
    // length builds the four signature bytes, and 22 is the record's size without its comment.
    size_t end = b.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > b.size()) return members;
    uint32_t count = Get16(b, end + 10);
    size_t at = Get32(b, end + 16);
    for (uint32_t i = 0; i < count && at + 46 <= b.size(); i++) {
        if (Get32(b, at) != 0x02014b50) break;
        ZipMember m;
        m.Method = static_cast<uint16_t>(Get16(b, at + 10));
        m.Time = static_cast<uint16_t>(Get16(b, at + 12));
        m.Date = static_cast<uint16_t>(Get16(b, at + 14));
        m.Crc = Get32(b, at + 16);
        // This is the 32-bit uncompressed size. The extra field is skipped, so a ZIP64 member
        // shows up as 0xFFFFFFFF here.
        m.Size = Get32(b, at + 24);
        uint32_t nameLength = Get16(b, at + 28);
        uint32_t extra = Get16(b, at + 30);
        uint32_t comment = Get16(b, at + 32);
        m.Name = b.substr(at + 46, nameLength);
        members.push_back(m);
        // The three variable parts follow the fixed 46 bytes, and all must be skipped to land on
        // the next signature.
        at += 46 + nameLength + extra + comment;
    }
    return members;
}

uint32_t Crc32(const std::string& data) {
    uint32_t crc = 0xFFFFFFFF;
    for (unsigned char c : data) {
        crc ^= c;
        // 0 - (crc & 1) is all ones for a set low bit and zero otherwise, so the polynomial is
        // applied without a branch. Empty data gives 0.
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void WriteStoredZip(const std::string& path, const std::vector<CraftMember>& members) {
    std::string out;
    std::string central;
    for (const CraftMember& m : members) {
        // Taken before the local header is appended, because the central directory must point at
        // the header's first byte.
        uint32_t offset = static_cast<uint32_t>(out.size());
        uint32_t crc = Crc32(m.Data);
        // Only the uncompressed size can be overridden: 5000 bytes declared as 10 still have a
        // stored size of 5000.
        uint64_t size = m.DeclaredSize < 0 ? m.Data.size() : static_cast<uint64_t>(m.DeclaredSize);
        uint64_t stored = m.Data.size();
        // Sizes of 4 GB and more: both fields hold FFFFFFFF and a ZIP64 extra field holds the
        // real ones (uncompressed first), in the local header as in the central directory.
        bool zip64 = size >= 0xFFFFFFFFu;
        std::string extra;
        if (zip64) {
            Put16(extra, 0x0001);
            Put16(extra, 16);
            Put64(extra, size);
            Put64(extra, stored);
        }
        uint32_t size32 = zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
        uint32_t stored32 = zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(stored);
        uint32_t version = zip64 ? 45 : 10;
        Put32(out, 0x04034b50);
        Put16(out, version);          // version needed
        Put16(out, 0);                // flags
        Put16(out, 0);                // stored
        Put16(out, m.Stamp & 0xFFFF); // time
        Put16(out, m.Stamp >> 16);    // date
        Put32(out, crc);
        Put32(out, stored32);
        Put32(out, size32);
        Put16(out, static_cast<uint32_t>(m.Name.size()));
        Put16(out, static_cast<uint32_t>(extra.size()));
        out += m.Name;
        out += extra;
        out += m.Data;
        Put32(central, 0x02014b50);
        Put16(central, zip64 ? 45 : 20);
        Put16(central, version);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, m.Stamp & 0xFFFF);
        Put16(central, m.Stamp >> 16);
        Put32(central, crc);
        Put32(central, stored32);
        Put32(central, size32);
        Put16(central, static_cast<uint32_t>(m.Name.size()));
        Put16(central, static_cast<uint32_t>(extra.size()));
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += m.Name;
        central += extra;
    }
    // The central entries were gathered separately, so their start is known only once the last
    // member's data is in place.
    uint32_t centralAt = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(members.size()));
    Put16(out, static_cast<uint32_t>(members.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralAt);
    Put16(out, 0);
    WriteHostFile(path, out);
}

uint32_t DosStamp(std::time_t t) {
    std::tm tm = *std::localtime(&t);
    // tm_year counts from 1900 and DOS years from 1980. For 2021-05-04 this is 41 << 9 | 5 << 5 |
    // 4 = 0x52A4, and 12:00:00 gives 0x6000.
    uint32_t date =
        static_cast<uint32_t>(((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    uint32_t time = static_cast<uint32_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return date << 16 | time;
}

void SetFileTime(const std::string& path, std::time_t t) {
    auto sys = std::chrono::system_clock::from_time_t(t);
    fs::last_write_time(path, std::chrono::file_clock::from_sys(sys));
}

std::time_t GetFileTime(const std::string& path) {
    // The file clock may have its own epoch and a finer tick, hence the conversion to system time
    // and the cast to its duration.
    auto sys = std::chrono::file_clock::to_sys(fs::last_write_time(path));
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    // Directory iteration has no defined order, so tests could not compare the list without
    // sorting it.
    std::sort(names.begin(), names.end());
    return names;
}
