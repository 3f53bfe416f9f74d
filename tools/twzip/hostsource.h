// The bytes of a host file as an archive library source, read when the archive is written.
#pragma once

#include <sys/types.h>
#include <zip.h>

#include <ctime>
#include <string>

// A source for za reading hostPath from its start to its end, opened only as a regular file
// (OpenRegularFile: a FIFO or device put in its place meanwhile is refused, never waited on).
// size and mtime are what stat() said when the file was chosen. nullptr when out of memory.
zip_source_t* HostFileSource(zip_t* za, const std::string& hostPath, off_t size, time_t mtime);
