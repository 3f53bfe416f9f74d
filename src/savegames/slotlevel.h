// The level a saved game was made on, read from its slot file's header in the layout of the
// engine that wrote it.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes of a slot file that SlotLevel looks at: enough for a long WAD list.
constexpr uint32_t SlotLevelBytes = 32768;

// Episode and map (DOOM II: map in the second value) from the first size bytes of a slot file:
//  - woof: "Woof " + its version in bytes 24-39, a compatibility level and the skill, then
//    episode and map at bytes 43-44;
//  - dsda-doom: a little-endian 32-bit 1 at bytes 24-27, a checksum at 28-35, the WAD paths
//    from 36 as lines ended by LF up to a NUL, then compatibility level, skill, episode, map;
//  - any other header (the game's own, chocolate-doom's and crispy-doom's): bytes 41-42.
// Bytes beyond size count as zero.
void SlotLevel(const uint8_t* bytes, size_t size, uint8_t& episode, uint8_t& map);
