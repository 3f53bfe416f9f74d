// CHOICE: waits for one of the keys it offers.
#pragma once

#include <string>

// CHOICE [/C[:]keys] [/N] [/S] [/T[:]c,nn] [text]: waits for one of the keys; ERRORLEVEL is
// its position (1 for the first), 255 for a bad command line or no input left.
void DoChoice(const std::string& args);
