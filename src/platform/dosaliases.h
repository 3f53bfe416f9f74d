// DOS aliases of host names that are no valid 8.3 names: the one rule that gives every such
// file a DOS name, used by directory searches, path lookups and the archive tools.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// True when a host name needs an alias: it is no name a directory search shows as it is
// (not 8.3 in any letter case, or holding '%', beginning with '-', or named like a device),
// except hidden host files (beginning with '.'), which stay invisible.
bool NeedsDosAlias(std::string_view hostName);
// The alias base of a host base name (the part before the last dot): up to four of its
// leading characters that are A-Z, 0-9 or '_' (letters upper-cased, others dropped; "_"
// when none), then four characters (0-9, A-Z) of a hash of the whole base, byte for byte.
std::string DosAliasBase(const std::string& hostBase);
// The alias extension of a host extension: its first three characters that are A-Z, 0-9 or
// '_', upper-cased.
std::string DosAliasExtension(const std::string& hostExtension);
// The alias of one host name without regard to its neighbours: base, and "." and extension
// when the extension alias is not empty.
std::string DosAliasOf(const std::string& hostName);
// The aliases of the host names of one directory (upper-case alias -> host name). Two host
// bases whose alias bases clash keep them in sorted order of the bases: the first as it is,
// the n-th after it with its last two characters replaced by "~" and n (n from 1 to 9). An
// alias equal to the DOS name of a real 8.3 host name of the directory is left out: the real
// name wins; of two host names with the same alias the byte-wise smaller keeps it.
std::map<std::string, std::string> DosAliasesOf(const std::vector<std::string>& hostNames);

// True when the existing file of DOS path name is known by its alias: its host name is no
// 8.3 name (platform/dosaliases.h).
bool IsDosAlias(const std::string& name);
