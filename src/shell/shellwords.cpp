// Word splitting and small text helpers of the interpreter.
#include "shell/shellwords.h"

// Scans command text character by character and keeps no state between calls. Trimming, NextWord
// and both argument splitters share the one test for a blank, while each splitter adds its own
// rules for separators or quotes. NextWord leaves its place in the caller's pos, so repeated calls
// walk through one string.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string TrimBlanks(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && IsBlank(text[start])) start++;
    while (end > start && IsBlank(text[end - 1])) end--;
    return text.substr(start, end - start);
}

// Text holding only blanks also gives "", which callers can use to end their loop. From pos 0, "
// /S  DIR" gives "/S" and leaves pos at 5, on the D.
std::string NextWord(const std::string& text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) pos++;
    size_t start = pos;
    while (pos < text.size() && !IsBlank(text[pos])) pos++;
    std::string word = text.substr(start, pos - start);
    while (pos < text.size() && IsBlank(text[pos])) pos++;
    return word;
}

std::vector<std::string> SplitBatchArguments(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsBlank(c) || c == ',' || c == ';' || c == '=') {
            // A run of separators makes no empty argument: "a,,b" gives two words.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::vector<std::string> SplitHostArguments(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // A quote alone starts a word, so "" in quotes is kept as an empty argument.
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

std::string DosDirectoryPart(const std::string& name) {
    size_t cut = name.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

int LeadingNumber(const std::string& text) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return -1;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Later digits are skipped once the value has six significant digits, so it stays at or
        // below 999999: "1234567" gives 123456.
        if (value < 100000) value = value * 10 + (c - '0');
    }
    return static_cast<int>(value);
}
