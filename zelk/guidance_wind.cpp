// guidance_wind.cpp - the ground vector and the wind figures of the guidance update.
//
// Ground speed and track come from two successive sampled positions; the air vector is the
// ground vector less the wind vector (the wind blows from WindDir), which gives TrueAirspeed;
// HeadWind is the wind's component along the track (+ = from ahead), DriftAngle the track less
// the true heading (the sampled magnetic heading less the variation). The wind correction and
// the still-air distance used by the other guidance files are here too; they work in true
// degrees.
#include <math.h>

#include "detmath/detmath.h"
#include "zelk/geo.h"
#include "zelk/guidance.h"

namespace zelk {
namespace {

// Faster than this between two samples is a repositioning, not flight.
const double MaxGroundSpeed = 2000.0;
// Below this the track is not measurable; the heading stands in for it.
const double StandingSpeed = 1.0;

int havePrevious;                 // a previous sample is kept
double previousLat, previousLon;  // that sample, radians
int haveVector;                   // GroundSpeed and the track are measured
double track;                     // degrees true

double Finite(double value)
{
    return isfinite(value) ? value : 0.0;
}

}  // namespace

void ResetGroundVector()
{
    havePrevious = 0;
    haveVector = 0;
    track = 0;
}

int UpdateGroundVector(NavData *nav, double elapsedSeconds)
{
    double lat = nav->AcftLat, lon = nav->AcftLon;
    if (isfinite(lat) && isfinite(lon) && elapsedSeconds > 0) {
        if (havePrevious) {
            double groundSpeed = DistanceNm(previousLat, previousLon, lat, lon) / elapsedSeconds * 3600.0;
            if (groundSpeed <= MaxGroundSpeed) {
                nav->GroundSpeed = groundSpeed;
                track = groundSpeed >= StandingSpeed ? CourseDeg(previousLat, previousLon, lat, lon)
                                                     : TrueHeading(nav);
                haveVector = 1;
            }
        }
        previousLat = lat;
        previousLon = lon;
        havePrevious = 1;
    }
    if (!haveVector) return 0;

    double windSpeed = Finite(nav->WindSpeed), windFrom = Finite(nav->WindDir) * RadPerDeg;
    double trackRad = track * RadPerDeg;
    // North and east components; the air moves toward WindDir + 180.
    double airNorth = nav->GroundSpeed * detmath::Cos(trackRad) + windSpeed * detmath::Cos(windFrom);
    double airEast = nav->GroundSpeed * detmath::Sin(trackRad) + windSpeed * detmath::Sin(windFrom);
    nav->TrueAirspeed = sqrt(airNorth * airNorth + airEast * airEast);
    nav->HeadWind = windSpeed * detmath::Cos(windFrom - trackRad);
    nav->DriftAngle = HeadingDifference(TrueHeading(nav), track);
    return 1;
}

double GroundTrack()
{
    return track;
}

double WindCorrectedHeading(const NavData *nav, double trackDeg)
{
    double airspeed = nav->TrueAirspeed;
    if (!(airspeed > StandingSpeed)) return WrapDeg360(trackDeg);
    // The crab angle whose cross component of the airspeed cancels the wind's.
    double crossWind = Finite(nav->WindSpeed) * detmath::Sin((Finite(nav->WindDir) - trackDeg) * RadPerDeg);
    double ratio = crossWind / airspeed;
    if (ratio > 1) ratio = 1;
    if (ratio < -1) ratio = -1;
    return WrapDeg360(trackDeg + detmath::Asin(ratio) * DegPerRad);
}

double StillAirDistance(const NavData *nav, double groundNm)
{
    double airspeed = nav->TrueAirspeed, closing = nav->TrueAirspeed - nav->HeadWind;
    if (!(airspeed > StandingSpeed) || !(closing > StandingSpeed)) return groundNm;
    double distance = groundNm * airspeed / closing;
    return isfinite(distance) ? distance : groundNm;
}

}  // namespace zelk
