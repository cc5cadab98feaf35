// variation.cpp - VariationField of variation.h: the nearest navaids in a k-d tree, the grid.
#include "zelk/variation.h"

#include <math.h>

#include <algorithm>

#include "detmath/detmath.h"
#include "shell/navdata.h"
#include "zelk/geo.h"

namespace zelk {

namespace {

const int Few = 4;                        // navaids in the mean
const int Kept = 8;                       // navaids a search of the grid finds: the farthest bounds where
                                          // the Few of the grid points after it lie
const double OwnValueNm = 0.05;           // this close to a navaid: its own value
const size_t LeafSize = 8;                // parts of the tree this small are searched whole
const int GridStep = 2;                   // degrees between grid points
const int GridRows = 180 / GridStep + 1;  // latitudes 90 S .. 90 N
const int GridCols = 360 / GridStep;      // longitudes 180 W .. 178 E
const double Margin = 1e-9;               // of the distance bounds, for the rounding of the sums

typedef VariationField::Point Point;

// The `want` nearest points found so far (at most Kept), nearest first; of two as near, the
// first in order. Points farther than `limit` (known to hold `want` points within it) are not
// taken.
struct Nearest {
    explicit Nearest(int wanted) : want(wanted) {}
    int want;
    double d2[Kept];  // squared straight-line distance on the unit sphere
    const Point *point[Kept];
    int count = 0;
    double limit = INFINITY;

    double Worst() const { return count < want ? limit : d2[want - 1]; }

    void Offer(double d, const Point *p)
    {
        int at;
        if (count < want) {
            if (d > limit) return;
            at = count++;
        } else {
            if (!Before(d, p, want - 1)) return;
            at = want - 1;
        }
        while (at > 0 && Before(d, p, at - 1)) {
            d2[at] = d2[at - 1];
            point[at] = point[at - 1];
            at--;
        }
        d2[at] = d;
        point[at] = p;
    }

