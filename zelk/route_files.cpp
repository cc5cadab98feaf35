// route_files.cpp - reading, saving and listing route files without following links or
// waiting on FIFOs; POSIX and Win32 (zelk/route_files.h).
#include "zelk/route_files.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <direct.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zelk {
namespace {

std::string routesDir;  // as the host configured it; "" until it did

// Writes `text` into a new file `temp` and flushes it to the disk; 1 when all went. Whatever
// has the name already (a crash's leftover, a link, a FIFO) is removed first, the link itself
// and never what it points to, and the file is then created exclusively, so the bytes land in
// a file of ours and nowhere else. *created = the file is ours to remove.
int WriteNewFile(const std::string &temp, const std::string &text, bool *created)
{
    *created = false;
    size_t done = 0;
    bool ok = true;
#if defined(_WIN32)
    DeleteFileA(temp.c_str());
    HANDLE file =
        CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    *created = true;
    ok = GetFileType(file) == FILE_TYPE_DISK;  // a device name (CON, COM1) is not a file
    while (ok && done < text.size()) {
        DWORD n = 0;
        ok = WriteFile(file, text.data() + done, (DWORD)(text.size() - done), &n, nullptr) && n > 0;
        done += n;
    }
    ok = ok && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
#else
    if (unlink(temp.c_str()) != 0 && errno != ENOENT) return 0;
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    *created = true;
    while (ok && done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += (size_t)n;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
#endif
    return ok;
}

int ReplaceFile(const std::string &dir, const std::string &from, const std::string &to)
{
#if defined(_WIN32)
    (void)dir;
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    if (rename(from.c_str(), to.c_str()) != 0) return 0;
    int fd = open(dir.c_str(), O_RDONLY);  // make the rename itself durable
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return 1;
#endif
}

}  // namespace

void SetRoutesDir(const std::string &dir)
{
    routesDir = dir;
}

const std::string &ConfiguredRoutesDir()
{
    return routesDir;
}

std::string RoutesDir()
{
    return routesDir.empty() ? "ROUTES" : routesDir;
}

// It is opened first and only then looked at, without following a link and without waiting
// for a FIFO's writer, so nothing can be swapped in between.
ReadResult ReadRegularFile(const std::string &path, size_t maxBytes, std::string *text)
{
    text->assign(maxBytes + 1, '\0');
    size_t got = 0;
    bool failed = false;
#if defined(_WIN32)
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        text->clear();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadMissing : ReadNotAFile;
    }
    BY_HANDLE_FILE_INFORMATION info;
    failed = GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
             (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0;
    while (!failed && got < text->size()) {
        DWORD n = 0;
        if (!::ReadFile(file, &(*text)[got], (DWORD)(text->size() - got), &n, nullptr)) failed = true;
        if (n == 0) break;
        got += n;
    }
    CloseHandle(file);
#else
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        text->clear();
        return error == ENOENT || error == ENOTDIR ? ReadMissing : ReadNotAFile;
    }
    struct stat info;
    failed = fstat(fd, &info) != 0 || !S_ISREG(info.st_mode);
    while (!failed && got < text->size()) {
        ssize_t n = read(fd, &(*text)[got], text->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += (size_t)n;
    }
    close(fd);
#endif
    text->resize(failed ? 0 : got);
    return failed ? ReadNotAFile : ReadDone;
}

int MakeDirectory(const std::string &dir)
{
#if defined(_WIN32)
    return _mkdir(dir.c_str()) == 0 || errno == EEXIST;
#else
    return mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST;
#endif
}

int IsPlainDirectory(const std::string &dir)
{
#if defined(_WIN32)
    DWORD attributes = GetFileAttributesA(dir.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
#else
    struct stat info;
    return lstat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

int SaveAtomically(const std::string &dir, const std::string &file, const std::string &temp,
                   const std::string &text, bool failBeforeRename)
{
    std::string tempPath = dir + "/" + temp;
    bool created = false;
    bool written = WriteNewFile(tempPath, text, &created) && !failBeforeRename;
    if (!written || !ReplaceFile(dir, tempPath, dir + "/" + file)) {
        if (created) remove(tempPath.c_str());
        return 0;
    }
    return 1;
}

std::vector<std::string> RegularFilesIn(const std::string &dir)
{
    std::vector<std::string> names;
    auto safeName = [](const char *name) {
        return strcmp(name, ".") != 0 && strcmp(name, "..") != 0 && strchr(name, '/') == nullptr &&
               strchr(name, '\\') == nullptr && strchr(name, ':') == nullptr;
    };
#if defined(_WIN32)
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "/*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        const DWORD notAFile =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
        do {
            if ((found.dwFileAttributes & notAFile) == 0 && safeName(found.cFileName))
                names.push_back(found.cFileName);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
#else
    if (DIR *d = opendir(dir.c_str())) {
        while (struct dirent *entry = readdir(d)) {
            struct stat info;
            if (safeName(entry->d_name) &&
                fstatat(dirfd(d), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
                names.push_back(entry->d_name);
        }
        closedir(d);
    }
#endif
    return names;
}

}  // namespace zelk
