// Shared pieces of twzip and twunzip: DOS names and wildcards, DOS times, host name lookups.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "platform/asciicase.h"
#include "platform/dosnames.h"
#include "platform/dostime.h"

// Name of the running tool for messages ("twzip", "twunzip").
extern const char* ToolName;

// Names the local time zone for the C library once: with TZ unset it looks at /etc/localtime
// again at each of the archive library's time conversions (one or two per member).
void KeepLocalTimeZone();

// Writes "tool: message" as one line on standard output (where PKZIP writes its messages).
void Complain(const std::string& message);

// The last component of a path (after the last '/' or '\').
std::string BaseOf(const std::string& path);
// The directory part of a path without its final separator; "." when there is none.
std::string DirOf(const std::string& path);
// Joins a directory and a name ("." stays implicit).
std::string JoinPath(const std::string& dir, const std::string& name);

// DOS wildcard match (DosWildcardMatch) of a member or file name against a pattern; a name
// that is not 8.3 matches a pattern equal to it (ignoring case), "*.*", or a pattern its
// alias (DosAliasOf) matches.
bool DosMatch(const std::string& pattern, const std::string& name);

// Finds an entry of dir whose name equals name, exactly first, else ignoring case (the
// upper-case spelling, else the lower-case one, else the byte-wise smallest of several), as
// the host layer finds names. Returns "" when there is none. The three spellings are tested
// on disk until a lookup needs the directory read; from then on its names, kept for the run
// with the tool's own creations added, answer every lookup in it.
std::string FindEntry(const std::string& dir, const std::string& name);
// Notes a file the tool itself created in dir, for the names of dir kept by FindEntry.
void NoteCreated(const std::string& dir, const std::string& name);
// Resolves every component of a host path that does not exist as spelt by a case-insensitive
// match; components that match nothing are kept as given.
std::string ResolvePath(const std::string& path);
// A regular file of a directory: its host name and what stat() said of it.
struct HostEntry {
    std::string Name;
    struct stat Stat;
};
// The regular files of dir whose upper-cased names are DOS names matching the pattern, in name
// order; only the names that match are looked at on disk, once each.
std::vector<HostEntry> MatchEntries(const std::string& dir, const std::string& pattern);
// The host path of an archive named on the command line: ".ZIP" appended when the name has no
// extension, the name resolved ignoring case; a missing archive is given a lower-case name.
std::string ArchivePath(const std::string& argument, bool& exists);
