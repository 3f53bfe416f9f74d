// The table of internal commands.
#pragma once

#include <string>

// Runs an internal command when word names one; false when it does not.
bool RunInternalCommand(const std::string& text);
