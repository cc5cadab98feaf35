// route_files.h - the disk side of routes: reading a file safely, saving one atomically, and
// listing the regular files of a directory.
//
// Every route file, the library's own and those of other planning tools alike, goes through
// these: a file is opened without following a link and without waiting for a FIFO's writer and
// only then checked to be a regular file, so nothing in the routes directory can hold the gauge
// or lead it elsewhere; a save writes an exclusively created temporary file, flushes it and
// renames it over the old file, so a crash leaves the old or the new file, never half of one.
// Internal to zelk/.
#ifndef ZELK_ROUTE_FILES_H
#define ZELK_ROUTE_FILES_H

#include <stddef.h>

#include <string>
#include <vector>

namespace zelk {

// The routes directory the host configured (ZELK_HostConfigure), "" until it did.
void SetRoutesDir(const std::string &dir);
const std::string &ConfiguredRoutesDir();

// The routes directory: the one configured, or "ROUTES" under the current directory.
std::string RoutesDir();

// What ReadRegularFile found.
enum ReadResult { ReadDone, ReadMissing, ReadNotAFile };

// Reads at most maxBytes + 1 bytes of `path` into `text` (so a caller sees that a file is too
// large). ReadMissing when nothing is there; ReadNotAFile when what is there is not a regular
// file (a link, a directory, a FIFO, a device) or cannot be read.
ReadResult ReadRegularFile(const std::string &path, size_t maxBytes, std::string *text);

// Makes `dir` when it is not there; 1 when it is there afterwards.
int MakeDirectory(const std::string &dir);

// 1 when `dir` is a directory of its own, not a link to one.
int IsPlainDirectory(const std::string &dir);

// Saves `text` as dir/file atomically: dir/temp is removed if anything has that name (a link
// itself, never what it points to), created anew and exclusively, written, flushed to the
// disk and renamed over dir/file. With `failBeforeRename` (tests) it stops just before the
// rename. Returns 1 when the file was replaced; otherwise no temporary file is left behind.
int SaveAtomically(const std::string &dir, const std::string &file, const std::string &temp,
                   const std::string &text, bool failBeforeRename);

// The names of the regular files directly in `dir`, in no order: no links, directories,
// FIFOs or devices, and no name that could lead outside the directory.
std::vector<std::string> RegularFilesIn(const std::string &dir);

}  // namespace zelk

#endif
