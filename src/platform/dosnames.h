// DOS file-name rules shared by the program and the stand-alone tools: valid characters,
// 8.3 names, base names and wildcard matching.
#pragma once

#include <string>
#include <string_view>

// True for a character DOS refuses in a file name: controls, blank, DEL, the separators and
// "*?<>|+=;,[].
bool IsForbiddenDosChar(unsigned char c);
// True when name is a valid DOS 8.3 file name (one component, either letter case).
bool IsDosFileName(std::string_view name);
// True when name is one to eight valid DOS characters without a dot: a WAD's FileName.
bool IsDosBaseName(const std::string& name);
// True when text holds a DOS wildcard ('*' or '?').
bool HasDosWildcard(const std::string& text);
// DOS wildcard match of an 8.3 name against a pattern, ignoring case: name and extension are
// matched separately, '*' fills the rest of its part with '?', '?' also matches a missing
// character, and pattern characters beyond a part's width (8 or 3) are ignored, as DOS reads a
// pattern into its fixed fields. "*.*" matches every name, "*.WAD" never "README", "*" only
// names without an extension.
bool DosWildcardMatch(const std::string& pattern, const std::string& name);

// The last component of a host path: what follows its last '/' (all of it when there is none).
std::string HostBaseName(const std::string& hostPath);
// The last component of a DOS path, or of a host path given where a DOS one may stand: what
// follows its last '\', '/' or ':' (all of it when there is none).
std::string DosPathBaseName(const std::string& path);
