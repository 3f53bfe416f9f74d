// The queries and slot operations of the program-wide WAD table.
#include "core/wadtable.h"

#include "core/datafiles.h"
#include "core/programstate.h"
#include "platform/dosnames.h"
#include "platform/dospath.h"
#include "util/files.h"

// Answers questions about the shared WadTable and resets its slots. The first empty-slot marker
// ends the used part: CountWads stops there, and most searches take their upper bound from it. The
// name checks build on each other, HasValidNames adding the Path test to HasValidFileName.
uint16_t CountWads() {
    uint16_t n = 0;
    while (n < MaxWads && !IsEmptySlot(WadTable[n + 1])) n++;
    return n;
}

bool WadExists(const std::string& name) {
    uint16_t n = CountWads();
    for (uint16_t i = 1; i <= n; i++)
        if (WadTable[i].FileName.Get() == name) return true;
    return false;
}

uint16_t CountTagged() {
    uint16_t n = 0;
    // Goes through the whole table, so a tag behind the first empty slot counts too.
    for (int i = 1; i <= MaxWads; i++)
        if (WadTable[i].Tagged == 1) n++;
    return n;
}

bool AnyTagged() {
    uint16_t n = CountWads();
    // Slot 1 is passed over: if it alone is tagged, this gives false while CountTagged gives 1.
    for (uint16_t i = 2; i <= n; i++)
        if (WadTable[i].Tagged == 1) return true;
    return false;
}

uint16_t CountInGroup(uint8_t group) {
    uint16_t n = CountWads(), count = 0;
    for (uint16_t i = 1; i <= n; i++)
        if (WadTable[i].Group == group) count++;
    return count;
}

bool HasValidFileName(const WadRecord& r) {
    return !IsEmptySlot(r) && IsDosBaseName(r.FileName.Get());
}

bool HasValidNames(const WadRecord& r) {
    if (!HasValidFileName(r)) return false;
    std::string path = r.Path.Get();
    return path.empty() || (IsDosFileName(path) && !IsDosDevice(path));
}

void SetIwadEntry(WadRecord& r) {
    bool doom2 = DoomIIMode();
    // A fresh record also zeroes the marks, play counts and slack bytes.
    r = WadRecord();
    r.Description.Set(doom2 ? "DOOM II - Hell On Earth" : "DOOM - The Original");
    r.FileName.Set(doom2 ? "DOOM2" : "DOOM");
    r.Group = 0;
    r.Flags.Set("SCD-");
    r.Rating = 10.0;
    r.Size = static_cast<uint16_t>(FileSize(doom2 ? "DOOM2.WAD" : "DOOM.WAD") / 1024);
    r.EpisodeMission.Set("MULT");
}

void ClearSlot(int slot) {
    WadRecord& r = WadTable[slot];
    r.Description.Set("");
    // This marker ends the list for CountWads: clearing slot 5 of 9 used ones makes it return 4.
    r.FileName.Set(std::string(1, EmptySlotMarker));
    r.Group = 0;
    r.Flags.Set("----");
    r.LastPlay = 0;
    r.Rating = 0.0;
    r.Deleted = 0;
    r.Tagged = 0;
    r.TimesPlayed = 0;
    r.ElapsedTime = 0;
    r.EpisodeMission.Set("   ");
    r.Path.Set("");
}
