// Auto-sync: the settings of an IPX game published in the common path and taken over by the
// other players.
#pragma once

#include <cstdint>
#include <string>

#include "core/listcursor.h"

// Bytes of the auto-sync record.
constexpr int AutoSyncRecordSize = 34;

// The auto-sync file: CommonPath + "AUTOSYNC." + BaseName.
std::string AutoSyncFileName();
// The record for the WAD of record index from the present settings and play values.
void EncodeAutoSync(int index, uint8_t (&record)[AutoSyncRecordSize]);
// True when every enumerated value of a record (warp pair of the current mode, skill 1-5,
// 2-4 players, monsters 0-2, fast monsters 0-1, game type 0-4, play type 0-2, saved-game slot
// 0-6, demo mode 0-2) is one the option screens can set.
bool AutoSyncValuesInRange(const uint8_t (&record)[AutoSyncRecordSize]);
// Takes the settings of a record over; false (nothing changed) when a value is out of range
// or its WAD name is not a valid DOS base name or not in the database. cursor moves onto the
// WAD when found. A time limit, IPX socket or demo buffer the screens would not accept
// becomes 0, as there, and a demo name that is no DOS base name becomes empty.
bool ApplyAutoSync(const uint8_t (&record)[AutoSyncRecordSize], ListCursor& cursor,
                   std::string& wadName);

// Mode 0 publishes the record for the WAD under cursor (through a temporary file renamed into
// place, so that no follower reads half a record); true. Mode 1 waits for the file (Esc gives
// up) and takes it over, moving cursor onto its WAD: true when the settings were taken over.
bool AutoSync(int mode, ListCursor& cursor);
