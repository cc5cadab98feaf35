// geo_test.cpp - great circles: distances against GeographicLib, courses, points at a
// radial and distance.
#include <gtest/gtest.h>
#include <math.h>

#if defined(ZELK_HAVE_GEOGRAPHICLIB)
#include <GeographicLib/Geodesic.hpp>
#endif

#include "fixture.h"

namespace {

// Checks the library's great-circle arithmetic from several sides. City pairs in plain degrees go
// through Lat and Lon before each call, and the resulting distances are held against WGS84
// geodesics, against their own reverse and against zero. Courses are checked on the cardinal
// directions, then a course and a distance are fed back into PointAt to see whether they lead to
// the second city. Only the magnetic radial test needs a configured database, since its expected
// angles depend on the variation found there.
struct CityPair {
    const char *name;
    double lat1, lon1, lat2, lon2;  // degrees north / east
};

// Ten real city pairs (airport reference points).
const CityPair Pairs[] = {
    {"Seattle-Portland", 47.4490, -122.3093, 45.5887, -122.5975},
    {"London-Paris", 51.4700, -0.4543, 49.0097, 2.5479},
    {"New York-Los Angeles", 40.6413, -73.7781, 33.9416, -118.4085},
    {"Tokyo-Sydney", 35.5494, 139.7798, -33.9399, 151.1753},
    {"Johannesburg-Cairo", -26.1392, 28.2460, 30.1219, 31.4056},
    {"Moscow-Beijing", 55.9726, 37.4146, 40.0799, 116.6031},
    {"Sao Paulo-Buenos Aires", -23.4356, -46.4731, -34.8222, -58.5358},
    {"Singapore-Dubai", 1.3644, 103.9915, 25.2532, 55.3657},
    {"Reykjavik-Anchorage", 63.9850, -22.6056, 61.1743, -149.9982},
    {"Lima-Mexico City", -12.0219, -77.1143, 19.4361, -99.0719},
};

#if defined(ZELK_HAVE_GEOGRAPHICLIB)
TEST(Geo, DistancesAgreeWithGeodesicsToHalfAPercent)
{
    const GeographicLib::Geodesic &wgs84 = GeographicLib::Geodesic::WGS84();
    for (const CityPair &p : Pairs) {
        double metres;
        wgs84.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, metres);
        // Inverse gives metres, and a nautical mile is 1852 of them.
        double geodesicNm = metres / 1852.0;
        double nm = ZELK_CalcWptDistance(Lat(p.lat1), Lon(p.lon1), Lat(p.lat2), Lon(p.lon2));
        // Comparing the ratio makes the tolerance relative: for a 2000 NM geodesic the spherical
        // result may lie between 1990 and 2010.
        EXPECT_NEAR(nm / geodesicNm, 1.0, 0.005) << p.name << ": " << nm << " NM vs " << geodesicNm;
    }
}
#else
// Without GeographicLib there is no reference to compare with; the DISABLED_ prefix makes gtest
// report the test as disabled instead of passing.
TEST(Geo, DISABLED_DistancesAgreeWithGeodesicsToHalfAPercent)
{
}
#endif

TEST(Geo, DistanceIsSymmetricAndZeroOnItself)
{
    for (const CityPair &p : Pairs) {
        double ab = ZELK_CalcWptDistance(Lat(p.lat1), Lon(p.lon1), Lat(p.lat2), Lon(p.lon2));
        double ba = ZELK_CalcWptDistance(Lat(p.lat2), Lon(p.lon2), Lat(p.lat1), Lon(p.lon1));
        EXPECT_NEAR(ab, ba, 1e-9) << p.name;
        // Exact on purpose: even a tiny rounding residue for identical points fails.
        EXPECT_EQ(ZELK_CalcWptDistance(Lat(p.lat1), Lon(p.lon1), Lat(p.lat1), Lon(p.lon1)), 0.0);
    }
    // One degree of a great circle is 60.04 NM on this sphere; across the date line too.
    EXPECT_NEAR(ZELK_CalcWptDistance(0, Lon(179.5), 0, Lon(-179.5)), 3440.065 * M_PI / 180, 1e-6);
}

TEST(Geo, TrueCoursesOfTheCardinalDirections)
{
    struct Row {
        double lat2, lon2, course;
    } rows[] = {{1, 0, 0}, {0, 1, 90}, {-1, 0, 180}, {0, -1, 270}};
    for (const Row &r : rows) {
        // The comparison does not wrap, so due north has to come back as 0 and not as 360.
        EXPECT_NEAR(zelk::CourseDeg(0, 0, Lat(r.lat2), Lon(r.lon2)), r.course, 1e-9) << r.course;
    }
    // Seattle to Portland is a little west of south.
    double c = zelk::CourseDeg(Lat(47.449), Lon(-122.309), Lat(45.589), Lon(-122.598));
    EXPECT_NEAR(c, 186.1, 0.2);
}

TEST(Geo, PointAtRoundTripsWithDistanceAndCourse)
{
    for (const CityPair &p : Pairs) {
        double lat1 = Lat(p.lat1), lon1 = Lon(p.lon1), lat2 = Lat(p.lat2), lon2 = Lon(p.lon2);
        double nm = zelk::DistanceNm(lat1, lon1, lat2, lon2);
        double course = zelk::CourseDeg(lat1, lon1, lat2, lon2);
        double lat, lon;
        zelk::PointAt(lat1, lon1, course, nm, &lat, &lon);
        // The miss is measured as a distance, about 18 metres at most, so the form in which
        // PointAt returns a longitude does not matter.
        EXPECT_LT(zelk::DistanceNm(lat, lon, lat2, lon2), 0.01) << p.name;
    }
}

TEST(Geo, CalcDefWptTakesAMagneticRadial)
{
    TempDir dir;
    WriteSmallDatabase(dir);
    ASSERT_EQ(ZELK_HostConfigure(dir.path().c_str(), "", 98), 1);
    double refLat = Lat(10.05), refLon = Lon(20.0);  // the AAA VORTAC
    double variation = ZELK_FindMagVar(refLat, refLon);
    EXPECT_NEAR(variation, 2.0, 1e-6);  // -2 (east positive) in navaids.csv: 2 W
    double lat, lon;
    // With 2 W of variation, magnetic 090 leaves the station on true 088, and the bearing back in
    // magnetic terms is 090 again.
    ZELK_CalcDefWpt(refLat, refLon, 90, 12.5, &lat, &lon);
    EXPECT_NEAR(ZELK_CalcWptDistance(refLat, refLon, lat, lon), 12.5, 1e-6);
    // Magnetic 090 is true 090 - variation(+W).
    EXPECT_NEAR(zelk::CourseDeg(refLat, refLon, lat, lon), 90 - variation, 1e-6);
    EXPECT_NEAR(ZELK_CalcWptBearing(refLat, refLon, lat, lon), 90, 1e-6);
    ZELK_CalcDefWpt(refLat, refLon, 90, 12.5, nullptr, nullptr);  // ignored
}

}  // namespace
