// Test fixtures: a fresh game directory per test, the headless console and the test clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Creates an empty temporary directory and returns its host path.
std::string MakeTempDir(const std::string& tag);
// Writes bytes to a host file (directories created as needed).
void WriteHostFile(const std::string& hostPath, const std::string& bytes);
std::string ReadHostFile(const std::string& hostPath);
bool HostFileExists(const std::string& hostPath);
// The bytes of a file named by its DOS name (any letter case on disk); "" when missing.
std::string ReadDosFile(const std::string& dosName);

// Every test gets its own game directory (drive C:, also the working directory), the headless
// console with 50 rows and a 25-row text mode.
class GameDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Host path of a file in the game directory.
    std::string Host(const std::string& relative) const;
    std::string GameDir;
    std::string SavedCwd;
};
