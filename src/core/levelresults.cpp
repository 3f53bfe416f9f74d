// Per-map results: the engines' reports parsed, merged into the WAD's results file.
#include "core/levelresults.h"

#include "core/datafiles.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "util/files.h"
#include <algorithm>

namespace {

// Turns an engine's text report into per-map results and folds them into a WAD's own text file.
// TakeEngineStats drives the whole path: it reads and deletes the report, ParseEngineStats picks
// one of two formats, MergeResults updates the records ReadLevelResults loaded, and
// WriteLevelResults replaces the file. The small readers share one convention: they take a
// position by reference, move it past what they consume and return false on a mismatch, leaving it
// where they stopped.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads an unsigned number at text[pos], moving pos past it; false when no digit is there or
// it does not fit.
bool ReadNumber(const std::string& text, size_t& pos, int32_t& value) {
    // A sign is not a digit, so a negative number is refused and the values read lie in
    // 0..INT32_MAX.
    if (pos >= text.size() || !IsDigit(text[pos])) return false;
    int64_t v = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        v = v * 10 + (text[pos++] - '0');
        // Tested after each digit, so v never exceeds INT32_MAX before the next step and the
        // 64-bit product cannot overflow, however long the run of digits.
        if (v > INT32_MAX) return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}

void SkipSpaces(const std::string& text, size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) pos++;
}

// A time "[h:]m:ss[.hh]" at text[pos] in hundredths of a second.
bool ReadTime(const std::string& text, size_t& pos, int32_t& time) {
    int64_t seconds = 0;
    int parts = 0;
    for (;;) {
        int32_t part = 0;
        if (!ReadNumber(text, pos, part)) return false;
        // Each further part moves the earlier ones up by a factor of 60: "1:02:03" goes through 1
        // and 62 to 3723 seconds.
        seconds = seconds * 60 + part;
        if (seconds > INT32_MAX / 100) return false;
        parts++;
        if (pos < text.size() && text[pos] == ':' && parts < 3) {
            pos++;
            continue;
        }
        break;
    }
    // A bare number without a colon is no time.
    if (parts < 2) return false;
    int32_t hundredths = 0;
    if (pos < text.size() && text[pos] == '.') {
        pos++;
        size_t from = pos;
        // Exactly two digits are required, because ".5" would otherwise count as 5 hundredths
        // instead of 50.
        if (!ReadNumber(text, pos, hundredths) || pos - from != 2) return false;
    }
    time = static_cast<int32_t>(seconds * 100 + hundredths);
    return true;
}

// "a / b" or "a/b" at text[pos].
bool ReadCount(const std::string& text, size_t& pos, int32_t& count, int32_t& total) {
    SkipSpaces(text, pos);
    // count may already be stored when the total turns out unreadable; the callers drop the whole
    // map in that case.
    if (!ReadNumber(text, pos, count)) return false;
    SkipSpaces(text, pos);
    if (pos >= text.size() || text[pos] != '/') return false;
    pos++;
    SkipSpaces(text, pos);
    return ReadNumber(text, pos, total);
}

bool StartsWith(const std::string& text, size_t pos, const std::string& word) {
    // pos must not lie beyond the end of text, or compare throws; a text shorter than word simply
    // does not match.
    return text.compare(pos, word.size(), word) == 0;
}

