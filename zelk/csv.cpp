// csv.cpp - CSV rows split in place (zelk/csv.h).
#include "zelk/csv.h"

#include <string.h>

#include <algorithm>

#include "zelk/database_file.h"
#include "zelk/text.h"

namespace zelk {

namespace {

// The fields of the row at `i` by the quoting rules, without touching the data; *crossed =
// a quoted field runs over a line end.
size_t CountFields(const std::string &d, size_t i, bool *crossed)
{
    size_t n = d.size(), count = 0;
    *crossed = false;
    for (;;) {
        count++;
        if (i < n && d[i] == '"') {
            for (i++; i < n; i++) {
                if (d[i] == '"') {
                    if (i + 1 < n && d[i + 1] == '"') {
                        i++;
                        continue;
                    }
                    i++;
                    break;
                }
                if (d[i] == '\n' || d[i] == '\r') *crossed = true;
            }
        }
        while (i < n && d[i] != ',' && d[i] != '\n' && d[i] != '\r') i++;
        if (i < n && d[i] == ',') {
            i++;
            continue;
        }
        return count;
    }
}

// Splits one row starting at file.pos into file.fields; returns 0 at the end of the data. A
// line ends at LF, CR LF or a CR alone.
// A quoted field may run over line ends only when its row then has the header's number of
// fields; otherwise (a stray quote) quotes are plain characters in that row and it ends at
// its line end, so that no later row is lost.
int SplitRow(CsvFile &file)
{
    std::string &d = file.data;
    size_t n = d.size();
    file.fields.clear();
    // Skip empty lines.
    while (file.pos < n && (d[file.pos] == '\n' || d[file.pos] == '\r')) file.pos++;
    if (file.pos >= n) return 0;
    size_t i = file.pos;
    bool plainQuotes = false;
    // Only a line with an odd number of quotes leaves a quoted field open at its end.
    const char *line = d.data() + i;
    size_t lineLength = 0;
    while (i + lineLength < n && line[lineLength] != '\n' && line[lineLength] != '\r') lineLength++;
    if (!file.header.empty() && std::count(line, line + lineLength, '"') % 2 == 1) {
        bool crossed;
        size_t count = CountFields(d, i, &crossed);
        plainQuotes = crossed && count != file.header.size();
    }
    for (;;) {
        if (i < n && d[i] == '"' && !plainQuotes) {
            // Quoted field: unquote in place, the view covers the unquoted bytes.
            size_t out = i;
            size_t start = i;
            i++;
            for (;;) {
                if (i >= n) break;
                if (d[i] == '"') {
                    if (i + 1 < n && d[i + 1] == '"') {
                        d[out++] = '"';
                        i += 2;
                        continue;
                    }
                    i++;
                    break;
                }
                d[out++] = d[i++];
            }
            // Anything between the closing quote and the separator is kept as is.
            size_t tailStart = i;
            while (i < n && d[i] != ',' && d[i] != '\n' && d[i] != '\r') i++;
            if (i > tailStart) {
                memmove(&d[out], &d[tailStart], i - tailStart);
                out += i - tailStart;
            }
            file.fields.emplace_back(d.data() + start, out - start);
        } else {
            size_t start = i;
            while (i < n && d[i] != ',' && d[i] != '\n' && d[i] != '\r') i++;
            file.fields.emplace_back(d.data() + start, i - start);
        }
        if (i < n && d[i] == ',') {
            i++;
            continue;
        }
        break;
    }
    // The line end: CR LF, LF, or CR alone.
    if (i < n && d[i] == '\r') i++;
    if (i < n && d[i] == '\n') i++;
    file.pos = i;
    return 1;
}

}  // namespace

int CsvOpen(CsvFile &file, const std::string &path, int *missing, std::string *problem)
{
    file.header.clear();
    file.fields.clear();
    file.pos = 0;
    std::string opened, why;
    int result = ReadDatabaseFile(path, &file.data, &opened, &why);
    if (missing) *missing = result == OpenMissing;
    if (problem) *problem = why;
    if (result != OpenDone) return 0;
    if (file.data.compare(0, 3, "\xEF\xBB\xBF") == 0) file.pos = 3;
    if (!SplitRow(file)) return 0;
    for (std::string_view name : file.fields) file.header.emplace_back(Trim(name));
    return 1;
}

int CsvColumn(const CsvFile &file, const char *name)
{
    for (size_t i = 0; i < file.header.size(); i++) {
        if (file.header[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int CsvNextRow(CsvFile &file)
{
    return SplitRow(file);
}

std::string_view CsvField(const CsvFile &file, int column)
{
    if (column < 0 || static_cast<size_t>(column) >= file.fields.size()) return std::string_view();
    return file.fields[static_cast<size_t>(column)];
}

}  // namespace zelk
