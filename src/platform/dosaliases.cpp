// DOS aliases of host names that are no valid 8.3 names.
#include "platform/dosaliases.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/asciicase.h"
#include "platform/doserror.h"
#include "platform/dospath.h"

namespace {

bool IsAliasChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The characters of text that may stand in an alias, upper-cased, at most limit of them.
std::string AliasChars(const std::string& text, size_t limit) {
    std::string out;
    for (char c : text) {
        if (out.size() == limit) break;
        char upper = AsciiUpper(c);
        if (IsAliasChar(upper)) out += upper;
    }
    return out;
}

// 32-bit FNV-1a over the bytes of text.
uint32_t Fnv1a(const std::string& text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Splits a host name at its last dot (a leading dot belongs to the base).
void SplitHostName(const std::string& name, std::string& base, std::string& ext) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        base = name;
        ext.clear();
        return;
    }
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
}

} // namespace

bool NeedsDosAlias(std::string_view hostName) {
    // Hidden host files (".config", ".git") stay hidden, as "." and ".." do.
    return !hostName.empty() && hostName[0] != '.' && !IsVisibleHostName(hostName);
}

std::string DosAliasBase(const std::string& hostBase) {
    static const char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string prefix = AliasChars(hostBase, 4);
    if (prefix.empty()) prefix = "_";
    uint32_t hash = Fnv1a(hostBase);
    std::string tail(4, '0');
    for (int i = 3; i >= 0; i--) {
        tail[static_cast<size_t>(i)] = Digits[hash % 36];
        hash /= 36;
    }
    return prefix + tail;
}

std::string DosAliasExtension(const std::string& hostExtension) {
    return AliasChars(hostExtension, 3);
}

std::string DosAliasOf(const std::string& hostName) {
    std::string base, ext;
    SplitHostName(hostName, base, ext);
    std::string aliasExt = DosAliasExtension(ext);
    return DosAliasBase(base) + (aliasExt.empty() ? "" : "." + aliasExt);
}

std::map<std::string, std::string> DosAliasesOf(const std::vector<std::string>& hostNames) {
    // Most directories hold DOS names only: nothing to number then.
    if (std::none_of(hostNames.begin(), hostNames.end(), NeedsDosAlias)) return {};
    std::set<std::string> real;         // DOS names of the real 8.3 host names
    std::set<std::string> aliasedBases; // host bases of the names that need an alias
    for (const std::string& name : hostNames) {
        if (NeedsDosAlias(name)) {
            std::string base, ext;
            SplitHostName(name, base, ext);
            aliasedBases.insert(base);
        } else if (name != "." && name != "..") {
            real.insert(AsciiUpper(name));
        }
    }
    // Alias base of each host base; clashing bases numbered in sorted order.
    std::map<std::string, std::string> baseAlias;
    std::map<std::string, int> taken; // alias base -> how many bases have it
    for (const std::string& base : aliasedBases) {
        std::string alias = DosAliasBase(base);
        int n = taken[alias]++;
        if (n > 0 && n <= 9) alias = alias.substr(0, alias.size() - 2) + "~" + std::to_string(n);
        if (n <= 9) baseAlias[base] = alias;
    }
    std::map<std::string, std::string> aliases;
    std::set<std::string> sorted(hostNames.begin(), hostNames.end());
    for (const std::string& name : sorted) {
        if (!NeedsDosAlias(name)) continue;
        std::string base, ext;
        SplitHostName(name, base, ext);
        auto it = baseAlias.find(base);
        if (it == baseAlias.end()) continue;
        std::string aliasExt = DosAliasExtension(ext);
        std::string alias = it->second + (aliasExt.empty() ? "" : "." + aliasExt);
        if (real.count(alias) || aliases.count(alias)) continue;
        aliases[alias] = name;
    }
    return aliases;
}

bool IsDosAlias(const std::string& name) {
    std::string host;
    if (DosToHostPath(name, host) != DosOk) return false;
    size_t slash = host.rfind('/');
    return NeedsDosAlias(slash == std::string::npos ? host : host.substr(slash + 1));
}
