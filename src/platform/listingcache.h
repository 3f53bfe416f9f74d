// Listings of large directories kept on disk between runs, so that a start in an unchanged
// game directory finds the names of its data directory and WAD path without reading them.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

// One name of a cached listing and its d_type.
struct CachedName {
    std::string Name;
    unsigned char Type = 0;
};

// Directories with fewer names are read each time: that costs less than a cache file.
constexpr size_t CachedListingMinimum = 256;

// Turns the cache on for this process (Tarnwick itself; the tools never use it).
void UseListingCache(bool on);
bool ListingCacheInUse();

// The folder of the cache files: $XDG_CACHE_HOME/tarnwick, else $HOME/.cache/tarnwick; ""
// when neither is set.
std::string ListingCacheFolder();

// The names of directory dir as cached, when the cache file was written for this directory
// (device, inode and path) and its modification and status-change times are still those of
// st. Any other file, damaged or written for another state, gives false.
bool ReadCachedListing(const std::string& dir, const struct stat& st,
                       std::vector<CachedName>& names);

// Writes the cache file of directory dir, whose status st was taken before its names were
// read (and at least two seconds after its last change, so no change can hide behind an
// unchanged time). Errors leave no file and are not reported: the cache only saves time.
void WriteCachedListing(const std::string& dir, const struct stat& st,
                        const std::vector<CachedName>& names);

// The bytes of a cache file, and their reading back (for the file functions and tests).
std::string EncodeCachedListing(const std::string& dir, const struct stat& st,
                                const std::vector<CachedName>& names);
bool DecodeCachedListing(std::string_view bytes, const std::string& dir, const struct stat& st,
                         std::vector<CachedName>& names);
