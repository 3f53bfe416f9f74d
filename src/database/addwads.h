// Adding new WADs: the search of the WAD path and its subdirectories for WADs not in the table.
#pragma once

#include <string>
#include <vector>

// Most subdirectories of the WAD path that are searched.
constexpr int MaxWadSubdirectories = 100;

// The directories searched, in search order: "" (the WAD path itself), then the WAD path's
// subdirectories as the directory search returns them, each as its name and a backslash, at
// most MaxWadSubdirectories of them.
std::vector<std::string> ListWadDirectories();

// Fills slot with the record of a new WAD: name, the play modes and level code read from
// wadFile, 'T' when hasText, the size in KB, the new-WAD group and path.
void FillNewRecord(int slot, const std::string& name, const std::string& wadFile, bool hasText,
                   const std::string& path);

// Searches the WAD path for loose WADs and then for ZIP archives not yet in the table, asks
// for each one (Y, N, A, Q), adds them and finally sorts and saves the table.
void AddNewWads();
