// track.h - the flown track: one point per panel second (position, where the plan stands, the
// heading the unit commands and the one flown), written as a PNG picture against the plan or
// as CSV rows.
//
// TrackRecord runs after each second's guidance update. The track keeps at most
// TRACK_POINTS_KEPT points: when full, every other point goes and points are kept half as
// often from then on, so a flight of any length keeps its whole shape in bounded memory.
// TrackWritePicture draws the track and the plan's legs from above (north up, the same scale
// both ways) and, below, the cross-track error over time; docs/flightgear.md shows one.
#ifndef PANELSIM_TRACK_H
#define PANELSIM_TRACK_H

#include <string>
#include <vector>

struct TrackPoint {
    double seconds;     // FlightGear's clock, or the model's seconds since the start
    double lat, lon;    // degrees
    int toWpt;          // plan index of the active waypoint, -1 = none
    double toDist;      // NM
    double crossTrack;  // NM, - = left of the leg
    double commanded;   // the heading the unit commands (NavData.ApLateralValue), magnetic
    double bug;         // the heading bug the autopilot has, magnetic
    double heading;     // the heading flown, magnetic
    bool coupled;       // the unit drives the autopilot
    bool planEnded;     // the last waypoint has been passed
};

enum { TRACK_POINTS_KEPT = 20000 };

// Records the present second (called by the panel after the library's update).
void TrackRecord(void);

// Forgets the track.
void TrackReset(void);

const std::vector<TrackPoint> &TrackPoints(void);

// Writes the track as CSV: a header row, then a row per point. False with a message.
bool TrackWriteCsv(const std::string &path, std::string *error);

// Writes the picture as PNG. False with a message.
bool TrackWritePicture(const std::string &path, std::string *error);

// By the file's extension: .csv the rows, otherwise the picture; either only as a regular file
// (as the panel's picture, picture.h). Not in the Win32 build. False with a message.
bool TrackWrite(const std::string &path, std::string *error);

#endif
