// Fuzz support: the game directory and the input file of every fuzz run.
#include "fuzzfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/dosfile.h"

namespace fs = std::filesystem;

static std::string FuzzDir;

static void RemoveFuzzDir() {
    std::error_code ec;
    fs::remove_all(FuzzDir, ec);
}

void FuzzGameDirectory() {
    if (!FuzzDir.empty()) return;
    std::random_device random;
    fs::path dir = fs::temp_directory_path() / ("tw-fuzz-" + std::to_string(random()));
    fs::create_directories(dir);
    fs::current_path(dir);
    FuzzDir = dir.string();
    SetGameDirectory(FuzzDir);
    std::atexit(RemoveFuzzDir);
}

std::string WriteFuzzWad(const uint8_t* data, size_t size) {
    std::ofstream out(FuzzDir + "/fuzz.wad", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return "FUZZ.WAD";
}
