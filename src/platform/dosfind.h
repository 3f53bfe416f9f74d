// DOS directory searches (find first / find next) over visible 8.3 names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One directory entry found by a search.
struct DosFindData {
    std::string Name; // upper-case 8.3 name, e.g. "SCYTHE2.WAD"
    uint8_t Attr = 0;
    int32_t Time = 0; // DOS packed date and time
    uint32_t Size = 0;
};

// A directory search in progress (find first / find next).
struct DosSearch {
    std::vector<DosFindData> Entries;
    size_t Next = 0;
};

// Find first: DOS wildcards ("*.*", "DOOMSAV?.DSG") over visible 8.3 names in name order.
// attr selects directories (AttrDirectory) besides plain files, as DOS does ("." and ".."
// too, below a drive's root). Returns 18 when nothing matches, 3 for a missing directory.
int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& search, DosFindData& found);
// The next entry of a search; 18 when there is none.
int DosFindNext(DosSearch& search, DosFindData& found);
