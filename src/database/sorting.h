// Sorting the WAD table by the configured sort fields.
#pragma once

#include "core/wadrecord.h"

// 1 when a sorts after b, 2 when a sorts before b, 0 when the keys are equal.
int CompareWads(const WadRecord& a, const WadRecord& b);
// Sorts slots 2..CountWads and rewrites the database file; showBox shows "Sorting WADs".
void SortWads(bool showBox);
