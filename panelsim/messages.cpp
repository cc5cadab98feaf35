// messages.cpp - the capture of standard error (messages.h): a pipe in place of file
// descriptor 2 and a thread that reads it line by line.
#include "panelsim/messages.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <thread>

#include "panelsim/quiet_thread.h"

namespace {

// The lines kept for the end of the capture: the newest ones, at most this many (a library
// that warns about every row of a broken file must not grow panelsim without bound).
const size_t KeptLines = 10000;
const size_t LongestLine = 4096;  // a longer line is cut into lines of this length

const char LibraryPrefix[] = "ZELK: ";
const size_t KeptLibraryLines = 64;

std::mutex lock;  // over the lines and their counts
std::deque<std::string> lines, libraryLines;
uint64_t lineCount, droppedCount, libraryLineCount;

std::thread reader;
int savedError = -1;  // the standard error the capture replaced
bool passingOn;

void WriteAll(int fd, const std::string &text)
{
    for (size_t done = 0; done < text.size();) {
        ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += (size_t)wrote;
    }
}

void Keep(const std::string &line)
{
    if (passingOn) WriteAll(savedError, line + "\n");
    std::lock_guard<std::mutex> hold(lock);
    lines.push_back(line);
    lineCount++;
    if (lines.size() > KeptLines) {
        lines.pop_front();
        droppedCount++;
    }
    if (line.compare(0, sizeof LibraryPrefix - 1, LibraryPrefix) == 0) {
        libraryLines.push_back(line);
        libraryLineCount++;
        if (libraryLines.size() > KeptLibraryLines) libraryLines.pop_front();
    }
}

std::vector<std::string> Newest(const std::deque<std::string> &from, size_t count)
{
    size_t first = from.size() > count ? from.size() - count : 0;
    return std::vector<std::string>(from.begin() + (long)first, from.end());
}

// Reads the pipe until every writer has closed it.
void ReadLines(int fd)
{
    std::string pending;
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; i++) {
            if (buffer[i] == '\n' || pending.size() == LongestLine) {
                Keep(pending);
                pending.clear();
                if (buffer[i] == '\n') continue;
            }
            pending += buffer[i];
        }
    }
    if (!pending.empty()) Keep(pending);
    close(fd);
}

}  // namespace

bool CaptureMessages(bool passOn)
{
    if (savedError >= 0) return true;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    fflush(stderr);
    savedError = fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (savedError < 0 || dup2(ends[1], 2) < 0) {
        if (savedError >= 0) close(savedError);
        savedError = -1;
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    close(ends[1]);
    passingOn = passOn;
    reader = StartQuietThread(ReadLines, ends[0]);
    return true;
}

void EndMessageCapture(void)
{
    if (savedError < 0) return;
    fflush(stderr);
    dup2(savedError, 2);  // the pipe's last writer closes: the reader reads what is left and ends
    reader.join();
    if (!passingOn) {
        std::lock_guard<std::mutex> hold(lock);
        if (droppedCount > 0) {
            char text[96];
            snprintf(text, sizeof text, "panelsim: %llu earlier lines of messages were not kept\n",
                     (unsigned long long)droppedCount);
            WriteAll(2, text);
        }
        for (const std::string &line : lines) WriteAll(2, line + "\n");
    }
    close(savedError);
    savedError = -1;
}

std::vector<std::string> NewestMessages(size_t count)
{
    std::lock_guard<std::mutex> hold(lock);
    return Newest(lines, count);
}

uint64_t MessageCount(void)
{
    std::lock_guard<std::mutex> hold(lock);
    return lineCount;
}

std::vector<std::string> NewestLibraryMessages(size_t count)
{
    std::lock_guard<std::mutex> hold(lock);
    return Newest(libraryLines, count);
}

uint64_t LibraryMessageCount(void)
{
    std::lock_guard<std::mutex> hold(lock);
    return libraryLineCount;
}
