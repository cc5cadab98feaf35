// geo.cpp - spherical geometry and the geometry entry points.
//
// ZELK_CalcWptDistance (NM), ZELK_CalcWptBearing (initial course, magnetic), ZELK_CalcDefWpt
// (point at a magnetic radial and distance), ZELK_FindMagVar (variation interpolated from the
// database's navaids, zelk/database.h). The variation used for "magnetic" is the one at the
// start point or the reference.
#include "zelk/geo.h"
#include "detmath/detmath.h"
#include "detmath/great_circle.h"

#include <math.h>

#include "zelk/database.h"
#include "zelk/zelk.h"

namespace zelk {

double WrapDeg360(double c)
{
    if (!(c == c)) return 0;  // NaN
    c = fmod(c, 360.0);
    if (c < 0) c += 360.0;
    if (c >= 360.0) c -= 360.0;
    return c;
}

double WrapLon(double lon)
{
    if (!(lon == lon)) return 0;
    lon = fmod(lon, 2 * Pi);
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
    if (h >= 1) return Pi * EarthRadiusNm;
    return 2 * EarthRadiusNm * detmath::Asin(sqrt(h));
}

double NmToHaversine(double nm)
{
    if (nm <= 0) return 0;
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
    double dLonEast = -(lon2 - lon1);
    double y = detmath::Sin(dLonEast) * detmath::Cos(lat2);
    double x = detmath::Cos(lat1) * detmath::Sin(lat2) -
               detmath::Sin(lat1) * detmath::Cos(lat2) * detmath::Cos(dLonEast);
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
    detmath::GreatCircleStep(lat, courseDeg * RadPerDeg, distanceNm / EarthRadiusNm, pointLat, &dLonEast,
                             nullptr);
    *pointLon = WrapLon(lon - dLonEast);
}

}  // namespace zelk

double ZELK_CalcWptDistance(double lat1, double lon1, double lat2, double lon2)
{
    return zelk::DistanceNm(lat1, lon1, lat2, lon2);
}

// Initial great-circle course from 1 to 2, magnetic (variation at 1), degrees [0, 360).
double ZELK_CalcWptBearing(double lat1, double lon1, double lat2, double lon2)
{
    double trueCourse = zelk::CourseDeg(lat1, lon1, lat2, lon2);
    return zelk::WrapDeg360(trueCourse + zelk::VariationAt(lat1, lon1));
}

// The point at magnetic `radial` (variation at the reference) and `distance` NM from
// (lat, lon). A null output pointer is ignored.
void ZELK_CalcDefWpt(double lat, double lon, double radial, double distance, double *pointLat,
                     double *pointLon)
{
    double outLat, outLon;
    double trueCourse = zelk::WrapDeg360(radial - zelk::VariationAt(lat, lon));
    zelk::PointAt(lat, lon, trueCourse, distance, &outLat, &outLon);
    if (pointLat) *pointLat = outLat;
    if (pointLon) *pointLon = outLon;
}

double ZELK_FindMagVar(double lat, double lon)
{
    return zelk::VariationAt(lat, lon);
}
