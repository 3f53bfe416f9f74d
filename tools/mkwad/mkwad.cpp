// mkwad: builds a PWAD from levels of another WAD, each under a new marker, plus loose lumps.
//
//   mkwad OUT.WAD SOURCE.WAD NEW=OLD... [--lump NAME=FILE]...
//
// NEW=OLD copies level OLD of SOURCE.WAD (its marker and the map lumps that follow it) as
// level NEW, e.g. MAP05=MAP01 or E1M1=E2M5. --lump adds the bytes of FILE as lump NAME.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/asciicase.h"
#include "platform/byteorder.h"

namespace {

// One directory entry of a WAD.
struct LumpEntry {
    uint32_t FilePos = 0;
    uint32_t Size = 0;
    std::string Name; // up to 8 characters
};

// A lump of the file being built.
struct OutLump {
    std::string Name;
    std::string Data;
};

const std::set<std::string> LevelLumps = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES",
                                          "SEGS",   "SSECTORS", "NODES",    "SECTORS",
                                          "REJECT", "BLOCKMAP", "BEHAVIOR", "SCRIPTS"};

void PutName(std::string& out, const std::string& name) {
    for (size_t i = 0; i < 8; i++) out.push_back(i < name.size() ? name[i] : '\0');
}

bool Fail(const std::string& message) {
    std::fprintf(stderr, "mkwad: %s\n", message.c_str());
    return false;
}

bool ReadFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

// Reads the header and the directory of a WAD held in memory.
bool ReadDirectory(const std::string& wad, std::vector<LumpEntry>& lumps) {
    if (wad.size() < 12 || (wad.compare(0, 4, "IWAD") != 0 && wad.compare(0, 4, "PWAD") != 0))
        return Fail("not a WAD file");
    uint32_t count = GetLE32At(wad, 4);
    uint32_t offset = GetLE32At(wad, 8);
    if (offset > wad.size() || count > (wad.size() - offset) / 16)
        return Fail("the WAD directory lies outside the file");
    for (uint32_t i = 0; i < count; i++) {
        size_t at = offset + 16 * static_cast<size_t>(i);
        LumpEntry e;
        e.FilePos = GetLE32At(wad, at);
        e.Size = GetLE32At(wad, at + 4);
        std::string name = wad.substr(at + 8, 8);
        e.Name = AsciiUpper(name.substr(0, name.find('\0')));
        if (e.FilePos > wad.size() || e.Size > wad.size() - e.FilePos)
            return Fail("lump " + e.Name + " lies outside the file");
        lumps.push_back(e);
    }
    return true;
}

// Appends level oldName of the source under the marker newName.
bool CopyLevel(const std::string& wad, const std::vector<LumpEntry>& lumps,
               const std::string& newName, const std::string& oldName, std::vector<OutLump>& out) {
    for (size_t i = 0; i < lumps.size(); i++) {
        if (lumps[i].Name != oldName) continue;
        out.push_back({newName, wad.substr(lumps[i].FilePos, lumps[i].Size)});
        for (size_t j = i + 1; j < lumps.size() && LevelLumps.count(lumps[j].Name); j++)
            out.push_back({lumps[j].Name, wad.substr(lumps[j].FilePos, lumps[j].Size)});
        return true;
    }
    return Fail("level " + oldName + " not found in the source WAD");
}

// Writes the PWAD: header, lump data, directory.
bool WriteWad(const std::string& path, const std::vector<OutLump>& lumps) {
    std::string data;
    std::string directory;
    for (const OutLump& lump : lumps) {
        AppendLE32(directory, static_cast<uint32_t>(12 + data.size()));
        AppendLE32(directory, static_cast<uint32_t>(lump.Data.size()));
        PutName(directory, lump.Name);
        data += lump.Data;
    }
    std::string bytes = "PWAD";
    AppendLE32(bytes, static_cast<uint32_t>(lumps.size()));
    AppendLE32(bytes, static_cast<uint32_t>(12 + data.size()));
    bytes += data;
    bytes += directory;
    std::string temp = path + ".tmp";
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return Fail("cannot write " + path);
    }
    return true;
}

// Splits NAME=VALUE; the name must be a lump name of at most 8 characters.
bool SplitPair(const std::string& arg, std::string& name, std::string& value) {
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq > 8 || eq + 1 == arg.size())
        return Fail("expected NAME=VALUE, got " + arg);
    name = AsciiUpper(arg.substr(0, eq));
    value = arg.substr(eq + 1);
    return true;
}

bool Run(int argc, char** argv) {
    if (argc < 4) return Fail("usage: mkwad OUT.WAD SOURCE.WAD NEW=OLD... [--lump NAME=FILE]...");
    std::string wad;
    if (!ReadFile(argv[2], wad)) return Fail(std::string("cannot read ") + argv[2]);
    std::vector<LumpEntry> lumps;
    if (!ReadDirectory(wad, lumps)) return false;
    std::vector<OutLump> out;
    for (int i = 3; i < argc; i++) {
        std::string arg = argv[i];
        std::string name, value;
        if (arg == "--lump") {
            if (i + 1 >= argc || !SplitPair(argv[++i], name, value)) return false;
            std::string bytes;
            if (!ReadFile(value, bytes)) return Fail("cannot read " + value);
            out.push_back({name, bytes});
            continue;
        }
        if (!SplitPair(arg, name, value)) return false;
        if (!CopyLevel(wad, lumps, name, AsciiUpper(value), out)) return false;
    }
    return WriteWad(argv[1], out);
}

} // namespace

int main(int argc, char** argv) {
    return Run(argc, argv) ? 0 : 1;
}
