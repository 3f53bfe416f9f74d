// Running other programs while the program stays resident, and the user's hook batches.
#pragma once

#include <string>

#include "core/runprogram.h"

// Runs one DOS command line through the command interpreter named by COMSPEC, by way of a
// two-line batch in the data directory, and waits for it; the result is not examined.
// screen says whether the terminal is handed over or the cell screen stays.
void RunExternal(const std::string& commandLine, ChildScreen screen = ChildScreen::HandOver);
// Runs the hook batch INOUTPath + name + ext (ext ".IN" or ".OUT") when it exists: renamed
// to name + ".BAT" for the run, then back.
void RunHook(const std::string& name, const std::string& ext);
