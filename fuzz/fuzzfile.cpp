// Fuzz support: the game directory, the fresh program and the input reader of every fuzz run.
#include "fuzzfile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/datafiles.h"
#include "platform/clock.h"
#include "platform/dosentries.h"
#include "platform/doserror.h"
#include "platform/dosfiles.h"
#include "platform/doslistings.h"
#include "platform/dospath.h"
#include "platform/screen.h"
#include "startup/startup.h"
#include "support/programreset.h"

namespace fs = std::filesystem;

// Keeps one temporary directory per process as drive C:, and builds, fills and reads the program's
// files inside it. FuzzDir is the shared state: empty until the directory exists, then the root
// that each fresh run empties and that the exit handler removes. A run first resets the program,
// then cuts its input from the front through one shared position, turning parts into files and
// scripted keys.
static std::string FuzzDir;

static void RemoveFuzzDir() {
    std::error_code ec;
    fs::remove_all(FuzzDir, ec);
}

void FuzzGameDirectory() {
    if (!FuzzDir.empty()) return;
    std::random_device random;
    // In memory where the host has a memory file system: no disk work, and a replacing write's
    // fsync costs nothing.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                        ? fs::path("/dev/shm")
                        : fs::temp_directory_path();
    fs::path dir = base / ("tw-fuzz-" + std::to_string(random()));
    fs::create_directories(dir);
    fs::current_path(dir);
    FuzzDir = dir.string();
    SetGameDirectory(FuzzDir);
    std::atexit(RemoveFuzzDir);
}

void FuzzFreshProgram(int mode) {
    FuzzGameDirectory();
    std::error_code ec;
    // An earlier input may have changed the working directory, so it is set back before the
    // entries are removed.
    fs::current_path(FuzzDir, ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(FuzzDir, ec))
        fs::remove_all(entry.path(), ec);
    // Must follow the removal, or listings remembered from the previous input could still name
    // deleted files.
    DosForgetListings();
    UseHeadlessConsole(50);
    UseSystemClock();
    ResetProgramState();
    SetTextMode(false);
    SetUpMode(mode);
    DosMakeDir(DataDirectory());
}

std::string WriteFuzzWad(const uint8_t* data, size_t size) {
    std::ofstream out(FuzzDir + "/fuzz.wad", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The file is created in lower case on the host, so finding it by this name relies on the
    // case-insensitive DOS lookup.
    return "FUZZ.WAD";
}

void WriteFuzzFile(const std::string& dosName, const std::string& bytes) {
    DosFile file;
    CheckDos(DosCreate(dosName, file), dosName);
    CheckDos(DosWrite(file, bytes.data(), static_cast<uint32_t>(bytes.size())), dosName);
    CheckDos(DosClose(file), dosName);
}

std::string ReadFuzzFile(const std::string& dosName) {
    DosFile file;
    std::string bytes;
    if (DosOpen(dosName, OpenRead, file) != DosOk) return bytes;
    char buffer[4096];
    uint32_t got = 0;
    while (DosRead(file, buffer, sizeof buffer, got) == DosOk && got > 0) bytes.append(buffer, got);
    DosClose(file);
    return bytes;
}

uint8_t TakeByte(FuzzInput& in) {
    return in.Pos < in.Size ? in.Data[in.Pos++] : 0;
}

std::string TakeText(FuzzInput& in, size_t limit) {
    std::string text;
    while (in.Pos < in.Size && text.size() < limit) {
        uint8_t c = in.Data[in.Pos++];
        // At the limit the loop ends before looking for the 0: with limit 3, "1GF" and a 0 leave
        // that 0 as the next byte taken.
        if (c == 0) break;
        text += static_cast<char>(c);
    }
    return text;
}

std::string TakeRest(FuzzInput& in) {
    // Pos must not exceed Size, since the unsigned subtraction would wrap; callers that skip ahead
    // clamp it first.
    std::string rest(reinterpret_cast<const char*>(in.Data) + in.Pos, in.Size - in.Pos);
    in.Pos = in.Size;
    return rest;
}

void ScriptKeysFrom(FuzzInput& in, size_t count, const int* keys, size_t keyCount) {
    for (size_t i = 0; i < count; i++) {
        // keyCount must not be 0. With 12 keys, byte 14 picks entry 2; once the input runs out,
        // entry 0 fills the remaining count.
        int key = keys[TakeByte(in) % keyCount];
        if (key >= 256)
            ScriptExtended(static_cast<uint8_t>(key - 256));
        else
            ScriptKey(static_cast<uint8_t>(key));
    }
}
