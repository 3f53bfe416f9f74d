// The engine table, the per-WAD engine choice and its pick list, and the launch's engine file.
#include "launch/engines.h"

#include <vector>

#include "archive/wadfiles.h"
#include "core/datafiles.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/dosenv.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/process.h"
#include "ui/dialogs.h"
#include "ui/textwindow.h"
#include "util/files.h"

// Decides which engine a WAD is started with and keeps that decision in small "Key=value" files.
// ChooseEngine lets the player pick and stores the pick through WriteEngineChoice; at launch,
// WriteLaunchEngine has ResolveEngine read it back and turn it into an engine name and a
// -complevel value. An empty engine name means no choice throughout, and is stored as the absence
// of a file. The order of this table matters: AutomaticEngine takes the first entry that fits.
const EngineEntry EngineTable[EngineCount] = {
    {"crispy-doom", "crispy-doom", "CRISPY_DOOM", FormatLimitRemoving, false, false},
    {"chocolate-doom", "chocolate-doom", "CHOCOLATE_DOOM", FormatVanilla, false, false},
    {"woof", "woof", "WOOF", FormatMbf21, true, true},
    {"dsda-doom", "dsda-doom", "DSDA_DOOM", FormatHexen, true, true},
};

namespace {

// Stored in the choice file where an engine's name would stand, so no table entry may carry this
// name.
const char* const AutomaticName = "AUTOMATIC";

// The match is exact, case included. The pointer leads into EngineTable, so it stays valid for the
// whole run.
const EngineEntry* EngineNamed(const std::string& name) {
    for (const EngineEntry& e : EngineTable)
        if (name == e.Name) return &e;
    return nullptr;
}

// The WAD the launch of record index plays, and what it needs.
WadNeeds NeedsOf(int index) {
    return ClassifyWadNeeds(WadFileToRead(index));
}

// The first installed engine that plays the WAD; nullptr when none does.
const EngineEntry* AutomaticEngine(const WadNeeds& needs, bool iwad) {
    for (const EngineEntry& e : EngineTable)
        if (EngineInstalled(e) && EnginePlays(e, needs, iwad)) return &e;
    return nullptr;
}

// The -complevel an engine that takes one is given: none when the WAD states its own level in
// a COMPLVL lump (an explicit one would override it) or needs Hexen's; else the level of what
// it needs.
std::string PresetComplevel(const WadNeeds& needs) {
    if (needs.ComplvlLump != ComplvlNone) return "";
    switch (needs.Format) {
    case FormatVanilla:
    // Limit-removing WADs share the vanilla level: they exceed vanilla's limits, not its
    // behaviour.
    case FormatLimitRemoving: return ComplevelName(ComplvlVanilla);
    case FormatBoom: return ComplevelName(ComplvlBoom);
    case FormatMbf: return ComplevelName(ComplvlMbf);
    case FormatMbf21: return ComplevelName(ComplvlMbf21);
    default: return "";
    }
}

// An empty Complevel and "none" differ: empty asks for the preset, "none" suppresses the option.
// For a Boom-format WAD without a COMPLVL lump on woof, empty gives the Boom level and "none"
// gives an empty string.
std::string ComplevelFor(const EngineEntry* engine, const EngineChoice& choice,
                         const WadNeeds& needs) {
    if (engine == nullptr || !engine->HasComplevel || choice.Complevel == "none") return "";
    return choice.Complevel.empty() ? PresetComplevel(needs) : choice.Complevel;
}

void WriteLines(const std::string& name, const std::vector<std::string>& lines) {
    DosFile file;
    CheckDos(DosCreateReplacing(name, file), name);
    for (const std::string& line : lines) CheckDos(DosWriteLine(file, line), name);
    CheckDos(DosClose(file), name);
}

// The value of "Key=" lines of a small settings file (keys compared ignoring case).
std::string ValueOf(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& line : lines) {
        // The length test comes first so that line[key.size()] exists. "Engine=" has 7 characters
        // against a key of 6, so it passes and yields an empty value.
        if (line.size() <= key.size() || line[key.size()] != '=') continue;
        bool same = true;
        // Setting bit 0x20 folds ASCII letters to lower case; this is exact only because the keys
        // asked for consist of letters.
        for (size_t i = 0; i < key.size(); i++)
            if ((line[i] | 0x20) != (key[i] | 0x20)) same = false;
        if (same) return line.substr(key.size() + 1);
    }
    // A missing key and an empty value look the same to the caller.
    return "";
}

std::vector<std::string> ReadLines(const std::string& name) {
    std::vector<std::string> lines;
    DosFile file;
    // A file that cannot be opened gives no lines, which ReadEngineChoice turns into no choice.
    if (DosOpen(name, OpenRead, file) != DosOk) return lines;
    std::string line;
    while (lines.size() < 16 && DosReadLine(file, line)) lines.push_back(line);
    DosClose(file);
    return lines;
}

} // namespace

bool EngineInstalled(const EngineEntry& engine) {
    std::string given = DosGetEnv(engine.EnvVar);
    // A variable that is set decides alone: if it names no executable file, the engine counts as
    // not installed, even when its usual program is present.
    if (!given.empty()) return IsExecutableFile(given);
    return IsExecutableFile(std::string("/usr/games/") + engine.Program) ||
           !FindHostExecutable(engine.Program).empty();
}

bool EnginePlays(const EngineEntry& engine, const WadNeeds& needs, bool iwad) {
    if (iwad) return true;
    // The comparison relies on the format constants rising with what they demand. A Boom WAD thus
    // passes over crispy-doom and chocolate-doom and is first accepted by woof.
    if (needs.Format == FormatUnplayable || needs.Format > engine.MaxFormat) return false;
    return !needs.Umapinfo || engine.Umapinfo;
}

