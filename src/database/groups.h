// Commands on sets of WADs: group functions, tagged WAD functions, clearing tags, highlights.
#pragma once

#include <cstdint>
#include <string>

// Asks for a group number in a small edit box; 1 to 250, or 0 for any other entry or Esc.
uint8_t GroupNumberPrompt(const std::string& label, const std::string& title);
// The group functions menu: reset statistics, change group, toggle tags or deletion marks.
void GroupFunctions();
// The tagged WAD functions menu: reset statistics, change group, toggle deletion, clear tags.
void TaggedWadFunctions();
// Asks "Clear All Tags?" and untags every tagged WAD on yes ("No Tagged WADs" when none).
void ClearTags();
// The highlight settings screen: HighLightedGroup and HighlightedFlag.
void SetHighlights();
