// geo.cpp - spherical geometry, and the distance entry point ZELK_CalcWptDistance (NM). The
// entry points whose courses are magnetic need the database's variation: they are with it
// (database_variation.cpp).
#include "zelk/geo.h"

#include <math.h>

#include "detmath/detmath.h"
#include "detmath/great_circle.h"
#include "zelk/zelk.h"

namespace zelk {

double WrapDeg360(double c)
{
    if (!(c == c)) return 0;  // NaN
    c = fmod(c, 360.0);
    // fmod keeps the sign of its dividend, so -30 stays -30 here and becomes 330.
    if (c < 0) c += 360.0;
    // A tiny negative such as -1e-15 plus 360 rounds to exactly 360, which must come out as 0.
    if (c >= 360.0) c -= 360.0;
    return c;
}

double WrapLon(double lon)
{
    if (!(lon == lon)) return 0;
    lon = fmod(lon, 2 * Pi);
    // The lower bound is tested with <=, so -pi becomes +pi and the date line has one value.
    if (lon <= -Pi) lon += 2 * Pi;
    if (lon > Pi) lon -= 2 * Pi;
    return lon;
}

double HaversineTerm(double lat1, double cos1, double lon1, double lat2, double cos2, double lon2)
{
    double sLat = detmath::Sin((lat2 - lat1) * 0.5);
    double sLon = detmath::Sin((lon2 - lon1) * 0.5);
    return sLat * sLat + cos1 * cos2 * sLon * sLon;
}

double HaversineToNm(double h)
{
    if (h <= 0) return 0;
    // Rounding can lift h just above 1 for opposite points, where the arcsine is undefined; the
    // answer is half the circumference, about 10807 NM.
    if (h >= 1) return Pi * EarthRadiusNm;
    return 2 * EarthRadiusNm * detmath::Asin(sqrt(h));
}

double NmToHaversine(double nm)
{
    if (nm <= 0) return 0;
    // Past half the circumference the sine would fall again, and a larger radius would give a
    // smaller term.
    if (nm >= Pi * EarthRadiusNm) return 1;
    double s = detmath::Sin(nm / (2 * EarthRadiusNm));
    return s * s;
}

double DistanceNm(double lat1, double lon1, double lat2, double lon2)
{
    return HaversineToNm(HaversineTerm(lat1, detmath::Cos(lat1), lon1, lat2, detmath::Cos(lat2), lon2));
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2)
{
    // Longitudes grow westward, but the formula wants the eastward change: from 0 to -0.1 on the
    // equator gives +0.1 and course 90.
    double dLonEast = -(lon2 - lon1);
    double y = detmath::Sin(dLonEast) * detmath::Cos(lat2);
    double x = detmath::Cos(lat1) * detmath::Sin(lat2) -
               detmath::Sin(lat1) * detmath::Cos(lat2) * detmath::Cos(dLonEast);
    // Coincident or opposite points leave only rounding noise in x and y, from which Atan2 would
    // make an arbitrary course.
    if (fabs(x) < 1e-15 && fabs(y) < 1e-15) return 0;
    return WrapDeg360(detmath::Atan2(y, x) * DegPerRad);
}

GeoOrigin OriginAt(double lat, double lon)
{
    GeoOrigin origin = {lat, lon, detmath::Cos(lat)};
    return origin;
}

double DistanceFrom(const GeoOrigin &origin, double lat, double lon, double cosLat)
{
    return HaversineToNm(HaversineTerm(origin.lat, origin.cosLat, origin.lon, lat, cosLat, lon));
}

void PointAt(double lat, double lon, double courseDeg, double distanceNm, double *pointLat, double *pointLon)
{
    double dLonEast;
    // The step takes the distance as an angle in radians and gives an eastward longitude change,
    // hence the subtraction below.
    detmath::GreatCircleStep(lat, courseDeg * RadPerDeg, distanceNm / EarthRadiusNm, pointLat, &dLonEast,
                             nullptr);
    *pointLon = WrapLon(lon - dLonEast);
}

}  // namespace zelk

double ZELK_CalcWptDistance(double lat1, double lon1, double lat2, double lon2)
{
    return zelk::DistanceNm(lat1, lon1, lat2, lon2);
}
