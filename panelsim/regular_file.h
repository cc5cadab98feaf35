// regular_file.h - writing a file panelsim makes for the user: the panel's picture, the track's
// picture or its rows.
//
// The path is the user's, so only a regular file is written: it is opened without waiting (a
// FIFO without a reader would otherwise hold panelsim until a signal) and checked once open, so
// a FIFO, a device or a directory is refused. Linux only (the Win32 build writes no such files).
#ifndef PANELSIM_REGULAR_FILE_H
#define PANELSIM_REGULAR_FILE_H

#include <string>

// Writes `bytes` as the file `path`, made or replaced. Returns false with a message.
bool WriteRegularFile(const std::string &path, const std::string &bytes, std::string *error);

#endif
