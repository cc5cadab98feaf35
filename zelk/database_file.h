// database_file.h - the one way the library opens a file of its navigation database.
//
// Every database file (the CSV tables, X-Plane's and FlightGear's .dat files, the CIFP
// procedure files) is opened here: as NAME, or as NAME.gz (gzip, read through zlib) when NAME
// is not there. Only a regular file is read: it is opened without blocking, so that a FIFO or
// a device put in its place cannot hold up the load, and is then checked on the open
// descriptor (fstat), so the file checked is the file read. A file larger than the limit its
// reader gives is refused before anything of it is read (a gzip file as soon as its content
// passes the limit): a file too large for the library is one message, never an exhausted
// memory.
#ifndef ZELK_DATABASE_FILE_H
#define ZELK_DATABASE_FILE_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace zelk {

// The limits of the two ways of reading. A file read whole (CSV tables, CIFP files) is held in
// memory while it is read; a file read line by line (the .dat files) never is.
const uint64_t WholeFileLimit = uint64_t(256) << 20;  // 256 MiB
const uint64_t LineFileLimit = uint64_t(2) << 30;     // 2 GiB

enum OpenResult { OpenMissing = 0, OpenDone = 1, OpenFailed = -1 };

struct InputFile {
    InputFile() = default;
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;
    ~InputFile();
    int fd = -1;
    void *gz = nullptr;     // zlib's gzFile when the file is NAME.gz
    uint64_t limit = 0;     // bytes of content allowed
    uint64_t got = 0;       // bytes of content read so far
    uint64_t size = 0;      // the file's size (of a gzip file: packed)
    uint64_t unpacked = 0;  // of a gzip file, the content's size its trailer gives (of its last
                            // member, modulo 4 GiB: a hint); 0 = not known
    std::string path;       // the file opened (NAME or NAME.gz)
    std::string problem;    // why opening or reading failed: "cannot be read", "is too large (...)"
};

// Opens `path`, else `path`.gz (a path ending in ".gz" is opened as gzip itself). OpenDone; OpenMissing when
// neither exists; OpenFailed with file.problem when one exists but is no regular file, cannot be opened or is
// too large.
int OpenInput(InputFile &file, const std::string &path, uint64_t limit);

// Reads up to `size` bytes of content. The count, 0 at the end, -1 (file.problem set) when
// reading fails, the gzip data are damaged or the content passes the limit.
long ReadInput(InputFile &file, char *buffer, size_t size);

void CloseInput(InputFile &file);

// Reads a file whole into *data (OpenInput's rules, limit WholeFileLimit). OpenDone with
// *opened the path read; OpenMissing; OpenFailed with *problem.
int ReadDatabaseFile(const std::string &path, std::string *data, std::string *opened, std::string *problem);

// The name messages give a path of the database directory: the host can name the directory
// and its folder `xplane` as the user knows them (docs/navdb.md, "Names in messages"); any
// other path is shown as it is.
std::string ShownPath(const std::string &path);

// Sets the names ShownPath uses: `dir` is shown as `dirName` and `dir`/xplane as `xplaneName`
// ("" = as it is). LoadDatabase sets them from ZELK_DB_SHOWN and ZELK_XPLANE_SHOWN.
void SetShownNames(const std::string &dir, const std::string &dirName, const std::string &xplaneName);

}  // namespace zelk

#endif
