// Directory listings kept between lookups, so that a case-insensitive name test does not
// read the whole directory each time.
#pragma once

#include <string>

// What a listing says about one name in a host directory.
enum class ListedEntry { Missing, Found, Unreadable };

// Looks a DOS component up in host directory dir: the exact spelling first, else the
// byte-wise smallest host name equal to it ignoring case. Tries the exact and the upper-case
// spelling with lstat before any directory read; reads the directory (once, then kept) only
// when neither exists. isDir tells whether the entry is a directory (links followed).
ListedEntry LookUpListed(const std::string& dir, const std::string& part, std::string& hostName,
                         bool& isDir);
