// DIR: a directory listing in DOS 6's layout.
#pragma once

#include <string>

// DIR [pattern] [/W] [/P] [/B] [/S] [/A[:]attrs] [/O[:]order]; the switches of DIRCMD come
// first.
void DoDir(const std::string& args);
// A number with thousands separators ("1,234,567").
std::string WithThousands(unsigned long long value);
