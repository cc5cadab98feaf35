// track_picture.h - the flown track as a PNG picture: the track and the plan's legs from above
// (north up, the same scale both ways) and, below, the cross-track error over time;
// docs/flightgear.md shows one. Linux only, like the panel's picture.
#ifndef PANELSIM_TRACK_PICTURE_H
#define PANELSIM_TRACK_PICTURE_H

#include <string>

// Writes the picture of the track so far against the plan, only as a regular file
// (regular_file.h). False with a message.
bool TrackWritePicture(const std::string &path, std::string *error);

#endif
