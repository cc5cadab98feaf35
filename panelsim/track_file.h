// track_file.h - the flown track (track.h) written as a file the user names: FILE.csv its
// points as rows, any other name its picture (track_picture.h).
#ifndef PANELSIM_TRACK_FILE_H
#define PANELSIM_TRACK_FILE_H

#include <string>

// Writes the track as CSV: a header row, then a row per point. False with a message.
bool TrackWriteCsv(const std::string &path, std::string *error);

// By the file's extension: .csv the rows, otherwise the picture; either only as a regular file
// (regular_file.h). Not in the Win32 build. False with a message.
bool TrackWrite(const std::string &path, std::string *error);

#endif
