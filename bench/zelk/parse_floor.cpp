// parse_floor.cpp - ParseFloorFile of parse_floor.h.
#include "parse_floor.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace {

bool Separator(char c, bool csv)
{
    return csv ? c == ',' : (c == ' ' || c == '\t');
}

// The stored fields are views into the caller's buffer, so they hold only until ParseFloorFile
// moves or refills it. The vector is emptied but keeps its capacity from line to line.
void SplitLine(const char *p, const char *end, bool csv, std::vector<std::string_view> &fields,
               FloorCounts *counts)
{
    fields.clear();
    while (p < end) {
        if (!csv)
            while (p < end && Separator(*p, csv)) p++;
        // At commas "a,,b" gives three fields, the middle one empty. At blanks a run counts as one
        // separator, and the empty piece after trailing blanks is not stored.
        const char *start = p;
        while (p < end && !Separator(*p, csv)) p++;
        if (p > start || csv) fields.emplace_back(start, static_cast<size_t>(p - start));
        if (csv && p < end) p++;  // the comma
    }
    for (std::string_view f : fields) {
        char c = f.empty() ? '\0' : f[0];
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            double value;
            // std::from_chars does not accept a leading plus, so it is stepped over. A lone "-"
            // fails and is not counted.
            const char *first = f.data() + (c == '+' ? 1 : 0);
            if (std::from_chars(first, f.data() + f.size(), value).ec == std::errc()) counts->numbers++;
        }
    }
    counts->fields += static_cast<long>(fields.size());
    counts->lines++;
}

}  // namespace

bool ParseFloorFile(const std::string &path, bool csv, FloorCounts *counts)
{
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    std::vector<char> buffer(size_t(1) << 20);
    std::vector<std::string_view> fields;
    size_t kept = 0;  // the start of a line carried over from the last read
    for (;;) {
        ssize_t got = read(fd, buffer.data() + kept, buffer.size() - kept);
        if (got < 0) {
            close(fd);
            return false;
        }
        counts->bytes += got;
        const char *p = buffer.data(), *end = buffer.data() + kept + got;
        for (const char *line;
             (line = static_cast<const char *>(memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr;
             p = line + 1)
            SplitLine(p, line, csv, fields, counts);
        // The unfinished last line moves to the front of the buffer and the next read appends to
        // it.
        kept = static_cast<size_t>(end - p);
        if (got == 0) {
            // At the end of the file, a last line without a newline still counts.
            if (kept > 0) SplitLine(p, end, csv, fields, counts);
            break;
        }
        memmove(buffer.data(), p, kept);
        // This also keeps the next read from asking for zero bytes, whose result of 0 would look
        // like the end of the file.
        if (kept == buffer.size()) kept = 0;  // a line longer than the buffer: dropped
    }
    close(fd);
    return true;
}
