// The bytes of a host file as an archive library source: one open, the reads and one close per
// member, with the size and time already known from choosing the file (the library's own file
// source looks at the file again for both).
#include "hostsource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>

#include "platform/hostfile.h"

namespace {

// HostFileSource puts the path, size and time into a heap state that libzip passes back to
// HostSourceCommand with every command. The file is opened only on the open command, so sources
// waiting for the archive to be written hold no descriptor. Failures are kept in the state's Error
// until libzip asks for them, and the free command ends the state's life.
struct HostSource {
    std::string HostPath;
    zip_uint64_t Size = 0;
    time_t Mtime = 0;
    int Fd = -1;
    zip_error_t Error{};
};

// Takes errno as it stands, so it must directly follow the failed call.
zip_int64_t Fail(HostSource& source, int zipError) {
    zip_error_set(&source.Error, zipError, errno);
    return -1;
}

zip_int64_t HostSourceCommand(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    HostSource& source = *static_cast<HostSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        source.Fd = OpenRegularFile(source.HostPath, O_RDONLY);
        return source.Fd < 0 ? Fail(source, ZIP_ER_OPEN) : 0;
    case ZIP_SOURCE_READ: {
        // read() reports its count as ssize_t, so a larger request is cut; a short read is no
        // error.
        size_t want = len > SSIZE_MAX ? SSIZE_MAX : static_cast<size_t>(len);
        ssize_t got;
        do got = read(source.Fd, data, want);
        while (got < 0 && errno == EINTR);
        return got < 0 ? Fail(source, ZIP_ER_READ) : got;
    }
    case ZIP_SOURCE_CLOSE:
        close(source.Fd);
        // Keeps the free command from closing this descriptor number again.
        source.Fd = -1;
        return 0;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source.Error);
        if (!st) return -1;
        zip_stat_init(st);
        st->size = source.Size;
        st->mtime = source.Mtime;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source.Error, data, len);
    case ZIP_SOURCE_FREE:
        if (source.Fd >= 0) close(source.Fd);
        zip_error_fini(&source.Error);
        delete &source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends at -1; with no seek command in it, libzip can only read the source
        // forwards.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default: zip_error_set(&source.Error, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

} // namespace

zip_source_t* HostFileSource(zip_t* za, const std::string& hostPath, off_t size, time_t mtime) {
    HostSource* source = new (std::nothrow) HostSource;
    if (!source) return nullptr;
    source->HostPath = hostPath;
    source->Size = static_cast<zip_uint64_t>(size);
    source->Mtime = mtime;
    zip_error_init(&source->Error);
    zip_source_t* src = zip_source_function(za, HostSourceCommand, source);
    // Without a source no free command will come, so the state is released here.
    if (!src) {
        zip_error_fini(&source->Error);
        delete source;
    }
    return src;
}
