// great_circle.cpp - GreatCircleStep (detmath/great_circle.h), from the sides and angles of the
// spherical triangle between the pole, the start and the point reached.
#include "detmath/great_circle.h"

#include "detmath/detmath.h"

namespace detmath {

void GreatCircleStep(double lat, double course, double distance, double *latThere, double *eastOfStart,
                     double *courseThere)
{
    double sinLat = Sin(lat), cosLat = Cos(lat);
    double sinDistance = Sin(distance), cosDistance = Cos(distance);
    double sinCourse = Sin(course), cosCourse = Cos(course);
    double sinLatThere = sinLat * cosDistance + cosLat * sinDistance * cosCourse;
    if (sinLatThere > 1) sinLatThere = 1;  // a rounding past a pole
    if (sinLatThere < -1) sinLatThere = -1;
    if (latThere != nullptr) *latThere = Asin(sinLatThere);
    if (eastOfStart != nullptr)
        *eastOfStart = Atan2(sinCourse * sinDistance * cosLat, cosDistance - sinLat * sinLatThere);
    if (courseThere != nullptr)
        *courseThere = Atan2(sinCourse * cosLat, cosLat * cosDistance * cosCourse - sinLat * sinDistance);
}

}  // namespace detmath
