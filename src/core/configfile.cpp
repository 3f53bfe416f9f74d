// The configuration file: one table of key, type, width and default walked by the defaults
// step, the reader and the writer.
#include "core/configfile.h"

#include <cstring>
#include <vector>

#include "core/datafiles.h"
#include "core/itemhighlight.h"
#include "core/listcursor.h"
#include "core/playvalues.h"
#include "core/programstate.h"
#include "core/wadtable.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/dospath.h"
#include "util/textnum.h"

namespace {

enum SettingType { SettingText, SettingByte, SettingWord, SettingChar };

// One line of the file. Width is both the read width and, for strings, the maximum length.
struct Setting {
    const char* Key;
    SettingType Type;
    int Width;
    const char* DefaultText; // strings and chars
    int DefaultNumber;       // bytes and words
    void* Field;
};

Setting Text(const char* key, int width, const char* def, std::string& field) {
    return {key, SettingText, width, def, 0, &field};
}
Setting Byte(const char* key, int width, int def, uint8_t& field) {
    return {key, SettingByte, width, "", def, &field};
}
Setting Word(const char* key, int width, int def, uint16_t& field) {
    return {key, SettingWord, width, "", def, &field};
}
Setting Char(const char* key, const char* def, char& field) {
    return {key, SettingChar, 1, def, 0, &field};
}

// The settings in the order the writer puts them into the file.
const std::vector<Setting>& Settings() {
    static const std::vector<Setting> table = {
        Text("LastWad", 8, "", Config.LastWad),
        Byte("GameType", 1, 0, Config.GameType),
        Byte("SkillLevel", 1, 4, Config.SkillLevel),
        Byte("Monsters", 1, 1, Config.Monsters),
        Byte("Sound", 1, 1, Config.Sound),
        Byte("Music", 1, 1, Config.Music),
        Word("MaxDemo", 5, 0, Config.MaxDemo),
        Word("Timer", 3, 0, Config.Timer),
        Byte("Turbo", 3, 0, Config.Turbo),
        Byte("FastMonsters", 1, 0, Config.FastMonsters),
        Byte("PlayType", 1, 1, Config.PlayType),
        Byte("NumPlayers", 1, 2, Config.NumPlayers),
        Word("IPXSocket", 4, 0, Config.IPXSocket),
        Byte("ComPort", 1, 1, Config.ComPort),
        Byte("CallType", 1, 0, Config.CallType),
        Text("PhoneNum", 20, "1-800-555-1212", Config.PhoneNum),
        Byte("TCPNodeNum", 1, 1, Config.TCPNodeNum),
        Text("TCPPlayer1", 20, "", Config.TCPPlayer[0]),
        Text("TCPPlayer2", 20, "", Config.TCPPlayer[1]),
        Text("TCPPlayer3", 20, "", Config.TCPPlayer[2]),
        Text("TCPPlayer4", 20, "", Config.TCPPlayer[3]),
        Text("PkzipCmdLine", 30, "PKZIP.EXE", Config.PkzipCmdLine),
        Text("PkunzipCmdLine", 30, "PKUNZIP.EXE", Config.PkunzipCmdLine),
        Text("ModemDriver", 30, "SERSETUP.EXE", Config.ModemDriver),
        Text("SerialDriver", 30, "SERSETUP.EXE", Config.SerialDriver),
        Text("IPXDriver", 30, "IPXSETUP.EXE", Config.IPXDriver),
        Text("TCPDriver", 30, "TCPSETUP.EXE", Config.TCPDriver),
        Text("ViewerName", 30, "EDIT.COM", Config.ViewerName),
        Text("EditorName", 30, "EDIT.COM", Config.EditorName),
        Text("CommonPath", 30, "", Config.CommonPath),
        Text("WADPath", 30, "", Config.WADPath),
        Text("INOUTPath", 30, "", Config.INOUTPath),
        Byte("NewGroup", 3, 1, Config.NewGroup),
        Byte("HighLightedGroup", 3, 0, Config.HighLightedGroup),
        Char("HighlightedFlag", "-", Config.HighlightedFlag),
        Text("SortFields", 3, "GF ", Config.SortFields),
        Byte("SortOrder", 1, 0, Config.SortOrder),
        Byte("VgaMode", 1, 0, Config.VgaMode),
        Byte("StickyCursor", 1, 1, Config.StickyCursor),
        Byte("DevParm", 1, 0, Config.DevParm),
        Byte("AutoLoad", 1, 1, Config.AutoLoad),
        Byte("ScreenBlank", 3, 1, Config.ScreenBlank),
        Text("DialPrefix", 10, "", Config.DialPrefix),
        Byte("CleanType", 1, 1, Config.CleanType),
        Byte("AutoLoadSG", 1, 0, Config.AutoLoadSG),
        Byte("DateFormat", 1, 0, Config.DateFormat),
        Byte("TimeFormat", 1, 0, Config.TimeFormat),
        Char("DateSep", "/", Config.DateSep),
        Char("TimeSep", ":", Config.TimeSep),
        Text("DoomParam", 30, "", Config.DoomParam),
        Text("IPXParam", 30, "", Config.IPXParam),
        Text("ModParam", 30, "", Config.ModParam),
        Text("SerParam", 30, "", Config.SerParam),
        Text("TCPParam", 30, "", Config.TCPParam),
        Text("OutPutName", 12, "LPT1", Config.OutPutName),
        Byte("ZipNewWads", 1, 1, Config.ZipNewWads),
        Byte("MouseReport", 1, 1, Config.MouseReport),
    };
    return table;
}

// The order in which the reader tries the keys; the first key found in a line takes it.
// "TCPPlayer" stands for the four node addresses and is matched without "=".
const char* const ReadOrder[] = {
    "LastWad",
    "GameType",
    "SkillLevel",
    "FastMonsters",
    "Monsters",
    "Timer",
    "Turbo",
    "Sound",
    "Music",
    "CleanType",
    "DateFormat",
    "TimeFormat",
    "DateSep",
    "TimeSep",
    "AutoLoadSG",
    "ScreenBlank",
    "PlayType",
    "NumPlayers",
    "IPXSocket",
    "ComPort",
    "CallType",
    "PhoneNum",
    "DoomParam",
    "IPXParam",
    "ModParam",
    "SerParam",
    "TCPParam",
    "DialPrefix",
    "ViewerName",
    "EditorName",
    "ModemDriver",
    "SerialDriver",
    "IPXDriver",
    "TCPDriver",
    "PkzipCmdLine",
    "PkunzipCmdLine",
    "TCPNodeNum",
    "TCPPlayer",
    "CommonPath",
    "WADPath",
    "INOUTPath",
    "NewGroup",
    "HighLightedGroup",
    "HighlightedFlag",
    "SortFields",
    "SortOrder",
    "VgaMode",
    "StickyCursor",
    "MaxDemo",
    "DevParm",
    "AutoLoad",
    "OutPutName",
    "ZipNewWads",
    "MouseReport",
};

const Setting* FindSetting(const char* key) {
    for (const Setting& s : Settings())
        if (std::strcmp(s.Key, key) == 0) return &s;
    return nullptr;
}

// Stores a value text as read (already cut to the read width) into the setting's field.
void StoreValue(const Setting& s, const std::string& value) {
    switch (s.Type) {
    case SettingText: *static_cast<std::string*>(s.Field) = value.substr(0, s.Width); break;
    case SettingByte:
        *static_cast<uint8_t*>(s.Field) = static_cast<uint8_t>(ParseNumber(value));
        break;
    case SettingWord:
        *static_cast<uint16_t*>(s.Field) = static_cast<uint16_t>(ParseNumber(value));
        break;
    case SettingChar:
        if (!value.empty()) *static_cast<char*>(s.Field) = value[0]; // nothing after "=": kept
        break;
    }
}

// Takes one line (at most 80 characters) for the first key of the read order found in it.
void ReadConfigLine(const std::string& line) {
    size_t equals = line.find('=');
    for (const char* key : ReadOrder) {
        bool nodes = std::strcmp(key, "TCPPlayer") == 0;
        if (line.find(nodes ? std::string(key) : std::string(key) + "=") == std::string::npos)
            continue;
        if (equals == std::string::npos) return; // only a node line can lack "="
        if (nodes) {
            if (equals == 0) return;
            int32_t n = ParseNumber(std::string(1, line[equals - 1]));
            if (n >= 1 && n <= 4) {
                std::string key = "TCPPlayer" + IntToText(n);
                const Setting* s = FindSetting(key.c_str());
                StoreValue(*s, line.substr(equals + 1, s->Width));
            }
            return;
        }
        const Setting* s = FindSetting(key);
        StoreValue(*s, line.substr(equals + 1, s->Width));
        return;
    }
}

// An empty path becomes the current directory with a final backslash, cut to 30; a path read
// from the file stays as it was read.
void DefaultPath(std::string& path) {
    if (!path.empty()) return;
    path = DosCurrentDir();
    if (path.empty() || path.back() != '\\') path += '\\';
    path = path.substr(0, 30);
}

std::string ValueText(const Setting& s) {
    switch (s.Type) {
    case SettingText: return static_cast<const std::string*>(s.Field)->substr(0, s.Width);
    case SettingByte: return IntToText(*static_cast<const uint8_t*>(s.Field));
    case SettingWord: return IntToText(*static_cast<const uint16_t*>(s.Field));
    case SettingChar: return std::string(1, *static_cast<const char*>(s.Field));
    }
    return "";
}

// True when name is a regular file holding exactly bytes (any failure to read it: false).
bool FileHolds(const std::string& name, const std::string& bytes) {
    DosFile file;
    if (DosOpen(name, OpenRead, file) != DosOk) return false;
    uint32_t length = 0, got = 0;
    std::string old(bytes.size(), '\0');
    bool same = DosFileLength(file, length) == DosOk && length == bytes.size() &&
                DosRead(file, old.data(), length, got) == DosOk && got == length && old == bytes;
    DosClose(file);
    return same;
}

} // namespace

