// ASCII letter case, as DOS compares and stores names: only a-z and A-Z change.
#pragma once

#include <string>

// c upper-cased when it is an ASCII lower-case letter.
inline char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// c lower-cased when it is an ASCII upper-case letter.
inline char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// text with its ASCII letters upper-cased.
inline std::string AsciiUpper(std::string text) {
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

// text with its ASCII letters lower-cased.
inline std::string AsciiLower(std::string text) {
    for (char& c : text) c = AsciiLower(c);
    return text;
}
