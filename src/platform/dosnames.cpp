// DOS file-name rules: valid characters, 8.3 and base names, wildcard matching.
#include "platform/dosnames.h"

#include <array>
#include <cstddef>

#include "platform/asciicase.h"

namespace {

// Expands one part of a pattern to its fixed field: '*' fills the rest with '?', blanks pad,
// and characters beyond the width are dropped.
std::string ExpandPatternPart(const std::string& part, size_t width) {
    std::string field;
    for (char c : part) {
        if (field.size() == width) break;
        if (c == '*') {
            field.append(width - field.size(), '?');
            break;
        }
        field += c;
    }
    // The blanks stand for "no character here", so "DOOM" does not match "DOOM2".
    field.append(width - field.size(), ' ');
    return field;
}

// Splits a name at its first dot ("." and ".." are names without an extension).
void SplitName(const std::string& name, std::string& base, std::string& ext) {
    // Without the exception "." would split into two empty parts, and ".." would get the extension
    // "." that DosWildcardMatch refuses.
    size_t dot = name == "." || name == ".." ? std::string::npos : name.find('.');
    base = name.substr(0, dot);
    ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// The field must already be exactly width characters long. Padding the name's part with blanks
// lets '?' match a missing character: "A?" matches "A". An overlong part fails instead of being
// cut.
bool FieldMatch(const std::string& field, const std::string& part, size_t width) {
    if (part.size() > width) return false;
    std::string padded = part + std::string(width - part.size(), ' ');
    for (size_t i = 0; i < width; ++i)
        if (field[i] != '?' && field[i] != padded[i]) return false;
    return true;
}

// True for the bytes no DOS name may hold: controls, blank, DEL and the separators.
constexpr std::array<bool, 256> ForbiddenDosChars = [] {
    std::array<bool, 256> table{};
    for (unsigned i = 0; i <= 0x20; i++) table[i] = true;
    table[0x7F] = true;
    for (const char* p = "\"*?<>|+=;,[]/\\:"; *p; ++p) table[static_cast<unsigned char>(*p)] = true;
    return table;
}();

bool AllValid(std::string_view text) {
    for (char c : text)
        if (c == '.' || ForbiddenDosChars[static_cast<unsigned char>(c)]) return false;
    return true;
}

} // namespace

bool IsForbiddenDosChar(unsigned char c) {
    return ForbiddenDosChars[c];
}

bool IsDosFileName(std::string_view name) {
    // One pass: every name of a large directory comes through here.
    size_t dot = std::string_view::npos;
    for (size_t i = 0; i < name.size(); i++) {
        char c = name[i];
        if (c == '.') {
            if (dot != std::string_view::npos) return false;
            dot = i;
        } else if (ForbiddenDosChars[static_cast<unsigned char>(c)]) {
            return false;
        }
    }
    size_t base = dot == std::string_view::npos ? name.size() : dot;
    size_t ext = dot == std::string_view::npos ? 0 : name.size() - dot - 1;
    if (base == 0 || base > 8 || ext > 3) return false;
    return dot == std::string_view::npos || ext > 0;
}

bool IsDosBaseName(const std::string& name) {
    return !name.empty() && name.size() <= 8 && AllValid(name);
}

bool HasDosWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool DosWildcardMatch(const std::string& pattern, const std::string& name) {
    std::string patBase, patExt, base, ext;
    SplitName(AsciiUpper(pattern), patBase, patExt);
    SplitName(AsciiUpper(name), base, ext);
    // SplitName cuts at the first dot only, so a dot left in the extension means more than two
    // parts, which no 8.3 name has.
    if (patExt.find('.') != std::string::npos || ext.find('.') != std::string::npos) return false;
    return FieldMatch(ExpandPatternPart(patBase, 8), base, 8) &&
           FieldMatch(ExpandPatternPart(patExt, 3), ext, 3);
}

std::string HostBaseName(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

std::string DosPathBaseName(const std::string& path) {
    size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
