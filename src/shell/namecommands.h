// The interpreter's commands about names: TRUENAME.
#pragma once

#include <string>

// The full DOS name of a name typed here: drive, path from the root, "." and ".." folded,
// upper case, wildcards written out as "?" ("*.*" gives "C:\????????.???"). Returns a DOS
// error: 15 for a bad drive, 3 when a directory on the way is missing.
int FullDosName(const std::string& name, std::string& full);
// TRUENAME [/H] [name]: the full DOS name (the current directory when no name is given);
// with /H the host path instead (ERRORLEVEL 1 when there is none).
void DoTruename(const std::string& args);
