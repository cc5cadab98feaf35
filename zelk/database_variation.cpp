// database_variation.cpp - the variation of a place and of a waypoint, and the entry points
// that use it: ZELK_FindMagVar (the variation interpolated from the database's navaids),
// ZELK_CalcWptBearing (initial course, magnetic) and ZELK_CalcDefWpt (point at a magnetic
// radial and distance). The variation used for "magnetic" is the one at the start point or
// the reference.
#include "zelk/database_variation.h"

#include "zelk/database.h"
#include "zelk/geo.h"
#include "zelk/variation.h"
#include "zelk/zelk.h"

namespace zelk {

double VariationAt(double lat, double lon)
{
    return DatabaseVariation().At(lat, lon);
}

double WaypointVariation(const DbWpt &wpt)
{
    return wpt.variation;
}

}  // namespace zelk

double ZELK_FindMagVar(double lat, double lon)
{
    return zelk::VariationAt(lat, lon);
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
