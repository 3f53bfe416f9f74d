// DOS text for the tests: the bytes of a text file from its lines.
#include "support/dostext.h"

std::string DosTextLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