void SetConfigDefaults() {
    for (const Setting& s : Settings()) {
        switch (s.Type) {
        case SettingText: *static_cast<std::string*>(s.Field) = s.DefaultText; break;
        case SettingByte:
            *static_cast<uint8_t*>(s.Field) = static_cast<uint8_t>(s.DefaultNumber);
            break;
        case SettingWord:
            *static_cast<uint16_t*>(s.Field) = static_cast<uint16_t>(s.DefaultNumber);
            break;
        case SettingChar: *static_cast<char*>(s.Field) = s.DefaultText[0]; break;
        }
    }
    DemoMode = 0;
    LoadGameSlot = 6;
    DisplayMode = 0;
    HighlightedItemType = 0;
    HighlightedItemName = "<NONE>";
    for (int slot = 2; slot <= MaxWads; slot++) ClearSlot(slot);
}

bool ReadConfig() {
    std::string name = ConfigFileName();
    DosFile file;
    int rc = DosOpen(name, OpenRead, file);
    bool found = rc != DosFileNotFound && rc != DosPathNotFound;
    if (found) {
        CheckDos(rc, name);
        std::string line;
        while (DosReadLine(file, line)) ReadConfigLine(line.substr(0, 80));
        CheckDos(DosClose(file), name);
    }
    DefaultPath(Config.WADPath);
    DefaultPath(Config.INOUTPath);
    return found;
}

// Written beside the old file and put in its place on close, so an interrupted write never
// leaves a truncated configuration behind. A file that already holds these bytes is left
// alone: most runs end without a changed setting, and the rewrite with its flush to disk was
// a large part of a short run.
void WriteConfig() {
    std::string name = ConfigFileName();
    std::string text = "Version=v1.01\r\n";
    for (const Setting& s : Settings()) text += std::string(s.Key) + "=" + ValueText(s) + "\r\n";
    if (FileHolds(name, text)) return;
    DosFile file;
    CheckDos(DosCreateReplacing(name, file), name);
    CheckDos(DosWrite(file, text.data(), static_cast<uint32_t>(text.size())), name);
    CheckDos(DosClose(file), name);
}