// A level name as the engines print it: ExMy or MAPxx, letters and digits only.
bool IsMapName(const std::string& name) {
    // Refusing spaces matters for the results file too, where the first space ends the name.
    if (name.empty() || name.size() > 8) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// A -levelstat line: "NAME - time (total)  K: a/b  I: a/b  S: a/b".
bool ParseLevelStatLine(const std::string& line, MapResult& result) {
    size_t dash = line.find(" - ");
    if (dash == std::string::npos || !IsMapName(line.substr(0, dash))) return false;
    result = MapResult{};
    result.Map = line.substr(0, dash);
    size_t pos = dash + 3;
    // ReadTime stops before the total in parentheses, which is not kept; the search for "K:"
    // passes over it.
    if (!ReadTime(line, pos, result.Time)) return false;
    const std::pair<const char*, std::pair<int32_t*, int32_t*>> counts[] = {
        {"K:", {&result.Kills, &result.TotalKills}},
        {"I:", {&result.Items, &result.TotalItems}},
        {"S:", {&result.Secrets, &result.TotalSecrets}}};
    for (const auto& [label, fields] : counts) {
        // Each search starts where the last count ended, so the labels must come in the order K,
        // I, S.
        size_t at = line.find(label, pos);
        if (at == std::string::npos) return false;
        pos = at + 2;
        if (!ReadCount(line, pos, *fields.first, *fields.second)) return false;
    }
    return true;
}

// The level line of a statdump block: "E1M1", "MAP01", or "E1M1 / MAP01" when the engine
// could not tell the game.
std::string StatDumpMapName(const std::string& line, int gameMode) {
    size_t slash = line.find(" / ");
    if (slash == std::string::npos) return IsMapName(line) ? line : "";
    // For "E1M1 / MAP01" slash is 4, so mode 2 takes the text from position 7, "MAP01"; other
    // modes take "E1M1".
    std::string name = gameMode == 2 ? line.substr(slash + 3) : line.substr(0, slash);
    return IsMapName(name) ? name : "";
}

std::string Trimmed(const std::string& line) {
    // The carriage return is cut here so that lines ending in CR LF still compare equal to plain
    // names and rows of "=".
    size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string::npos) return "";
    size_t start = line.find_first_not_of(" \t");
    return line.substr(start, end + 1 - start);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A newline at the very end adds no empty last line, and a last line without one is still
    // taken.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(Trimmed(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

// The statdump blocks of lines: a name line between two rows of "=", then "Time:" and the
// first player's Kills, Items and Secrets.
void ParseStatDump(const std::vector<std::string>& lines, int gameMode,
                   std::vector<MapResult>& results) {
    auto rule = [](const std::string& l) {
        return !l.empty() && l.find_first_not_of('=') == std::string::npos;
    };
    MapResult current;
    bool open = false;
    int players = 0;
    // Stores the block being read, if it is still valid; a block given up through open = false is
    // dropped whole.
    auto close = [&]() {
        if (open) results.push_back(current);
        open = false;
    };
    for (size_t i = 0; i < lines.size(); i++) {
        const std::string& line = lines[i];
        if (rule(line) && i + 2 < lines.size() && rule(lines[i + 2])) {
            std::string name = StatDumpMapName(lines[i + 1], gameMode);
            // The previous block ends where a new heading starts, even when the new name is not
            // accepted; the lines under such a name are then skipped.
            close();
            if (!name.empty()) {
                current = MapResult{};
                current.Map = name;
                open = true;
                players = 0;
            }
            // Together with the loop's own step this passes all three heading lines, so the lower
            // row of "=" is not taken for the start of another heading.
            i += 2;
            continue;
        }
        if (!open) continue;
        size_t pos = 0;
        if (StartsWith(line, 0, "Time:")) {
            pos = 5;
            SkipSpaces(line, pos);
            if (!ReadTime(line, pos, current.Time)) open = false;
        } else if (StartsWith(line, 0, "Player ")) {
            // Counts are taken only while players is 1, so those of later players do not overwrite
            // the first one's.
            players++;
        } else if (players == 1) {
            const std::pair<const char*, std::pair<int32_t*, int32_t*>> counts[] = {
                {"Kills:", {&current.Kills, &current.TotalKills}},
                {"Items:", {&current.Items, &current.TotalItems}},
                {"Secrets:", {&current.Secrets, &current.TotalSecrets}}};
            for (const auto& [label, fields] : counts) {
                if (!StartsWith(line, 0, label)) continue;
                pos = std::string(label).size();
                if (!ReadCount(line, pos, *fields.first, *fields.second)) open = false;
            }
        }
    }
    // No heading follows the last block, so it is stored here.
    close();
}

std::string JoinNumbers(const std::vector<int32_t>& values) {
    std::string text;
    // The space goes before each number, so the text can follow the map name directly.
    for (int32_t v : values) text += " " + std::to_string(v);
    return text;
}

} // namespace

std::vector<MapResult> ParseEngineStats(const std::string& text, int gameMode) {
    std::vector<std::string> lines = SplitLines(text);
    std::vector<MapResult> results;
    // A single line starting with "Time:" settles the format for the whole report.
    bool statDump = std::any_of(lines.begin(), lines.end(),
                                [](const std::string& l) { return StartsWith(l, 0, "Time:"); });
    if (statDump) {
        ParseStatDump(lines, gameMode, results);
        return results;
    }
    for (const std::string& line : lines) {
        MapResult result;
        if (ParseLevelStatLine(line, result)) results.push_back(result);
    }
    return results;
}

