// Queries and saves of the WAD table and its database file.
#pragma once

#include <cstdint>
#include <string>

#include "core/wadrecord.h"

// Number of slots in use: consecutive slots from 1 up to the first empty-slot marker.
uint16_t CountWads();
// True when some slot 1..CountWads has exactly this FileName (case-sensitive).
bool WadExists(const std::string& name);
// Number of slots 1..750 with Tagged = 1.
uint16_t CountTagged();
// True when some slot 2..CountWads is tagged.
bool AnyTagged();
// Number of slots 1..CountWads in the group.
uint16_t CountInGroup(uint8_t group);
// True when the record's FileName is a valid DOS base name (one to eight valid characters: no
// drive, colon, backslash, dot or wildcard); the empty-slot marker is not one.
bool HasValidFileName(const WadRecord& r);
// True when the record may name files to open, rewrite or delete: a valid FileName and a Path
// that is empty or one valid DOS directory name.
bool HasValidNames(const WadRecord& r);
// Sets r to the game's own IWAD entry of the current mode, as start-up puts it in slot 1.
void SetIwadEntry(WadRecord& r);
// Resets a slot to the cleared state (empty-slot marker); Size keeps its value.
void ClearSlot(int slot);
