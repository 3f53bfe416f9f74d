// The WAD record, its 80-byte file layout and the program-wide WAD table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// A length-prefixed string of at most N characters, as stored in the record: the slack bytes
// after the text are kept as they are and written back unchanged.
template <int N> struct ShortString {
    uint8_t Length = 0;
    char Text[N] = {};

    std::string Get() const { return std::string(Text, Length > N ? N : Length); }
    void Set(std::string_view s) {
        size_t n = s.size() > N ? N : s.size();
        std::memcpy(Text, s.data(), n);
        Length = static_cast<uint8_t>(n);
    }
    bool operator==(std::string_view s) const { return Get() == s; }
};

constexpr int WadRecordSize = 80;
constexpr int MaxWads = 750;
constexpr char EmptySlotMarker = '\xFE';

struct WadRecord {
    ShortString<30> Description;   // offset 0, 31 bytes
    ShortString<8> FileName;       // offset 31, 9 bytes; "\xFE" marks a free slot
    uint8_t Group = 0;             // offset 40
    ShortString<4> Flags;          // offset 41; always read as the 4 bytes at 42-45
    int32_t LastPlay = 0;          // offset 46, DOS packed date and time
    double Rating = 0.0;           // offset 50, stored as a 6-byte Real48
    uint8_t Deleted = 0;           // offset 56
    uint8_t Tagged = 0;            // offset 57
    uint16_t TimesPlayed = 0;      // offset 58
    int32_t ElapsedTime = 0;       // offset 60, seconds
    uint16_t Size = 0;             // offset 64, KB
    ShortString<4> EpisodeMission; // offset 66, 5 bytes
    ShortString<8> Path;           // offset 71, 9 bytes
};

// Slots 1 to 750; index 0 is unused. Filled by core (the database file, slot 1's IWAD entry)
// and changed through its records by database (the commands on the list), archive, launch,
// mainscreen, mapview, reports and wad.
extern WadRecord WadTable[MaxWads + 1];

// The four flag characters (offsets 42-45), whatever the length byte says.
inline std::string FlagChars(const WadRecord& r) {
    return std::string(r.Flags.Text, 4);
}
inline bool IsEmptySlot(const WadRecord& r) {
    return r.FileName.Length == 1 && r.FileName.Text[0] == EmptySlotMarker;
}
