// track_file.cpp - the flown track as CSV rows, or as its picture, chosen by the file's name
// (track_file.h).
#include "panelsim/track_file.h"

#if !defined(_WIN32)

#include <stdio.h>

#include "panelsim/regular_file.h"
#include "panelsim/track.h"
#include "panelsim/track_picture.h"

bool TrackWriteCsv(const std::string &path, std::string *error)
{
    std::string text = "seconds,lat,lon,to,to_dist,xtk,commanded,bug,heading,coupled,plan_ended\n";
    for (const TrackPoint &p : TrackPoints()) {
        char row[256];
        snprintf(row, sizeof row, "%.1f,%.6f,%.6f,%s,%.3f,%.3f,%.1f,%.1f,%.1f,%d,%d\n", p.seconds, p.lat,
                 p.lon, p.to.c_str(), p.toDist, p.crossTrack, p.commanded, p.bug, p.heading,
                 p.coupled ? 1 : 0, p.planEnded ? 1 : 0);
        text += row;
    }
    return WriteRegularFile(path, text, error);
}

bool TrackWrite(const std::string &path, std::string *error)
{
    size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    for (char &c : extension) c = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".csv" ? TrackWriteCsv(path, error) : TrackWritePicture(path, error);
}

#else  // the Win32 build keeps the track but writes no files of it

bool TrackWriteCsv(const std::string &, std::string *error)
{
    *error = "the track is written by the Linux build of panelsim";
    return false;
}

bool TrackWrite(const std::string &path, std::string *error)
{
    return TrackWriteCsv(path, error);
}

#endif
