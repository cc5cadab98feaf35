// track.cpp - recording the flown track and writing it as CSV.
#include "panelsim/track.h"

#include <stdio.h>
#include <string.h>

#include "panelsim/aircraft.h"
#include "panelsim/cp1252.h"
#include "panelsim/flown_aircraft.h"
#include "panelsim/panel.h"
#if !defined(_WIN32)
#include "panelsim/picture.h"
#endif

namespace {

std::vector<TrackPoint> points;
long recorded;       // seconds recorded since the start, kept or not
long keepEvery = 1;  // a point is kept every keepEvery seconds

int ActiveIndex(const NavData *nav)
{
    if (nav == nullptr || nav->ToWpt.get() == nullptr) return -1;
    int count = PanelPlanCount();
    for (int i = 0; i < count; i++)
        if (PanelPlanWpt(i) == nav->ToWpt.get()) return i;
    return -1;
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
    const NavData *nav = PanelNavData();
    TrackPoint point;
    point.seconds = FlownIsFlightGear() ? FlownClock() : (double)second;
    point.lat = Acft.lat;
    point.lon = Acft.lon;
    point.toWpt = ActiveIndex(nav);
    point.toDist = nav != nullptr ? nav->ToDist : 0;
    point.crossTrack = nav != nullptr ? nav->CrossTrack : 0;
    point.commanded = nav != nullptr ? nav->ApLateralValue : 0;
    point.bug = Acft.apHeading;
    point.heading = AircraftMagneticHeading();
    point.coupled = nav != nullptr && nav->ApCoupled != 0;
    point.planEnded = PanelPlanEnded();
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

#if !defined(_WIN32)

bool TrackWriteCsv(const std::string &path, std::string *error)
{
    std::string text = "seconds,lat,lon,to,to_dist,xtk,commanded,bug,heading,coupled,plan_ended\n";
    for (const TrackPoint &p : points) {
        const WptRecord *to = p.toWpt >= 0 ? PanelPlanWpt(p.toWpt) : nullptr;
        std::string ident =
            to != nullptr ? Cp1252ToUtf8(to->Ident, strnlen(to->Ident, sizeof to->Ident)) : "";
        char row[256];
        snprintf(row, sizeof row, "%.1f,%.6f,%.6f,%s,%.3f,%.3f,%.1f,%.1f,%.1f,%d,%d\n", p.seconds, p.lat,
                 p.lon, ident.c_str(), p.toDist, p.crossTrack, p.commanded, p.bug, p.heading,
                 p.coupled ? 1 : 0, p.planEnded ? 1 : 0);
        text += row;
    }
    return WritePictureFile(path, text, error);
}

bool TrackWrite(const std::string &path, std::string *error)
{
    size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    for (char &c : extension) c = (char)(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return extension == ".csv" ? TrackWriteCsv(path, error) : TrackWritePicture(path, error);
}

#else  // the Win32 build keeps the track but writes no files of it

bool TrackWrite(const std::string &, std::string *error)
{
    *error = "the track is written by the Linux build of panelsim";
    return false;
}

#endif
