// What "/?" shows for the internal commands.
#pragma once

#include <string>

// What "/?" shows for an internal command (upper-case name; aliases too); nullptr when none.
const char* CommandHelp(const std::string& name);
