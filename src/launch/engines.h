// The engines Tarnwick can start through the adapter, what each plays, the engine chosen for
// each WAD (FileName.ENG in the data directory) and the engine file written at launch.
#pragma once

#include <cstdint>
#include <string>

#include "wadfile/wadneeds.h"

// One engine: its name (the adapter's "port"), its program in /usr/games or on PATH, the
// environment variable that names another program, the highest format it plays, whether it
// reads UMAPINFO and whether it takes -complevel.
struct EngineEntry {
    const char* Name;
    const char* Program;
    const char* EnvVar;
    uint8_t MaxFormat;
    bool Umapinfo;
    bool HasComplevel;
};

// The engines in the order Automatic tries them: vanilla-format WADs often exceed vanilla
// limits, so crispy-doom comes before chocolate-doom.
constexpr int EngineCount = 4;
extern const EngineEntry EngineTable[EngineCount];

// True when the engine's program is there ($EnvVar, else /usr/games/Program, else on PATH).
bool EngineInstalled(const EngineEntry& engine);
// True when the engine plays what the WAD needs; every engine plays an IWAD.
bool EnginePlays(const EngineEntry& engine, const WadNeeds& needs, bool iwad);

// A WAD's choice: Engine "" (none: the game directory's own adapter engine), "AUTOMATIC" or
// an engine's name; Complevel "" (preset from what the WAD needs), "none" or a level name.
struct EngineChoice {
    std::string Engine;
    std::string Complevel;
};
EngineChoice ReadEngineChoice(const std::string& fileName);
// Writes the choice (deletes the file for no choice).
void WriteEngineChoice(const std::string& fileName, const EngineChoice& choice);

// What a launch of the WAD of record index starts: the engine's name ("" for the adapter's
// own) and the -complevel value ("" for none).
void ResolveEngine(int index, std::string& engine, std::string& complevel);
// Writes ENGINE.BaseName for the launch of record index, or deletes it without a choice.
void WriteLaunchEngine(int index);

// Alt-G on Game Options: the pick list of the installed engines for the WAD of record index.
void ChooseEngine(int index);
