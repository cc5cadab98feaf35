// xplane_dat.h - the layout X-Plane's .dat files share (earth_fix, earth_nav, earth_awy, apt).
//
// A file is a first line "I" or "A" (or an empty one), a version line ("1101 Version - data
// cycle 2401, build ..."), data rows, and a line "99" that ends the data (what follows it is
// ignored). Fields are separated by runs of blanks or tabs; lines end in LF, CR LF or a CR
// alone (the file's first line end tells which); empty and blank lines are skipped anywhere.
// DatFile reads a file line by line through a buffer (never the whole file; database_file.h
// opens it: plain or gzip, size-capped) or takes a text whole, and hands out its data rows one
// at a time, split into fields (views valid until the next row). The row formats are in
// xplane_rows.h.
#ifndef ZELK_XPLANE_DAT_H
#define ZELK_XPLANE_DAT_H

#include <stddef.h>

#include <string>
#include <string_view>
#include <vector>

#include "zelk/database_file.h"

namespace zelk {

struct DatFile {
    InputFile input;                       // the file being read; closed for a text taken whole
    std::string buffer;                    // the lines read and not yet handed out
    size_t pos = 0, end = 0;               // the unread part of the buffer
    bool atEnd = false;                    // nothing more to read into the buffer
    bool failed = false;                   // reading failed or passed the limit (input.problem)
    char lineEnd = 0;                      // '\n' (LF, CR LF) or '\r' (CR alone); 0 = not known yet
    bool marker = false;                   // the first line was "I" or "A"
    int version = 0;                       // the number the version line starts with; 0 = no such line
    char cycle[5] = "";                    // "2401" from "data cycle 2401"; "" = not given
    bool ended = false;                    // the "99" line was reached
    bool pending = false;                  // `row` is a line read with the header, not handed out
    std::string_view row;                  // the current row, without its line end
    std::vector<std::string_view> fields;  // its fields
};

// Takes `text` as the file and reads its header lines. A first line that is not "I" or "A"
// and a second that is no version line are left as data rows (marker false, version 0).
void DatStart(DatFile &file, std::string text);

// Opens `path` (or `path`.gz) and reads its header lines as DatStart does. OpenDone,
// OpenMissing, or OpenFailed with file.input.problem.
int DatOpen(DatFile &file, const std::string &path);

// The next data row split into file.fields (at least one). Returns 0 at the "99" line
// (file.ended = true), at the end of the file, or when reading fails (file.failed).
int DatNextRow(DatFile &file);

// The next line that holds more than blanks, trimmed, not split (for readers that look at
// a row's first word before splitting it: SplitDatRow). 0 as DatNextRow.
int DatNextLine(DatFile &file);

// Splits file.row into file.fields.
void SplitDatRow(DatFile &file);

// The rows of an opened file, estimated before they are read so that the tables they fill
// can be made their size at once: the content's size (a gzipped file's as its trailer says)
// times the lines per byte of what opening it brought into the buffer (its first MiB), and a
// sixteenth more; the lines themselves when the whole file is in the buffer. -1 when the size
// is not known. Only a hint: a file may hold fewer rows or more.
long EstimateRows(const DatFile &file);

// The rest of the current row from its field `first` on, trimmed: a name that may hold blanks.
// "" when the row has fewer fields.
std::string_view DatRest(const DatFile &file, size_t first);

}  // namespace zelk

#endif
