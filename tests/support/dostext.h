// DOS text for the tests: the bytes of a text file from its lines.
#pragma once

#include <string>
#include <vector>

// The lines joined with CR LF, each one ended by it, as DOS text files hold them.
std::string DosTextLines(const std::vector<std::string>& lines);
