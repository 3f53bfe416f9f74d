// Per-map results of a WAD: what the engines report of each map played (chocolate-doom,
// crispy-doom and woof with -statdump, dsda-doom with -levelstat), kept per WAD in the data
// directory as the last play's result and the best of every play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One map as an engine reported it: time in hundredths of a second, and each count with the
// map's total.
struct MapResult {
    std::string Map;
    int32_t Time = 0;
    int32_t Kills = 0, TotalKills = 0;
    int32_t Items = 0, TotalItems = 0;
    int32_t Secrets = 0, TotalSecrets = 0;
};

// One map of a WAD's results file: the last play's result and the bests of every play (the
// shortest time, the highest kills, items and secrets, each its own best).
struct MapRecord {
    MapResult Last;
    int32_t BestTime = 0;
    int32_t BestKills = 0, BestItems = 0, BestSecrets = 0;
};

// The maps of an engine's report, in the order played: a -statdump file (blocks headed by the
// level's name between rows of "=", the first player's counts) or a -levelstat file (a line
// "E1M1 - 0:12.34 (0:12)  K: 1/2  I: 3/4  S: 0/1" per map). A statdump name the engine could
// not tell apart ("E1M1 / MAP01") is taken by gameMode (2: the MAPxx name). Lines of neither
// form are skipped.
std::vector<MapResult> ParseEngineStats(const std::string& text, int gameMode);
// Folds one play's maps into records: each map's last result is the play's (its last report
// when played more than once), its bests take the play's; a map new to the records is added.
void MergeResults(std::vector<MapRecord>& records, const std::vector<MapResult>& play);

// The WAD's results file FileName.MAP: read (no file, or lines not understood: nothing) and
// written (replacing the file).
std::vector<MapRecord> ReadLevelResults(const std::string& fileName);
void WriteLevelResults(const std::string& fileName, const std::vector<MapRecord>& records);
// After a play of WAD fileName: the engine's report STATS.BaseName, when the engine left one,
// is merged into the WAD's results file and deleted. False when there was none.
bool TakeEngineStats(const std::string& fileName, int gameMode);
// A time in hundredths as shown: "m:ss.hh".
std::string ShownMapTime(int32_t time);
