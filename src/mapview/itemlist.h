// The item list of the map viewer: reading it, the Highlighted Item picker, the shipped copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of the item list: characters 1-4 the thing type, 6-50 the item name.
struct ItemListEntry {
    uint16_t Type = 0;
    std::string Name;
};

// Most lines read from the item list.
constexpr int MaxItemListLines = 200;
// Items on one page of the picker.
constexpr int ItemsPerPage = 18;

// One line of the item list as an entry (type: the leading number of characters 1-4).
ItemListEntry ParseItemListLine(const std::string& line);
// Reads at most 200 lines of the item list; false when the file does not exist.
bool ReadItemList(std::vector<ItemListEntry>& items);
// The picker over the item list; sets HighlightedItemType and HighlightedItemName.
void SelectHighlightedItem();
// Copies the item list shipped with the program (hostDir, "" = the shipped data directory)
// into the data directory when the data directory holds none.
void CopyShippedItemList(const std::string& hostDir = "");
