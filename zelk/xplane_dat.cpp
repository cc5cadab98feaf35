// xplane_dat.cpp - the lines and fields of X-Plane's .dat files (xplane_dat.h).
#include "zelk/xplane_dat.h"

#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "zelk/text.h"

namespace zelk {

namespace {

const size_t ChunkSize = size_t(1) << 20;  // read at a time; also the longest line kept whole

bool IsFieldSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// The bytes `c` among the `size` at `p`.
long CountOf(const char *p, size_t size, char c)
{
    long count = 0;
    for (const char *end = p + size;
         (p = static_cast<const char *>(memchr(p, c, static_cast<size_t>(end - p)))) != nullptr; p++)
        count++;
    return count;
}

// Moves the unread part to the front of the buffer and reads more after it.
void Fill(DatFile &file)
{
    std::string &b = file.buffer;
    if (file.pos > 0) {
        memmove(&b[0], b.data() + file.pos, file.end - file.pos);
        file.end -= file.pos;
        file.pos = 0;
    }
    if (b.size() < ChunkSize) b.resize(ChunkSize);
    if (file.end == b.size()) {
        // A line longer than the buffer: this much of it is dropped, the rest comes as a line of
        // its own (a bad row), and the reader goes on.
        file.pos = file.end = 0;
    }
    long got = ReadInput(file.input, &b[file.end], b.size() - file.end);
    if (got < 0) file.failed = true;
    if (got <= 0)
        file.atEnd = true;
    else
        file.end += static_cast<size_t>(got);
}

// The next line without its line end; false at the end.
bool NextLine(DatFile &file, std::string_view *line)
{
    for (;;) {
        const char *start = file.buffer.data() + file.pos;
        size_t left = file.end - file.pos;
        if (file.lineEnd == 0) {
            if (memchr(start, '\n', left) != nullptr)
                file.lineEnd = '\n';
            else if (memchr(start, '\r', left) != nullptr)
                file.lineEnd = '\r';
            else if (file.atEnd)
                file.lineEnd = '\n';
        }
        const char *hit =
            file.lineEnd != 0 ? static_cast<const char *>(memchr(start, file.lineEnd, left)) : nullptr;
        if (hit != nullptr || (file.atEnd && left > 0)) {
            size_t length = hit != nullptr ? static_cast<size_t>(hit - start) : left;
            file.pos += hit != nullptr ? length + 1 : length;
            if (length > 0 && start[length - 1] == '\r') length--;
            *line = std::string_view(start, length);
            return true;
        }
        if (file.atEnd || file.failed) return false;
        Fill(file);
    }
}

// The next line that holds more than blanks, trimmed; false at the end.
bool NextFilledLine(DatFile &file, std::string_view *line)
{
    while (NextLine(file, line)) {
        *line = Trim(*line);
        if (!line->empty()) return true;
    }
    return false;
}

// "1101 Version ..." gives 1101 and the data cycle; anything else 0.
int ReadVersionLine(std::string_view line, char cycle[5])
{
    // At most six digits, so the number fits an int. With seven, the next character is a digit and
    // not a separator, and the line is no version line.
    size_t digits = 0;
    while (digits < line.size() && digits < 6 && line[digits] >= '0' && line[digits] <= '9') digits++;
    if (digits == 0 || digits == line.size() || !IsFieldSeparator(line[digits])) return 0;
    std::string_view rest = Trim(line.substr(digits));
    if (rest.substr(0, 7) != "Version" && rest.substr(0, 7) != "version") return 0;
    int version = 0;
    for (size_t i = 0; i < digits; i++) version = version * 10 + (line[i] - '0');
    size_t at = line.find("data cycle ");
    if (at != std::string_view::npos) {
        // "data cycle " is 11 characters long, so the number starts at at + 11. Anything but four
        // digits there leaves `cycle` as it was.
        std::string_view number = line.substr(at + 11, 4);
        bool fourDigits = number.size() == 4;
        for (char c : number) fourDigits = fourDigits && c >= '0' && c <= '9';
        if (fourDigits) memcpy(cycle, number.data(), 4), cycle[4] = '\0';
    }
    return version > 0 ? version : 0;
}

void Reset(DatFile &file)
{
    file.pos = file.end = 0;
    file.atEnd = file.failed = false;
    file.lineEnd = 0;
    file.marker = false;
    file.version = 0;
    file.cycle[0] = '\0';
    file.ended = file.pending = false;
    file.row = std::string_view();
    file.fields.clear();
}

void ReadHeader(DatFile &file)
{
    std::string_view line;
    if (!NextFilledLine(file, &line)) return;
    if (line == "I" || line == "A") {
        file.marker = true;
        if (!NextFilledLine(file, &line)) return;
    }
    file.version = ReadVersionLine(line, file.cycle);
    if (file.version == 0) {  // not a header line: read it as data
        file.row = line;
        file.pending = true;
    }
}

}  // namespace

void DatStart(DatFile &file, std::string text)
{
    CloseInput(file.input);
    Reset(file);
    file.buffer = std::move(text);
    file.end = file.buffer.size();
    file.atEnd = true;
    ReadHeader(file);
}

int DatOpen(DatFile &file, const std::string &path)
{
    Reset(file);
    int result = OpenInput(file.input, path, LineFileLimit);
    if (result != OpenDone) return result;
    file.buffer.assign(ChunkSize, '\0');
    ReadHeader(file);
    if (file.failed) return OpenFailed;
    return OpenDone;
}

int DatNextLine(DatFile &file)
{
    file.fields.clear();
    if (file.ended) return 0;
    std::string_view line;
    if (file.pending) {
        file.pending = false;
        line = file.row;
    } else if (!NextFilledLine(file, &line)) {
        return 0;
    }
    if (line == "99") {
        file.ended = true;
        return 0;
    }
    file.row = line;
    return 1;
}

void SplitDatRow(DatFile &file)
{
    file.fields.clear();
    const char *p = file.row.data(), *end = p + file.row.size();
    while (p < end) {
        while (p < end && IsFieldSeparator(*p)) p++;
        const char *start = p;
        while (p < end && !IsFieldSeparator(*p)) p++;
        if (p > start) file.fields.emplace_back(start, static_cast<size_t>(p - start));
    }
}

int DatNextRow(DatFile &file)
{
    if (!DatNextLine(file)) return 0;
    SplitDatRow(file);
    return 1;
}

long EstimateRows(const DatFile &file)
{
    uint64_t content = file.input.gz != nullptr ? file.input.unpacked : file.input.size;
    // A trailer that claims more than text packs into is not taken at its word.
    if (file.input.gz != nullptr && content > 64 * file.input.size) content = 0;
    if (content == 0 || file.end == 0) return -1;
    long lines = CountOf(file.buffer.data(), file.end, '\n');
    if (lines == 0) lines = CountOf(file.buffer.data(), file.end, '\r');  // lines ending in CR alone
    if (file.input.got >= content) return lines + 1;                      // the whole file is in the buffer
    double perByte = static_cast<double>(lines) / static_cast<double>(file.end);
    return static_cast<long>(perByte * static_cast<double>(content) * 17 / 16) + 16;
}

std::string_view DatRest(const DatFile &file, size_t first)
{
    if (first >= file.fields.size()) return std::string_view();
    const char *start = file.fields[first].data();
    // The field is a view into the row, so the pointer difference is its offset. Cutting the row
    // there keeps the blanks inside a name as written, which joining the fields again would lose.
    size_t offset = static_cast<size_t>(start - file.row.data());
    return Trim(file.row.substr(offset));
}

}  // namespace zelk
