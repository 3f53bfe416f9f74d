// Sorting the WAD table in place by the configured sort fields, then rewriting the file.
#include "database/sorting.h"

#include <cstdio>
#include <string>

#include "core/configrecord.h"
#include "core/databasefile.h"
#include "core/wadtable.h"
#include "ui/dialogs.h"
#include "util/textnum.h"

namespace {

std::string Digits(int32_t value, int width) {
    return PadText(IntToText(value), width, 0, '0');
}

// The key text one sort field code contributes for a record.
std::string FieldKey(char code, const WadRecord& r) {
    switch (code) {
    case 'F': return PadText(r.FileName.Get(), 8, 1, ' ');
    case 'D': return PadText(r.Description.Get(), 35, 1, ' ');
    case 'G': return Digits(r.Group, 3);
    case 'R': {
        char text[64];
        std::snprintf(text, sizeof text, "%.10f", r.Rating);
        return PadText(text, 20, 0, '0');
    }
    case 'L': return Digits(r.LastPlay, 10);
    case 'E': return Digits(r.ElapsedTime, 10);
    case 'T': return Digits(r.TimesPlayed, 4);
    case 'S': return Digits(r.Size, 5);
    case '1': return IntToText(r.Tagged);
    case '2': return IntToText(r.Deleted);
    case '3': return r.EpisodeMission.Get();
    case '4': return PadText(r.Path.Get(), 8, 0, ' ');
    default: return "";
    }
}

std::string SortKey(const WadRecord& r) {
    std::string key;
    for (size_t k = 0; k < 3; k++)
        key += FieldKey(k < Config.SortFields.size() ? Config.SortFields[k] : ' ', r);
    return key;
}

// 1 when key a sorts after key b in the configured order, 2 when before, 0 when equal.
int CompareKeys(const std::string& a, const std::string& b) {
    int c = a.compare(b); // byte values: std::string compares as unsigned char
    if (c == 0) return 0;
    bool aGreater = c > 0;
    if (Config.SortOrder == 1) aGreater = !aGreater;
    return aGreater ? 1 : 2;
}

// The sort keys of the slots being sorted, built once per sort rather than per comparison.
std::string Keys[MaxWads + 1];

void SwapSlots(uint16_t a, uint16_t b) {
    WadRecord t = WadTable[a];
    WadTable[a] = WadTable[b];
    WadTable[b] = t;
    Keys[a].swap(Keys[b]);
}

// The partition sort; equal keys end up where this exact scheme puts them. All slot
// arithmetic is unsigned 16-bit, as the comparisons of the part sizes rely on.
void SortRange(uint16_t lo, uint16_t hi) {
    const std::string pivot = Keys[static_cast<uint16_t>((lo + hi) / 2)];
    uint16_t i = lo, j = hi;
    do {
        while (CompareKeys(pivot, Keys[i]) == 1) i++;
        while (CompareKeys(Keys[j], pivot) == 1) j--;
        if (i <= j) {
            SwapSlots(i, j);
            i++;
            j--;
        }
    } while (i <= j);
    if (static_cast<uint16_t>(j - lo) < static_cast<uint16_t>(hi - i)) {
        if (lo < j) SortRange(lo, j);
        if (i < hi) SortRange(i, hi);
    } else {
        if (i < hi) SortRange(i, hi);
        if (lo < j) SortRange(lo, j);
    }
}

} // namespace

int CompareWads(const WadRecord& a, const WadRecord& b) {
    return CompareKeys(SortKey(a), SortKey(b));
}

void SortWads(bool showBox) {
    if (showBox) ShowStatus("Sorting WADs", StatusAfter::Continue);
    uint16_t n = CountWads();
    if (n >= 3) {
        for (uint16_t slot = 2; slot <= n; slot++) Keys[slot] = SortKey(WadTable[slot]);
        SortRange(2, n);
    }
    SaveDatabase(false);
}
