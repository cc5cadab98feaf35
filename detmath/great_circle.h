// great_circle.h - the step along a great circle that both stand-ins take: the library places
// a point at a course and distance, panelsim moves its aircraft a second along its track.
//
// On the unit sphere, in radians, longitudes east positive; computed with detmath's functions,
// so it gives the same bits everywhere. The course it arrives on is the one that carries a
// course along the great circle: the meridians converge towards a pole, and beyond a pole the
// course flying on is the reverse of the one flown in.
#ifndef DETMATH_GREAT_CIRCLE_H
#define DETMATH_GREAT_CIRCLE_H

namespace detmath {

// The point `distance` (an angle) along the great circle that leaves latitude `lat` on true
// course `course`: its latitude (-pi/2..pi/2), its longitude east of the start (-pi..pi) and the
// true course of the great circle there (-pi..pi). A null pointer is not written.
void GreatCircleStep(double lat, double course, double distance, double *latThere, double *eastOfStart,
                     double *courseThere);

}  // namespace detmath

#endif
