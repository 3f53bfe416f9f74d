// Directory listings kept between lookups, so that a case-insensitive name test does not
// read the whole directory each time.
#pragma once

#include <string>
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
// cannot be read (errno says why).
bool ListedNames(const std::string& dir, std::vector<std::string>& names);
