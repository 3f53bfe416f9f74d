// FOR %V IN (set) DO command: one command per name of a set.
#pragma once

#include <string>

// Runs the command once per name of the set, %V replaced by the name; a wildcard pattern
// stands for the files it matches (with the directory part as written), in name order.
void DoFor(const std::string& args);
