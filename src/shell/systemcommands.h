// The interpreter's commands about the system: VER, VOL, PATH, PROMPT, CHCP,
// BREAK, VERIFY, CTTY and LH/LOADHIGH.
#pragma once

#include <string>

// The volume label of a drive ("TARNWICK" for C:, "HOST" for Z:) and the serial number
// every drive shows.
std::string VolumeLabel(char drive);
extern const char* const VolumeSerial;
// The two volume lines DIR and VOL begin with (each ended by a line end).
std::string VolumeLines(char drive);

void DoVer(const std::string& args);
// VOL [drive:]
void DoVol(const std::string& args);
// PATH shows the search path (the host's PATH); PATH list sets it, DOS directories given as
// host paths; PATH ; empties it.
void DoPath(const std::string& args);
// PROMPT text sets the prompt; PROMPT alone gives back the usual one.
void DoPrompt(const std::string& args);
// CHCP shows code page 437; CHCP 437 keeps it, any other is refused.
void DoChcp(const std::string& args);
void DoBreak(const std::string& args);
void DoVerify(const std::string& args);
// CTTY device: the console is the terminal; says that it cannot change it.
void DoCtty(const std::string& args);
// LH [/L:...] [/S] program: runs the program.
void DoLoadHigh(const std::string& args);
