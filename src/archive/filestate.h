// What the list and the reports show of a WAD's files: the file-state letters and its directory.
#pragma once

#include <string>

// The eight file-state letters of record index: 'Z' (archive) or 'L' (no archive, the WAD
// loose in its directory), 'W' (unpacked WAD), 'G' (saved
// games), 'N' (notes), each '-' when the file is missing, then Flags characters 4, 1, 2, 3.
std::string FileStateLetters(int index);
// The WAD's directory: the current directory for slot 1 or an empty WAD path, otherwise the
// WAD path and Path with one trailing backslash removed.
std::string WadDirectory(int index);
