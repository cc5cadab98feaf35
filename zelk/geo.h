// geo.h - great circles on a sphere of radius 3440.065 NM, in the records' conventions.
//
// Positions are radians, latitude + North, longitude + West (as in WptRecord and NavData);
// courses are degrees true 0 <= c < 360 unless a name says magnetic; variation is degrees,
// + West, so magnetic = true + variation. Internal to zelk/.
#ifndef ZELK_GEO_H
#define ZELK_GEO_H

namespace zelk {

const double EarthRadiusNm = 3440.065;
const double Pi = 3.14159265358979323846;
const double RadPerDeg = Pi / 180.0;
const double DegPerRad = 180.0 / Pi;

// Degrees north/east positive (the files) to the records' radians north/west positive.
inline double LatFromDeg(double northDeg)
{
    return northDeg * RadPerDeg;
}
inline double LonFromDeg(double eastDeg)
{
    return -eastDeg * RadPerDeg;
}

// c wrapped into [0, 360).
double WrapDeg360(double c);
// A longitude in radians wrapped into (-pi, pi].
double WrapLon(double lon);

// Great-circle distance between two positions, NM (haversine; exact on the sphere).
double DistanceNm(double lat1, double lon1, double lat2, double lon2);

// The haversine term h = sin^2(dlat/2) + cos lat1 cos lat2 sin^2(dlon/2), monotonic in the
// distance (distance = 2 R asin(sqrt h)); cheap for comparisons. cos1, cos2 = cos of the lats.
double HaversineTerm(double lat1, double cos1, double lon1, double lat2, double cos2, double lon2);
double HaversineToNm(double h);
double NmToHaversine(double nm);

// Initial true course of the great circle from 1 to 2, degrees [0, 360); 0 when they coincide.
double CourseDeg(double lat1, double lon1, double lat2, double lon2);

// One origin for many distances (a search from the aircraft): its cosine is worked out once.
struct GeoOrigin {
    double lat, lon, cosLat;
};
GeoOrigin OriginAt(double lat, double lon);

// Great-circle distance (NM, as DistanceNm) from the origin to (lat, lon), whose latitude's
// cosine is given (the database keeps it).
double DistanceFrom(const GeoOrigin &origin, double lat, double lon, double cosLat);

// The position `distanceNm` along the great circle leaving (lat, lon) on true course
// `courseDeg`.
void PointAt(double lat, double lon, double courseDeg, double distanceNm, double *pointLat, double *pointLon);

}  // namespace zelk

#endif
