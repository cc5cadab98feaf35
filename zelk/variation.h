// variation.h - the magnetic variation of any place, from the navaids' published variations.
//
// The variation at a place is the inverse-distance-squared mean of the published variations of
// the 4 navaids nearest to it, a navaid's own value within 0.05 NM of it (VariationField::At:
// what ZELK_FindMagVar gives). The nearest navaids are found in a k-d tree of their positions
// as unit vectors (the straight-line distance through the globe orders them as the
// great-circle distance does), so a search costs about the same anywhere, near the poles and
// over the oceans too.
//
// The load gives every waypoint without a variation of its own the variation interpolated on
// a grid of every second degree of latitude and longitude (VariationField::Interpolated): each
// grid point holds At() there, a waypoint the bilinear blend of the four around it. The grid
// costs one search per grid point whatever the waypoints are, a waypoint a few
// multiplications. A load does both at once (BuildVariations); what the library asks of the
// loaded database's variation is in database_variation.h. Degrees + West throughout;
// positions in radians, + North, + West.
#ifndef ZELK_VARIATION_H
#define ZELK_VARIATION_H

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "zelk/database_records.h"

namespace zelk {

struct VariationSource {
    double lat, lon;  // radians, + North, + West
    float value;      // published variation, degrees + West
};

class VariationField {
  public:
    // Replaces the navaids and works out the grid.
    void Build(const std::vector<VariationSource> &sources);

    // The bilinear blend of the grid points around (lat, lon); 0 without navaids.
    double Interpolated(double lat, double lon) const;

    // The inverse-distance-squared mean of the 4 navaids nearest to (lat, lon); 0 without any.
    double At(double lat, double lon) const;

    bool Empty() const { return points_.empty(); }

    // A navaid as a point of the tree.
    struct Point {
        double v[3];     // the unit vector: x, y to longitude 0 and 90 W, z to the north pole
        float value;     // published variation
        uint32_t order;  // its place among the sources: of two as near, the first counts
        uint8_t axis;    // the axis this point splits its part of the tree at
    };

  private:
    // The navaids as a k-d tree: the part [first, last) is split at its middle point, the
    // points before it lying below it on its axis, the points after it above.
    std::vector<Point> points_;
    // At() of every grid point: row r is latitude 2 r - 90 degrees, column c longitude 2 c -
    // 180 degrees east.
    std::vector<float> grid_;

    void BuildTree(size_t first, size_t last);
};

// The field of a waypoint table, from its navaids with a published variation, and every
// waypoint's variation as its records carry it: the published one, else Interpolated at its
// place (a few multiplications each, wherever the waypoints are).
void BuildVariations(std::vector<DbWpt> &wpts, VariationField *field);

}  // namespace zelk

#endif
