// guidance_fixture.h - a clean NavData, small flight plans and a simple flying aircraft for
// the guidance tests.
//
// Hand calculations in the tests use the sphere of the library: one degree of a great circle
// is 3440.065 x pi / 180 = 60.04046 NM, and near the equator a small offset of n degrees north
// and e degrees east lies at sqrt(n^2 + e^2) x 60.04046 NM on the course atan2(e, n). Headings
// in NavData are magnetic, as the simulator serves and takes them: magnetic = true + MagVar
// (+ West).
#ifndef TESTS_ZELK_GUIDANCE_FIXTURE_H
#define TESTS_ZELK_GUIDANCE_FIXTURE_H

#include <gtest/gtest.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <initializer_list>

#include "tests/zelk/fixture.h"
#include "zelk/geo.h"
#include "zelk/guidance.h"
#include "zelk/plan.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

const double NmPerDeg = 60.04046073261873;

inline WptRecord Wpt(const char *ident, double northDeg, double eastDeg, int altConstraint = 0)
{
    WptRecord record{};
    snprintf(record.Ident, sizeof record.Ident, "%s", ident);
    snprintf(record.Name, sizeof record.Name, "%s", ident);
    record.Type = 3;
    record.Lat = Lat(northDeg);
    record.Lon = Lon(eastDeg);
    record.AltConstraint = altConstraint;
    return record;
}

// A powered, sampling unit with an empty plan, a zeroed NavData and no guidance memory.
class GuidanceTest : public ::testing::Test {
  protected:
    NavData *nav = nullptr;

    void SetUp() override
    {
        ZELK_FplClear();
        nav = ZELK_GetNAVData();
        memset(static_cast<void *>(nav), 0, sizeof *nav);
        nav->PowerOn = 1;
        nav->SamplingOn = 1;
        zelk::ResetGuidance();
    }
    void TearDown() override
    {
        ZELK_FplClear();
        zelk::ResetGuidance();
    }

    void MakePlan(std::initializer_list<WptRecord> records)
    {
        ZELK_FplClear();
        for (const WptRecord &record : records) ZELK_FplNewWpt(record, ZELK_FplGetNWpts());
    }
    // As the FPL page's ACT-> does it.
    void Activate(int index)
    {
        nav->ToWpt = ZELK_FplGetWpt(index);
        nav->VnavWpt = nav->ToWpt;
        nav->GuidanceMode = 1;
    }
    void Update() { ZELK_HostUpdate(1.0); }

    // Two samples one second apart ending at (northDeg, eastDeg), moving on the true track
    // `trackDeg` at `groundSpeed` knots; the heading is the track (magnetic, in nav->MagVar)
    // unless set after.
    void Establish(double northDeg, double eastDeg, double trackDeg, double groundSpeed)
    {
        lastTrack = trackDeg;
        lastGroundSpeed = groundSpeed;
        double lat, lon;
        zelk::PointAt(Lat(northDeg), Lon(eastDeg), trackDeg + 180.0, groundSpeed / 3600.0, &lat, &lon);
        nav->Heading = zelk::WrapDeg360(trackDeg + nav->MagVar);
        nav->AcftLat = lat;
        nav->AcftLon = lon;
        Update();
        PlaceAircraft(northDeg, eastDeg);
        Update();
    }
    // One more second on the track and at the speed of the last Establish.
    void Continue()
    {
        double lat, lon;
        zelk::PointAt(nav->AcftLat, nav->AcftLon, lastTrack, lastGroundSpeed / 3600.0, &lat, &lon);
        nav->AcftLat = lat;
        nav->AcftLon = lon;
        Update();
    }

  private:
    double lastTrack = 0, lastGroundSpeed = 0;
};

// An aircraft flying the library's autopilot targets as the simulator would: the heading bug
// is the truncated ApLateralValue, magnetic, whose true heading it reaches at 3 degrees a
// second the shorter way; the altitude ApVerticalValue1, at the size of ApVerticalValue2. Each
// Fly() second moves it along its ground vector, samples it into NavData (the heading
// magnetic) and runs the update.
struct FlyingAircraft {
    double lat = 0, lon = 0;  // radians, record conventions
    double heading = 0;       // degrees true
    double magVar = 0;        // variation, degrees, + West as in NavData
    double airspeed = 180;    // knots
    double windFrom = 0, windSpeed = 0;
    double altitude = 0;
    int followVertical = 0;

    void Sample(NavData *nav) const
    {
        nav->AcftLat = lat;
        nav->AcftLon = lon;
        nav->Heading = zelk::WrapDeg360(heading + magVar);
        nav->MagVar = magVar;
        nav->Altitude = altitude;
        nav->WindDir = windFrom;
        nav->WindSpeed = windSpeed;
    }
    void Step(const NavData *nav)
    {
        double target = zelk::WrapDeg360((int)nav->ApLateralValue - magVar);
        double turn = zelk::HeadingDifference(heading, target);
        heading = fabs(turn) <= 3 ? target : zelk::WrapDeg360(heading + (turn > 0 ? 3 : -3));
        if (followVertical && nav->ApVerticalValue1 > 0) {
            double rate = fabs(nav->ApVerticalValue2) / 60, gap = nav->ApVerticalValue1 - altitude;
            altitude = fabs(gap) <= rate ? nav->ApVerticalValue1 : altitude + (gap > 0 ? rate : -rate);
        }
        double h = heading * zelk::RadPerDeg, w = windFrom * zelk::RadPerDeg;
        double north = airspeed * cos(h) - windSpeed * cos(w), east = airspeed * sin(h) - windSpeed * sin(w);
        double speed = sqrt(north * north + east * east);
        double track = atan2(east, north) * zelk::DegPerRad;
        zelk::PointAt(lat, lon, track, speed / 3600.0, &lat, &lon);
    }
    void Fly(NavData *nav)
    {
        Step(nav);
        Sample(nav);
        ZELK_HostUpdate(1.0);
    }
    // Distance from a point, NM.
    double From(double northDeg, double eastDeg) const
    {
        return zelk::DistanceNm(lat, lon, Lat(northDeg), Lon(eastDeg));
    }
};

#endif
