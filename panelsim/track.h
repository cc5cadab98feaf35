// track.h - the flown track: one point per panel second (position, where the plan stands, the
// heading the unit commands and the one flown).
//
// TrackRecord runs after each second's guidance update (panel.h, PanelTick). The track keeps at
// most TRACK_POINTS_KEPT points: when full, every other point goes and points are kept half as
// often from then on, so a flight of any length keeps its whole shape in bounded memory.
// track_file.h writes it out, as CSV rows or as a picture (track_picture.h).
#ifndef PANELSIM_TRACK_H
#define PANELSIM_TRACK_H

#include <string>
#include <vector>

struct TrackPoint {
    double seconds;     // FlightGear's clock, or the model's seconds since the start
    double lat, lon;    // degrees
    std::string to;     // identifier of the active waypoint when recorded (UTF-8), "" = none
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

#endif
