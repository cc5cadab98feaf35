// track.cpp - recording the flown track: a point a second, thinned as it grows (track.h).
#include "panelsim/track.h"

#include "panelsim/aircraft.h"
#include "panelsim/cp1252.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/nav_library.h"

namespace {

std::vector<TrackPoint> points;
long recorded;       // seconds recorded since the start, kept or not
long keepEvery = 1;  // a point is kept every keepEvery seconds

// The active waypoint's identifier, "" when it is none of the plan's: the plan can change
// later (a DIRECT TO, an insertion), so the point keeps the name, not a place in the plan.
std::string ActiveIdent(const NavData *nav)
{
    if (nav == nullptr || nav->ToWpt.get() == nullptr) return "";
    int count = LibraryPlanCount();
    for (int i = 0; i < count; i++) {
        const WptRecord *wpt = LibraryPlanWpt(i);
        if (wpt == nav->ToWpt.get()) return Cp1252FieldToUtf8(wpt->Ident, sizeof wpt->Ident);
    }
    return "";
}

}  // namespace

void TrackRecord(void)
{
    long second = recorded++;
    if (second % keepEvery != 0) return;
    if (points.size() >= TRACK_POINTS_KEPT) {
        size_t kept = 0;
        for (size_t i = 0; i < points.size(); i += 2) points[kept++] = points[i];
        points.resize(kept);
        keepEvery *= 2;
        if (second % keepEvery != 0) return;
    }
    const NavData *nav = LibraryNavData();
    TrackPoint point;
    point.seconds = FlownIsFlightGear() ? FlownClock() : (double)second;
    point.lat = Acft.lat;
    point.lon = Acft.lon;
    point.to = ActiveIdent(nav);
    point.toDist = nav != nullptr ? nav->ToDist : 0;
    point.crossTrack = nav != nullptr ? nav->CrossTrack : 0;
    point.commanded = nav != nullptr ? nav->ApLateralValue : 0;
    point.bug = Acft.apHeading;
    point.heading = AircraftMagneticHeading();
    point.coupled = nav != nullptr && nav->ApCoupled != 0;
    point.planEnded = LibraryPlanEnded();
    points.push_back(point);
}

void TrackReset(void)
{
    points.clear();
    recorded = 0;
    keepEvery = 1;
}

const std::vector<TrackPoint> &TrackPoints(void)
{
    return points;
}
