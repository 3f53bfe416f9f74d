// Editing one WAD's database entry and flags, and resetting its play statistics.
#pragma once

#include <string>

// Edits Description, Rating and Group of slot (from 2) on a copy; saves and sorts when changed.
void EditWadEntry(int slot);
// Toggles the Single Player, Cooperative and DeathMatch flags of slot; saves when changed.
void EditWadFlags(int slot);
// Asks and, on yes, clears and saves the play statistics of slot (slot 1 included).
void ResetWadStatistics(int slot);
// Sets LastPlay, TimesPlayed and ElapsedTime of slot to 0 in the table only.
void ClearStatistics(int slot);
// Runs SortWads(true) once when SortFields holds any of the codes (tested in their order).
void ResortIf(const std::string& codes);
