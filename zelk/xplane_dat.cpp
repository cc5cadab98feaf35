// xplane_dat.cpp - the lines and fields of X-Plane's earth_*.dat files (xplane_dat.h).
#include "zelk/xplane_dat.h"

#include <string.h>

#include "zelk/csv.h"

namespace zelk {

namespace {

bool IsFieldSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// The next line at file.pos without its line end (LF, CR LF or CR); false at the end.
bool NextLine(DatFile &file, std::string_view *line)
{
    const std::string &t = file.text;
    // A line end that closes the text does not give one more empty line after it.
    if (file.pos >= t.size()) return false;
    size_t start = file.pos, end = start;
    while (end < t.size() && t[end] != '\n' && t[end] != '\r') end++;
    *line = std::string_view(t.data() + start, end - start);
    // CR LF is taken as one line end, a CR alone as another.
    if (end < t.size() && t[end] == '\r') {
        end++;
        if (end < t.size() && t[end] == '\n') end++;
    } else if (end < t.size()) {
        end++;  // the LF
    }
    file.pos = end;
    return true;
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

}  // namespace

void DatStart(DatFile &file, std::string text)
{
    // row and fields are views into this string, so replacing it makes them dangle; both are reset
    // below. A copied DatFile would have views into the text of the first one.
    file.text = std::move(text);
    file.pos = 0;
    file.marker = false;
    file.version = 0;
    file.cycle[0] = '\0';
    file.ended = false;
    file.row = std::string_view();
    file.fields.clear();
    std::string_view line;
    size_t before = file.pos;
    if (!NextFilledLine(file, &line)) return;
    if (line == "I" || line == "A") {
        file.marker = true;
        // Moves the return point past the marker, so a missing version line rewinds to the line
        // after "I" or "A" and not to the marker itself.
        before = file.pos;
        if (!NextFilledLine(file, &line)) return;
    }
    file.version = ReadVersionLine(line, file.cycle);
    if (file.version == 0) file.pos = before;  // not a header line: read it as data
}

int DatNextRow(DatFile &file)
{
    // Cleared before the tests, so no fields of the last row remain once 0 is returned; `row`
    // itself keeps its old value.
    file.fields.clear();
    if (file.ended) return 0;
    std::string_view line;
    while (NextFilledLine(file, &line)) {
        // The whole trimmed line must be "99"; a data row that merely starts with 99 is still
        // read. `ended` then makes later calls return 0 at once.
        if (line == "99") {
            file.ended = true;
            return 0;
        }
        file.row = line;
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && IsFieldSeparator(line[i])) i++;
            size_t start = i;
            while (i < line.size() && !IsFieldSeparator(line[i])) i++;
            if (i > start) file.fields.push_back(line.substr(start, i - start));
        }
        return 1;
    }
    return 0;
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
