// Directory listings kept between lookups, so that a case-insensitive name test does not
// read the whole directory each time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a listing says about one name in a host directory.
enum class ListedEntry { Missing, Found, Unreadable };

// Looks a DOS component up in host directory dir: the exact spelling first, else the
// upper-case one, else the lower-case one, else the byte-wise smallest host name equal to it
// ignoring case. Tries those three spellings with lstat before any directory read; reads the
// directory (once, then kept) only when none exists. isDir tells whether the entry is a
// directory (links followed).
ListedEntry LookUpListed(const std::string& dir, const std::string& part, std::string& hostName,
                         bool& isDir);

// Every host name in directory dir (not "." and ".."), from its kept listing when that is
// still good, else read now (and kept as lookups keep listings). False when the directory
// cannot be read (errno says why). With a prefix, only the names that begin with it.
bool ListedNames(const std::string& dir, std::vector<std::string>& names,
                 std::string_view prefix = {});

// Drops every directory listing and the remembered working directory, so that the next
// lookups ask the file system (after every child program, and before every auto-sync poll).
void DosForgetListings();
// Drops the listing of the directory that holds hostPath (after we changed its entries).
void DosForgetListingOf(const std::string& hostPath);
// Starts a screen draw: until the matching DosEndDraw each directory's listing is checked
// against the file system once, at its first lookup, instead of at every lookup (our own
// changes and DosForgetListings still take effect at once). Calls may nest.
void DosBeginDraw();
// Ends the screen draw DosBeginDraw started: lookups check every listing again.
void DosEndDraw();
// Starts a command over many names (a wildcard DEL, COPY or REN, an archive's file list): as
// within a screen draw, each directory is listed at most once until DosEndCommand, and the
// command's own creations, deletions and renames update that listing instead of making the
// next lookup read the directory again. A name another program creates meanwhile is seen
// when its directory was listed after it appeared, else only after DosEndCommand. Calls nest
// with each other and with screen draws.
void DosBeginCommand();
void DosEndCommand();
// Our own change to one entry: the kept listing of its directory follows it (nothing
// happens when that directory has no kept listing).
void DosNoteEntryAdded(const std::string& hostPath, bool isDirectory);
void DosNoteEntryRemoved(const std::string& hostPath);