    // (d, p) goes before entry k.
    bool Before(double d, const Point *p, int k) const
    {
        return d < d2[k] || (d == d2[k] && p->order < point[k]->order);
    }
};

double Distance2(const Point &p, const double q[3])
{
    double dx = p.v[0] - q[0], dy = p.v[1] - q[1], dz = p.v[2] - q[2];
    return dx * dx + dy * dy + dz * dz;
}

void Search(const std::vector<Point> &points, size_t first, size_t last, const double q[3], Nearest &nearest)
{
    if (last - first <= LeafSize) {
        for (size_t i = first; i < last; i++) nearest.Offer(Distance2(points[i], q), &points[i]);
        return;
    }
    size_t mid = first + (last - first) / 2;
    const Point &m = points[mid];
    nearest.Offer(Distance2(m, q), &m);
    double d = q[m.axis] - m.v[m.axis];
    size_t nearFirst = d < 0 ? first : mid + 1, nearLast = d < 0 ? mid : last;
    size_t farFirst = d < 0 ? mid + 1 : first, farLast = d < 0 ? last : mid;
    Search(points, nearFirst, nearLast, q, nearest);
    if (d * d <= nearest.Worst()) Search(points, farFirst, farLast, q, nearest);
}

// The straight-line distance between two points given as vectors.
double Step(const double a[3], const double b[3])
{
    double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return sqrt(dx * dx + dy * dy + dz * dz);
}

void UnitVector(double lat, double lon, double v[3])
{
    double cosLat = detmath::Cos(lat);
    v[0] = cosLat * detmath::Cos(lon);
    v[1] = cosLat * detmath::Sin(lon);
    v[2] = detmath::Sin(lat);
}

// The inverse-distance-squared mean of the Few nearest points found.
double MeanOf(const Nearest &nearest)
{
    double sum = 0, weights = 0;
    for (int i = 0; i < nearest.count && i < Few; i++) {
        // The straight-line distance squared on the unit sphere is 4 x the haversine term.
        double nm = HaversineToNm(nearest.d2[i] / 4);
        double value = nearest.point[i]->value;
        if (nm < OwnValueNm) return value;
        double w = 1.0 / (nm * nm);
        sum += w * value;
        weights += w;
    }
    return weights > 0 ? sum / weights : 0;
}

}  // namespace

void VariationField::Build(const std::vector<VariationSource> &sources)
{
    points_.clear();
    points_.reserve(sources.size());
    for (size_t i = 0; i < sources.size(); i++) {
        Point p;
        UnitVector(sources[i].lat, sources[i].lon, p.v);
        p.value = sources[i].value;
        p.order = static_cast<uint32_t>(i);
        p.axis = 0;
        points_.push_back(p);
    }
    BuildTree(0, points_.size());
    grid_.clear();
    if (points_.empty()) return;
    // Each grid point once: the sines and cosines of the rows and columns are shared.
    grid_.resize(static_cast<size_t>(GridRows) * GridCols);
    double cosCol[GridCols], sinCol[GridCols];
    for (int c = 0; c < GridCols; c++) {
        double lon = -(c * GridStep - 180) * RadPerDeg;
        cosCol[c] = detmath::Cos(lon);
        sinCol[c] = detmath::Sin(lon);
    }
    // The grid points in a serpentine, each next to the one before. What the last search found
    // (its Kept nearest) serves the points after it: any other navaid lay at least as far from
    // it as the farthest found, so from a point some steps on at least that less the steps (the
    // triangle inequality on the straight-line distances). While the Few nearest of those found
    // lie nearer than that, they are that point's Few, and no search is needed.
    Nearest searched(Kept);   // what the last search found
    double othersBeyond = 0;  // no navaid but those searched found lies within this, from here
    double before[3] = {0, 0, 0};
    for (int r = 0; r < GridRows; r++) {
        float *row = &grid_[static_cast<size_t>(r) * GridCols];
        double lat = (r * GridStep - 90) * RadPerDeg;
        double cosLat = detmath::Cos(lat), sinLat = detmath::Sin(lat);
        bool pole = r == 0 || r == GridRows - 1;  // one place: worked out once
        for (int k = 0; k < (pole ? 1 : GridCols); k++) {
            int c = r % 2 == 0 ? k : GridCols - 1 - k;
            double q[3] = {pole ? 0 : cosLat * cosCol[c], pole ? 0 : cosLat * sinCol[c],
                           pole ? (r == 0 ? -1.0 : 1.0) : sinLat};
            othersBeyond -= Step(before, q);
            std::copy(q, q + 3, before);
            Nearest nearest(Few);
            double farthest = 0;  // of those found, from here
            for (int i = 0; i < searched.count; i++) {
                double d = Distance2(*searched.point[i], q);
                farthest = std::max(farthest, d);
                nearest.Offer(d, searched.point[i]);
            }
            bool known = nearest.count > 0 && (searched.count < Kept ||  // they are all the navaids
                                               sqrt(nearest.d2[nearest.count - 1]) < othersBeyond - Margin);
            if (!known) {  // a search within the farthest of those found before
                searched = Nearest(Kept);
                if (nearest.count > 0) searched.limit = farthest * (1 + 1e-9) + 1e-15;
                Search(points_, 0, points_.size(), q, searched);
                othersBeyond = searched.count == Kept ? sqrt(searched.d2[Kept - 1]) : INFINITY;
                nearest = Nearest(Few);
                for (int i = 0; i < searched.count && i < Few; i++)
                    nearest.Offer(searched.d2[i], searched.point[i]);
            }
            row[c] = static_cast<float>(MeanOf(nearest));
        }
        if (pole) std::fill(row + 1, row + GridCols, row[0]);
    }
}

void VariationField::BuildTree(size_t first, size_t last)
{
    if (last - first <= LeafSize) return;
    double low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (size_t i = first; i < last; i++) {
        for (int a = 0; a < 3; a++) {
            low[a] = std::min(low[a], points_[i].v[a]);
            high[a] = std::max(high[a], points_[i].v[a]);
        }
    }
    int axis = 0;
    for (int a = 1; a < 3; a++) {
        if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
    }
    size_t mid = first + (last - first) / 2;
    std::nth_element(points_.begin() + static_cast<std::ptrdiff_t>(first),
                     points_.begin() + static_cast<std::ptrdiff_t>(mid),
                     points_.begin() + static_cast<std::ptrdiff_t>(last),
                     [axis](const Point &a, const Point &b) {
                         return a.v[axis] != b.v[axis] ? a.v[axis] < b.v[axis] : a.order < b.order;
                     });
    points_[mid].axis = static_cast<uint8_t>(axis);
    BuildTree(first, mid);
    BuildTree(mid + 1, last);
}

double VariationField::At(double lat, double lon) const
{
    double v[3];
    UnitVector(lat, lon, v);
    Nearest nearest(Few);
    Search(points_, 0, points_.size(), v, nearest);
    return MeanOf(nearest);
}

double VariationField::Interpolated(double lat, double lon) const
{
    if (grid_.empty()) return 0;
    double row = std::max(0.0, std::min(180.0, lat * DegPerRad + 90)) / GridStep;
    double col = -lon * DegPerRad + 180;
    col = (col - 360 * floor(col / 360)) / GridStep;
    int r0 = std::min(static_cast<int>(row), GridRows - 2);
    int c0 = std::min(static_cast<int>(col), GridCols - 1);
    int c1 = c0 + 1 == GridCols ? 0 : c0 + 1;
    double fr = row - r0, fc = col - c0;
    const float *low = &grid_[static_cast<size_t>(r0) * GridCols], *high = low + GridCols;
    double south = low[c0] + fc * (low[c1] - low[c0]);
    double north = high[c0] + fc * (high[c1] - high[c0]);
    return south + fr * (north - south);
}

void BuildVariations(std::vector<DbWpt> &wpts, VariationField *field)
{
    std::vector<VariationSource> published;
    for (const DbWpt &w : wpts) {
        if (w.type != WPT_AIRPORT && w.magVar == w.magVar) published.push_back({w.lat, w.lon, w.magVar});
    }
    field->Build(published);
    for (DbWpt &w : wpts)
        w.variation = w.magVar == w.magVar ? w.magVar : static_cast<float>(field->Interpolated(w.lat, w.lon));
}

}  // namespace zelk
