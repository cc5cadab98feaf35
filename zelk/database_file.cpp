// database_file.cpp - opening and reading the database's files (database_file.h).
#include "zelk/database_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <zlib.h>

#include <new>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zelk {

namespace {

#if defined(_WIN32)
typedef struct _stat64 FileInfo;
int OpenForReading(const char *path)
{
    // Without the binary flag the runtime would turn CR LF into LF and take a Ctrl-Z byte as the
    // end, which would corrupt gzip data.
    return _open(path, _O_RDONLY | _O_BINARY);
}
int InfoOf(int fd, FileInfo *info)
{
    return _fstat64(fd, info);
}
long ReadPlain(int fd, char *buffer, size_t size)
{
    // _read takes an unsigned count and returns an int, so a request is capped at 1 GiB; a short
    // count is fine because callers read until 0.
    return _read(fd, buffer, size > 1u << 30 ? 1u << 30 : static_cast<unsigned>(size));
}
int ClosePlain(int fd)
{
    return _close(fd);
}
int64_t SeekPlain(int fd, int64_t offset, int whence)
{
    return _lseeki64(fd, offset, whence);
}
#else
typedef struct stat FileInfo;
int OpenForReading(const char *path)
{
    // Without blocking: a FIFO opens at once (and is refused below) instead of waiting for a
    // writer. Reading a regular file is not affected by the flag.
    return open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
int InfoOf(int fd, FileInfo *info)
{
    return fstat(fd, info);
}
long ReadPlain(int fd, char *buffer, size_t size)
{
    // A signal that interrupts the read before any byte arrives is no failure of the file, so the
    // read is tried again.
    for (;;) {
        ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}
int ClosePlain(int fd)
{
    return close(fd);
}
int64_t SeekPlain(int fd, int64_t offset, int whence)
{
    return lseek(fd, offset, whence);
}
#endif

// The content's size a gzip file's last 4 bytes give (little-endian), or 0; the file is left
// at its start.
uint64_t GzipTrailerSize(int fd, uint64_t fileSize)
{
    unsigned char trailer[4];
    // A gzip member has at least a 10-byte header and an 8-byte trailer, so a shorter file has no
    // size to give.
    if (fileSize < 18 || SeekPlain(fd, static_cast<int64_t>(fileSize) - 4, SEEK_SET) < 0) return 0;
    bool read = ReadPlain(fd, reinterpret_cast<char *>(trailer), sizeof trailer) == 4;
    // zlib reads from the descriptor's current offset, so the rewind is essential. UINT64_MAX
    // cannot be mistaken for a size, as four bytes give at most 2^32 - 1.
    if (SeekPlain(fd, 0, SEEK_SET) != 0) return UINT64_MAX;  // cannot go back: the caller refuses
    if (!read) return 0;
    // Widened before shifting, so a high top byte cannot reach an int's sign bit. Bytes 00 00 10
    // 00 give 16 << 16 = 1048576, 1 MiB.
    return uint64_t(trailer[0]) | uint64_t(trailer[1]) << 8 | uint64_t(trailer[2]) << 16 |
           uint64_t(trailer[3]) << 24;
}

std::string SizeText(uint64_t bytes)
{
    char text[64];
    if (bytes >= (uint64_t(1) << 30))
        snprintf(text, sizeof text, "%.1f GiB", bytes / 1073741824.0);
    else
        snprintf(text, sizeof text, "%.1f MiB", bytes / 1048576.0);
    return text;
}

std::string TooLarge(uint64_t limit)
{
    return "is too large for the library (more than " + SizeText(limit) + ")";
}

// Opens exactly `path`: OpenMissing, OpenDone or OpenFailed with file.problem.
int OpenOne(InputFile &file, const std::string &path, bool gzip, uint64_t limit)
{
    int fd = OpenForReading(path.c_str());
    if (fd < 0) {
        // ENOTDIR, where a parent in the path is no directory, counts as missing too, so OpenInput
        // goes on to the .gz name.
        if (errno == ENOENT || errno == ENOTDIR) return OpenMissing;
        file.path = path;
        file.problem = "cannot be read";
        return OpenFailed;
    }
    file.path = path;
    FileInfo info;
    if (InfoOf(fd, &info) != 0 || (info.st_mode & S_IFMT) != S_IFREG) {
        ClosePlain(fd);
        file.problem = "is no regular file";
        return OpenFailed;
    }
    // For a gzip file this compares the packed size only; ReadInput holds the unpacked content to
    // the same limit.
    if (static_cast<uint64_t>(info.st_size) > limit) {
        ClosePlain(fd);
        file.problem = TooLarge(limit);
        return OpenFailed;
    }
    file.fd = fd;
    file.limit = limit;
    file.got = 0;
    file.size = static_cast<uint64_t>(info.st_size);
    if (gzip) {
        file.unpacked = GzipTrailerSize(fd, file.size);
        // On success the gzFile owns the descriptor and gzclose closes it; on failure it is still
        // ours, hence the ClosePlain below.
        gzFile gz = file.unpacked != UINT64_MAX ? gzdopen(fd, "rb") : nullptr;
        if (gz == nullptr) {
            ClosePlain(fd);
            file.fd = -1;
            file.problem = "cannot be read";
            return OpenFailed;
        }
        // zlib accepts a new buffer size only before the first read.
        gzbuffer(gz, 1 << 17);
        file.gz = gz;
    }
    return OpenDone;
}

}  // namespace

int OpenInput(InputFile &file, const std::string &path, uint64_t limit)
{
    CloseInput(file);
    file.problem.clear();
    file.path = path;
    bool named = path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
    if (named) return OpenOne(file, path, true, limit);
    int result = OpenOne(file, path, false, limit);
    // Only a missing file leads on to NAME.gz; a NAME that exists but fails is reported, not
    // silently replaced by its packed twin.
    if (result != OpenMissing) return result;
    result = OpenOne(file, path + ".gz", true, limit);
    if (result == OpenMissing) file.path = path;
    return result;
}

long ReadInput(InputFile &file, char *buffer, size_t size)
{
    if (file.fd < 0) return 0;
    if (size > (1u << 30)) size = 1u << 30;
    long got;
    if (file.gz != nullptr) {
        gzFile gz = static_cast<gzFile>(file.gz);
        got = gzread(gz, buffer, static_cast<unsigned>(size));
        int error = Z_OK;
        // gzread can return 0 both at a proper end and where the stream was cut short; only the
        // error code tells them apart.
        if (got <= 0) gzerror(gz, &error);
        if (got < 0 || (got == 0 && error != Z_OK)) {
            file.problem = "is damaged (its gzip data do not read)";
            return -1;
        }
    } else {
        got = ReadPlain(file.fd, buffer, size);
        if (got < 0) {
            file.problem = "cannot be read";
            return -1;
        }
    }
    // Counts content, not packed bytes, so a small gzip file that expands hugely stops within one
    // read of passing the limit. Exactly the limit is still allowed.
    file.got += static_cast<uint64_t>(got);
    if (file.got > file.limit) {
        file.problem = TooLarge(file.limit);
        return -1;
    }
    return got;
}

InputFile::~InputFile()
{
    CloseInput(*this);
}

// Can be called repeatedly: the handles are reset, so the destructor after an explicit close does
// nothing. The path and problem stay readable.
void CloseInput(InputFile &file)
{
    if (file.gz != nullptr)
        gzclose(static_cast<gzFile>(file.gz));  // closes the descriptor too
    else if (file.fd >= 0)
        ClosePlain(file.fd);
    file.gz = nullptr;
    file.fd = -1;
}

int ReadDatabaseFile(const std::string &path, std::string *data, std::string *opened, std::string *problem)
{
    data->clear();
    problem->clear();
    InputFile file;
    int result = OpenInput(file, path, WholeFileLimit);
    *opened = file.path;
    if (result != OpenDone) {
        *problem = file.problem;
        return result;
    }
    // Appending may exhaust memory even below the limit; this becomes an ordinary OpenFailed with
    // a message instead of an exception to the caller.
    try {
        char buffer[1 << 16];
        long got;
        while ((got = ReadInput(file, buffer, sizeof buffer)) > 0)
            data->append(buffer, static_cast<size_t>(got));
        if (got < 0) result = OpenFailed;
    } catch (const std::bad_alloc &) {
        file.problem = "is too large for the memory left";
        result = OpenFailed;
    }
    *problem = file.problem;
    CloseInput(file);
    // Partial content is not handed out, and the swap frees the memory, which clear() would
    // normally keep reserved.
    if (result != OpenDone) std::string().swap(*data);
    return result;
}

namespace {

std::string shownDir, shownDirName, shownXplaneName;

// `path` starts with `prefix` as a whole path (followed by the end or a separator).
bool HasPathPrefix(const std::string &path, const std::string &prefix)
{
    // The character after the prefix decides: "/nav/db" matches "/nav/db/fixes.csv" but not
    // "/nav/db2/fixes.csv". An empty prefix would otherwise match every path starting with a
    // separator.
    if (prefix.empty() || path.compare(0, prefix.size(), prefix) != 0) return false;
    return path.size() == prefix.size() || path[prefix.size()] == '/' || path[prefix.size()] == '\\';
}

}  // namespace

void SetShownNames(const std::string &dir, const std::string &dirName, const std::string &xplaneName)
{
    shownDir = dir;
    shownDirName = dirName;
    shownXplaneName = xplaneName;
}

std::string ShownPath(const std::string &path)
{
    std::string xplane = shownDir + "/xplane";
    // Tested before the directory itself, which also contains this folder. With "/d" shown as
    // "Nav" and its xplane folder as "XP", "/d/xplane/a.dat" becomes "XP/a.dat"; with no name for
    // the folder it becomes "Nav/xplane/a.dat".
    if (!shownXplaneName.empty() && HasPathPrefix(path, xplane))
        return shownXplaneName + path.substr(xplane.size());
    if (!shownDirName.empty() && HasPathPrefix(path, shownDir))
        return shownDirName + path.substr(shownDir.size());
    return path;
}

}  // namespace zelk
