// The configuration record: every setting, one field per key of the configuration file.
#pragma once

#include <cstdint>
#include <string>

struct ConfigRecord {
    std::string LastWad; // 8
    uint8_t GameType = 0;
    uint8_t SkillLevel = 4;
    uint8_t Monsters = 1;
    uint8_t Sound = 1;
    uint8_t Music = 1;
    uint16_t MaxDemo = 0;
    uint16_t Timer = 0;
    uint8_t Turbo = 0;
    uint8_t FastMonsters = 0;
    uint8_t PlayType = 1;
    uint8_t NumPlayers = 2;
    uint16_t IPXSocket = 0;
    uint8_t ComPort = 1;
    uint8_t CallType = 0;
    std::string PhoneNum; // 20
    uint8_t TCPNodeNum = 1;
    std::string TCPPlayer[4];   // TCPPlayer1 .. TCPPlayer4, 20 each
    std::string PkzipCmdLine;   // 30
    std::string PkunzipCmdLine; // 30
    std::string ModemDriver;    // 30
    std::string SerialDriver;   // 30
    std::string IPXDriver;      // 30
    std::string TCPDriver;      // 30
    std::string ViewerName;     // 30
    std::string EditorName;     // 30
    std::string CommonPath;     // 30
    std::string WADPath;        // 30
    std::string INOUTPath;      // 30
    uint8_t NewGroup = 1;
    uint8_t HighLightedGroup = 0;
    char HighlightedFlag = '-';
    std::string SortFields; // 3
    uint8_t SortOrder = 0;
    uint8_t VgaMode = 0;
    uint8_t StickyCursor = 1;
    uint8_t DevParm = 0;
    uint8_t AutoLoad = 1;
    uint8_t ScreenBlank = 1;
    std::string DialPrefix; // 10
    uint8_t CleanType = 1;
    uint8_t AutoLoadSG = 0;
    uint8_t DateFormat = 0;
    uint8_t TimeFormat = 0;
    char DateSep = '/';
    char TimeSep = ':';
    std::string DoomParam;   // 30
    std::string IPXParam;    // 30
    std::string ModParam;    // 30
    std::string SerParam;    // 30
    std::string TCPParam;    // 30
    std::string OutPutName;  // 12
    uint8_t ZipNewWads = 1;  // 1: Ins packs loose WADs into archives, 0: adds them as they lie
    uint8_t MouseReport = 1; // 1: the terminal reports the mouse, 0: it keeps its own selection
};

// The program's configuration: set by core (defaults, the configuration file) and changed by
// config (the settings screens) and by the commands that keep a setting (archive, database,
// launch, mainscreen, reports).
extern ConfigRecord Config;
