// regular_file.cpp - a user's file written whole, only where it is a regular file
// (regular_file.h).
#include "panelsim/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteRegularFile(const std::string &path, const std::string &bytes, std::string *error)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat info;
    if (fd < 0 && errno != ENXIO) {  // ENXIO: a FIFO without a reader, a device without its driver
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) close(fd);
        *error = "cannot write " + path + ": not a regular file";
        return false;
    }
    int failure = ftruncate(fd, 0) == 0 ? 0 : errno;
    for (size_t done = 0; failure == 0 && done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += (size_t)n;
        else if (n == 0)
            failure = EIO;
        else if (errno != EINTR)
            failure = errno;
    }
    if (close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0) return true;
    *error = "cannot write " + path + ": " + strerror(failure);
    return false;
}
