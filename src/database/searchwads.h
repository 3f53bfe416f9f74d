// Searching the WAD list for a text in file names and descriptions.
#pragma once

#include <string>

#include "core/listcursor.h"

// True when slot's FileName, or its upper-cased Description, holds the upper-cased text.
bool WadMatches(int slot, const std::string& text);
// Asks to continue the previous search or for a new string, then moves the cursor to the first
// matching slot below it; without a match says "No Matches Found" and forgets the string.
void SearchWads(ListCursor& cursor, std::string& searchString);