EngineChoice ReadEngineChoice(const std::string& fileName) {
    std::vector<std::string> lines = ReadLines(EngineChoiceFor(fileName));
    EngineChoice choice{ValueOf(lines, "Engine"), ValueOf(lines, "Complevel")};
    // A name no longer known counts as no choice.
    if (choice.Engine != AutomaticName && EngineNamed(choice.Engine) == nullptr)
        choice.Engine.clear();
    return choice;
}

void WriteEngineChoice(const std::string& fileName, const EngineChoice& choice) {
    std::string name = EngineChoiceFor(fileName);
    // Without an engine the Complevel has no meaning, so it goes with the file.
    if (choice.Engine.empty()) {
        DeleteFile(name);
        return;
    }
    WriteLines(name, {"Engine=" + choice.Engine, "Complevel=" + choice.Complevel});
}

void ResolveEngine(int index, std::string& engine, std::string& complevel) {
    // Both results are cleared first, so each early return below reports the adapter's own engine.
    engine.clear();
    complevel.clear();
    EngineChoice choice = ReadEngineChoice(WadTable[index].FileName.Get());
    if (choice.Engine.empty()) return;
    WadNeeds needs = NeedsOf(index);
    // Only Automatic tests whether an engine is installed and plays the WAD; a named engine is
    // taken as chosen. Record 1 is treated as the IWAD.
    const EngineEntry* e = choice.Engine == AutomaticName ? AutomaticEngine(needs, index == 1)
                                                          : EngineNamed(choice.Engine);
    if (e == nullptr) return; // nothing installed plays it: the adapter's own engine
    engine = e->Name;
    complevel = ComplevelFor(e, choice, needs);
}

void WriteLaunchEngine(int index) {
    std::string engine, complevel;
    ResolveEngine(index, engine, complevel);
    if (engine.empty()) {
        // Otherwise the file of an earlier launch would still name its engine for this one.
        DeleteFile(LaunchEngineFileName());
        return;
    }
    WriteLines(LaunchEngineFileName(), {"Engine=" + engine, "Complevel=" + complevel});
}

void ChooseEngine(int index) {
    std::string fileName = WadTable[index].FileName.Get();
    WadNeeds needs = NeedsOf(index);
    bool iwad = index == 1;
    EngineChoice choice = ReadEngineChoice(fileName);
    int screen = SaveScreen();

    // What the WAD needs, above the pick list.
    DrawWindow({.Style = SingleFrame, .X1 = 10, .Y1 = 4, .X2 = 69, .Y2 = 7, .Fg = 13, .Bg = 5});
    GotoXY(1, 5);
    WriteColourText(
        "\x03"
        "15" +
            fileName +
            ".WAD Needs: \x03"
            "00" +
            (iwad ? std::string("An IWAD, Played By Every Engine") : FormatName(needs.Format)) +
            (needs.Umapinfo ? " + UMAPINFO" : ""),
        true);
    GotoXY(1, 6);
    // The window spans columns 10 to 69, leaving 58 between its frames; the cut to 56 keeps the
    // reason inside them.
    WriteColourText("\x03"
                    "00" +
                        needs.Reason.substr(0, 56),
                    true);

    const EngineEntry* automatic = AutomaticEngine(needs, iwad);
    std::vector<std::string> choices = {"<NONE>: DOOM.EXE's Own",
                                        std::string("Automatic: ") +
                                            (automatic ? automatic->Name : "None Plays It")};
    // Runs parallel to choices: both must grow together, since the picked row indexes this list.
    std::vector<std::string> names = {"", AutomaticName};
    int current = 0;
    for (const EngineEntry& e : EngineTable) {
        if (!EngineInstalled(e)) continue;
        choices.push_back(std::string(e.Name) +
                          (EnginePlays(e, needs, iwad) ? ": Plays It" : ": Cannot Play It"));
        names.push_back(e.Name);
    }
    // A stored engine that is no longer installed has no row, so the bar then starts on the first
    // one.
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == choice.Engine) current = static_cast<int>(i);
    int count = static_cast<int>(choices.size());
    // The menu grows with its rows: four installed engines make 6 rows and 12 + 6 = 18, the value
    // the six-row level menu below uses.
    if (ChoiceMenu("Engine", choices, 9, 12 + count, 11, 5, current, true)) {
        choice.Engine = names[static_cast<size_t>(current)];
        const EngineEntry* e =
            choice.Engine == AutomaticName ? automatic : EngineNamed(choice.Engine);
        // The pointer is null for no engine, and for Automatic when nothing plays the WAD.
        if (e != nullptr && e->HasComplevel) {
            std::string preset = PresetComplevel(needs);
            std::vector<std::string> levels = {
                needs.ComplvlLump != ComplvlNone ? "From Its COMPLVL Lump"
                                                 : "Preset: " + (preset.empty() ? "None" : preset),
                "None",
                "vanilla",
                "boom",
                "mbf",
                "mbf21"};
            // Must keep the order of levels above, whose rows index it.
            std::vector<std::string> values = {"", "none", "vanilla", "boom", "mbf", "mbf21"};
            int level = 0;
            for (size_t i = 0; i < values.size(); i++)
                if (values[i] == choice.Complevel) level = static_cast<int>(i);
            // Leaving this menu with Esc keeps the earlier level; the engine picked before it is
            // still written.
            if (ChoiceMenu("Compatibility Level", levels, 9, 18, 11, 5, level, true))
                choice.Complevel = values[static_cast<size_t>(level)];
        } else {
            // Drops a level left from an engine that took one.
            choice.Complevel.clear();
        }
        WriteEngineChoice(fileName, choice);
    }
    RestoreScreen(screen, true);
}
