// Words of command lines: blanks, arguments, wildcards, directory parts, numbers.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Blank or tab.
bool IsBlank(char c);
// Removes leading and trailing blanks and tabs.
std::string TrimBlanks(const std::string& text);
// Takes the next word (up to a blank or tab) from text at pos; pos moves past it and the
// blanks after it. "" when none is left.
std::string NextWord(const std::string& text, size_t& pos);
// The arguments of a batch call: words separated by blanks, tabs, commas, semicolons and
// equals signs, as DOS splits them.
std::vector<std::string> SplitBatchArguments(const std::string& text);
// The arguments of a host program: words separated by blanks and tabs; double quotes group
// blanks into a word and are removed.
std::vector<std::string> SplitHostArguments(const std::string& text);
// True when text holds a DOS wildcard.
bool HasWildcard(const std::string& text);
// The directory part of a DOS name, with its final backslash or colon ("" when none).
std::string DosDirectoryPart(const std::string& name);
// Leading decimal digits as a number (-1 when text does not start with a digit).
int LeadingNumber(const std::string& text);
