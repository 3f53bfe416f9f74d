// Alt-Z: the play statistics of all WADs, of one group or of the tagged WADs.
#pragma once

#include <cstdint>

// Which records the statistics cover.
enum StatisticsSelection { StatisticsAll, StatisticsGroup, StatisticsTagged };

// The values accumulated over the selected records.
struct PlayStatistics {
    uint16_t Count = 0;       // selected records
    uint32_t Played = 0;      // with TimesPlayed > 0
    int64_t TotalElapsed = 0; // sum of ElapsedTime
    int32_t LowElapsed = 0;   // smallest ElapsedTime > 0, 0 when none
    int32_t HighElapsed = 0;  // largest ElapsedTime, 0 when all are 0
    uint32_t TotalPlays = 0;  // sum of TimesPlayed
    double RatingSum = 0;     // sum of Rating (unrated WADs add 0)
    uint32_t Rated = 0;       // with Rating > 0
    uint32_t FirstPlay = 0;   // smallest non-zero LastPlay, 0 when none
    uint32_t LastPlay = 0;    // largest LastPlay
};

// Accumulates slots 1 to CountWads in the selection (group only for StatisticsGroup).
PlayStatistics AccumulateStatistics(StatisticsSelection selection, uint8_t group);
// The statistics menu, then the window of the chosen selection until a key; Esc leaves.
void ShowStatistics();