void MergeResults(std::vector<MapRecord>& records, const std::vector<MapResult>& play) {
    for (const MapResult& result : play) {
        auto found = std::find_if(records.begin(), records.end(),
                                  [&](const MapRecord& r) { return r.Last.Map == result.Map; });
        if (found == records.end()) {
            // The first result is its own best. Starting from the default BestTime of 0 would let
            // no later time win the minimum.
            records.push_back(
                MapRecord{result, result.Time, result.Kills, result.Items, result.Secrets});
            continue;
        }
        found->Last = result;
        // The bests are independent: a best of 1234 with 5 kills and a new play of 1500 with 7
        // kills give 1234 and 7.
        found->BestTime = std::min(found->BestTime, result.Time);
        found->BestKills = std::max(found->BestKills, result.Kills);
        found->BestItems = std::max(found->BestItems, result.Items);
        found->BestSecrets = std::max(found->BestSecrets, result.Secrets);
    }
}

// A line per map: its name, the last result's seven numbers, then the four bests.
std::vector<MapRecord> ReadLevelResults(const std::string& fileName) {
    std::vector<MapRecord> records;
    DosFile file;
    if (DosOpen(LevelResultsFor(fileName), OpenRead, file) != DosOk) return records;
    std::string line;
    while (DosReadLine(file, line)) {
        size_t pos = line.find(' ');
        if (pos == std::string::npos || !IsMapName(line.substr(0, pos))) continue;
        MapRecord r;
        r.Last.Map = line.substr(0, pos);
        // The order must match the one WriteLevelResults uses, since the numbers carry no labels.
        int32_t* fields[] = {&r.Last.Time,         &r.Last.Kills,      &r.Last.TotalKills,
                             &r.Last.Items,        &r.Last.TotalItems, &r.Last.Secrets,
                             &r.Last.TotalSecrets, &r.BestTime,        &r.BestKills,
                             &r.BestItems,         &r.BestSecrets};
        bool whole = true;
        for (int32_t* field : fields) {
            SkipSpaces(line, pos);
            if (!ReadNumber(line, pos, *field)) whole = false;
        }
        // A line with fewer than eleven readable numbers is left out; text after the eleventh is
        // ignored.
        if (whole) records.push_back(r);
    }
    DosClose(file);
    return records;
}

void WriteLevelResults(const std::string& fileName, const std::vector<MapRecord>& records) {
    std::string name = LevelResultsFor(fileName);
    DosFile file;
    CheckDos(DosCreateReplacing(name, file), name);
    for (const MapRecord& r : records) {
        const MapResult& l = r.Last;
        CheckDos(DosWriteLine(
                     file, l.Map + JoinNumbers({l.Time, l.Kills, l.TotalKills, l.Items,
                                                l.TotalItems, l.Secrets, l.TotalSecrets, r.BestTime,
                                                r.BestKills, r.BestItems, r.BestSecrets})),
                 name);
    }
    // The new file takes the old one's place on close, so this result counts as much as those of
    // the writes.
    CheckDos(DosClose(file), name);
}

bool TakeEngineStats(const std::string& fileName, int gameMode) {
    std::string name = EngineStatsFileName();
    if (!FileExists(name)) return false;
    std::string text;
    DosFile file;
    if (DosOpen(name, OpenRead, file) == DosOk) {
        std::string line;
        // A report is a few lines per map; a file far larger is no engine's report.
        while (text.size() < 1000000 && DosReadLine(file, line)) text += line + "\n";
        DosClose(file);
    }
    // Deleted before it is parsed, so that a report without any usable map cannot be taken again
    // after a later launch.
    DeleteFile(name);
    std::vector<MapResult> play = ParseEngineStats(text, gameMode);
    // A report was there, so the answer is true, but the results file stays untouched.
    if (play.empty()) return true;
    std::vector<MapRecord> records = ReadLevelResults(fileName);
    MergeResults(records, play);
    WriteLevelResults(fileName, records);
    return true;
}

std::string ShownMapTime(int32_t time) {
    // 6105 hundredths are 61 seconds and 5 hundredths, shown as "1:01.05". Minutes are not carried
    // into hours: 372300 gives "62:03.00".
    int32_t seconds = time / 100;
    std::string ss = std::to_string(seconds % 60);
    std::string hh = std::to_string(time % 100);
    return std::to_string(seconds / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss + "." +
           (hh.size() < 2 ? "0" : "") + hh;
}
