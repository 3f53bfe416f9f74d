// External commands: batch files and host programs found along the path, their arguments
// translated.
#pragma once

#include <string>
#include <vector>

// Runs an external command word with its argument text; false when nothing was found.
bool RunExternalCommand(const std::string& word, const std::string& argText, bool call);
// The host form of a DOS path argument: existing components case-resolved, the drive mapped,
// backslashes to slashes; relative when the DOS path is.
std::string HostPathArgument(const std::string& dosPath);
// An argument for a host program: DOS paths (or "@" and one) translated, others unchanged.
std::string TranslateArgument(const std::string& arg);
// Runs a host program with the current input and output; returns its status (-1 when it
// could not be started).
int RunHostWithRedirection(const std::vector<std::string>& argv);
