// Host files that come from outside: which of them may be read, and what a write that replaces
// a file may replace. The program, its interpreter and its archive tools all go through these.
#pragma once

#include <cstdio>
#include <string>

// Opens a host file for reading (accessMode O_RDONLY, O_WRONLY or O_RDWR; O_CLOEXEC and O_NOCTTY
// are added) without ever waiting: a FIFO cannot hold the open up, and only a regular file (links
// followed) is kept. Anything else (FIFO, device, socket, directory) gives -1 with errno
// EACCES; a failed open gives -1 with its own errno.
int OpenRegularFile(const std::string& hostPath, int accessMode);
// OpenRegularFile for reading as a stdio stream ("rb"); nullptr when refused or failed.
std::FILE* OpenRegularStream(const std::string& hostPath);

// What a write that replaces a file does with the name it writes.
enum ReplaceAction : int {
    ReplaceWholeFile, // a regular file or a name not there yet: written aside, renamed over it
    WriteInPlace,     // a character device: written as it stands, as DOS writes to a device
    RefuseTarget,     // a FIFO, socket, directory, block device or link loop: nothing is written
};

// The action for a replacing write of hostPath. A symbolic link is followed (also one that
// names a file not there yet) and hostPath becomes the path of the file it names, so that the
// link stays a link and its file is what gets replaced.
ReplaceAction ReplaceActionFor(std::string& hostPath);
