// Host files that come from outside: reading only regular files, replacing only regular files.
#include "platform/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

int OpenRegularFile(const std::string& hostPath, int accessMode) {
    // O_NONBLOCK: the open of a FIFO would otherwise wait for a writer for ever.
    int fd = open(hostPath.c_str(), accessMode | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A FIFO opened for writing without a reader, or a device without its driver.
        if (errno == ENXIO) errno = EACCES;
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenRegularStream(const std::string& hostPath) {
    int fd = OpenRegularFile(hostPath, O_RDONLY);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

ReplaceAction ReplaceActionFor(std::string& hostPath) {
    // As many links as the kernel follows in one path (its ELOOP limit).
    for (int hop = 0; hop <= 40; hop++) {
        struct stat st;
        if (lstat(hostPath.c_str(), &st) != 0) return ReplaceWholeFile; // not there yet
        if (S_ISREG(st.st_mode)) return ReplaceWholeFile;
        if (S_ISCHR(st.st_mode)) return WriteInPlace;
        if (!S_ISLNK(st.st_mode)) return RefuseTarget;
        char to[PATH_MAX];
        ssize_t n = readlink(hostPath.c_str(), to, sizeof to - 1);
        if (n <= 0) return RefuseTarget;
        std::string next(to, static_cast<size_t>(n));
        size_t slash = hostPath.rfind('/');
        if (next[0] != '/' && slash != std::string::npos)
            next = hostPath.substr(0, slash + 1) + next;
        hostPath = next;
    }
    return RefuseTarget;
}
