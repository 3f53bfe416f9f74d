// Reading a ZIP archive's end record and central directory, and CRC-32 of files.
#include "archive/zipdirectory.h"

#include <array>

#include "platform/asciicase.h"
#include "platform/byteorder.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"

namespace {

// The signatures are written as little-endian numbers: the bytes 50 4B 05 06 in the file, "PK" and
// two more, read as 0x06054B50.
constexpr uint32_t EndSignature = 0x06054B50;
constexpr uint32_t CentralSignature = 0x02014B50;
constexpr uint32_t LocalSignature = 0x04034B50;
constexpr uint32_t EndRecordBytes = 22;
constexpr uint32_t CentralHeaderBytes = 46;
// The comment's length is a 16-bit field, which limits how far before the end of the file the end
// record can begin.
constexpr uint32_t LongestComment = 0xFFFF;
// A saved-game archive holds six small files; a directory larger than this is not one.
constexpr uint32_t LargestDirectory = 1u << 20;

// The cast keeps the size and offset comparisons below unsigned.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(GetLE32(p));
}

// Each entry is the effect of one byte value on the CRC register, worked out by eight single-bit
// steps, so UpdateCrc needs one lookup per byte.
std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; n++) {
        uint32_t c = n;
        for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Works on the raw register, so a file can be fed in pieces; the caller supplies the all-ones
// start and the final inversion.
uint32_t UpdateCrc(uint32_t crc, const uint8_t* bytes, uint32_t count) {
    static const std::array<uint32_t, 256> Table = CrcTable();
    for (uint32_t i = 0; i < count; i++) crc = Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Reads count bytes at position; false unless all of them were there.
bool ReadAt(DosFile& file, uint32_t position, uint8_t* buffer, uint32_t count) {
    uint32_t got = 0;
    return DosSeek(file, position) == DosOk && DosRead(file, buffer, count, got) == DosOk &&
           got == count;
}

// Finds the end record in the archive's last bytes; its offset, else false.
bool FindEndRecord(DosFile& file, uint32_t length, std::vector<uint8_t>& tail, uint32_t& tailStart,
                   uint32_t& at) {
    if (length < EndRecordBytes) return false;
    // Reads no more than a record with the longest comment needs: a file of 100000 bytes gives
    // span 65557 and tailStart 34443.
    uint32_t span =
        length < EndRecordBytes + LongestComment ? length : EndRecordBytes + LongestComment;
    tailStart = length - span;
    tail.resize(span);
    if (!ReadAt(file, tailStart, tail.data(), span)) return false;
    // Searches backwards from the last place where a whole record fits. With span 22 the loop
    // starts at 1 and the test lowers it to 0, the only candidate.
    for (uint32_t i = span - EndRecordBytes + 1; i-- > 0;) {
        if (Le32(tail.data() + i) != EndSignature) continue;
        // The comment length must reach exactly to the end of the file.
        if (i + EndRecordBytes + GetLE16(tail.data() + i + 20) != span) continue;
        // This offset counts from tailStart, not from the start of the file; ReadDirectory adds
        // the two.
        at = i;
        return true;
    }
    return false;
}

bool ReadDirectory(DosFile& file, uint32_t length, std::vector<ZipMember>& members) {
    std::vector<uint8_t> tail;
    uint32_t tailStart = 0, at = 0;
    if (!FindEndRecord(file, length, tail, tailStart, at)) return false;
    const uint8_t* end = tail.data() + at;
    uint16_t count = GetLE16(end + 10);
    uint32_t size = Le32(end + 12);
    uint32_t offset = Le32(end + 16);
    uint32_t endAt = tailStart + at;
    // The directory must end at or before the end record. Testing offset first keeps endAt -
    // offset from wrapping: with endAt 500 and offset 400, a size of 101 is refused. The size
    // limit also bounds the buffer allocated next.
    if (size > LargestDirectory || offset > endAt || size > endAt - offset) return false;
    std::vector<uint8_t> dir(size);
    if (size > 0 && !ReadAt(file, offset, dir.data(), size)) return false;
    uint32_t pos = 0;
    for (uint16_t n = 0; n < count; n++) {
        // pos never passes size, because each entry is checked in full before pos moves on, so
        // this subtraction cannot wrap.
        if (size - pos < CentralHeaderBytes) return false;
        const uint8_t* h = dir.data() + pos;
        if (Le32(h) != CentralSignature) return false;
        uint32_t nameLength = GetLE16(h + 28);
        // The name, extra field and comment follow the fixed header: DOOMSAV0.DSG with neither of
        // the last two takes 46 + 12 = 58 bytes.
        uint32_t entryBytes = CentralHeaderBytes + nameLength + GetLE16(h + 30) + GetLE16(h + 32);
        if (size - pos < entryBytes) return false;
        uint32_t local = Le32(h + 42);
        uint8_t signature[4];
        // Member data lies before the directory, so a local header at or beyond offset is refused,
        // as is one without its signature.
        if (local >= offset || !ReadAt(file, local, signature, 4) ||
            Le32(signature) != LocalSignature)
            return false;
        ZipMember m;
        // The name in the directory has no terminating zero, so its length has to be given.
        m.Name.assign(reinterpret_cast<const char*>(h + CentralHeaderBytes), nameLength);
        m.Crc32 = Le32(h + 16);
        m.Size = Le32(h + 24);
        members.push_back(m);
        pos += entryBytes;
    }
    return true;
}

} // namespace

ZipState ReadZipMembers(const std::string& archive, std::vector<ZipMember>& members) {
    members.clear();
    DosFile file;
    // Any failure to open counts as Missing, not just an absent file.
    if (DosOpen(archive, OpenRead, file) != DosOk) return ZipState::Missing;
    uint32_t length = 0;
    bool readable = DosFileLength(file, length) == DosOk && ReadDirectory(file, length, members);
    DosClose(file);
    // ReadDirectory may have added members before it met a bad entry; a partial list must not
    // reach the caller.
    if (!readable) members.clear();
    return readable ? ZipState::Readable : ZipState::Damaged;
}

bool FileCrc32(const std::string& name, uint32_t& crc, uint32_t& size) {
    DosFile file;
    if (DosOpen(name, OpenRead, file) != DosOk) return false;
    uint32_t c = 0xFFFFFFFFu;
    size = 0;
    // Static to keep 32 KB off the stack; calls share it, so they must not overlap.
    static uint8_t buffer[32768];
    bool ok = true;
    for (;;) {
        uint32_t got = 0;
        if (DosRead(file, buffer, sizeof buffer, got) != DosOk) {
            ok = false;
            break;
        }
        if (got == 0) break;
        c = UpdateCrc(c, buffer, got);
        size += got;
    }
    DosClose(file);
    // Also set after a read error, so crc and size mean something only when the result is true. An
    // empty file gives CRC 0 and size 0.
    crc = c ^ 0xFFFFFFFFu;
    return ok;
}

bool ArchiveHoldsFile(const std::string& archive, const std::string& member,
                      const std::string& file) {
    std::vector<ZipMember> members;
    // An archive that is missing or damaged proves nothing about the file, so the answer is false.
    if (ReadZipMembers(archive, members) != ZipState::Readable) return false;
    uint32_t crc = 0, size = 0;
    if (!FileCrc32(file, crc, size)) return false;
    std::string wanted = AsciiUpper(member);
    for (const ZipMember& m : members)
        if (AsciiUpper(m.Name) == wanted && m.Crc32 == crc && m.Size == size) return true;
    return false;
}
