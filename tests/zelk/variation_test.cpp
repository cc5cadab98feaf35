// variation_test.cpp - the variation field: the mean of the four nearest navaids against a
// search of every navaid, anywhere on the globe, and the grid the load interpolates on.
#include <gtest/gtest.h>
#include <math.h>

#include <algorithm>
#include <vector>

#include "fixture.h"
#include "zelk/variation.h"

namespace {

double Uniform(uint32_t &seed, double low, double high)
{
    return low + (high - low) * (NextRandom(seed) % 1000000) / 1e6;
}

// The definition, by a look at every navaid: the inverse-distance-squared mean of the
// published variations of the 4 nearest (great-circle distance; of two as near, the first),
// a navaid's own value within 0.05 NM of it.
double MeanByScan(const std::vector<zelk::VariationSource> &sources, double lat, double lon)
{
    std::vector<std::pair<double, size_t>> byDistance;
    for (size_t i = 0; i < sources.size(); i++)
        byDistance.push_back({zelk::DistanceNm(lat, lon, sources[i].lat, sources[i].lon), i});
    std::sort(byDistance.begin(), byDistance.end());
    double sum = 0, weights = 0;
    for (size_t k = 0; k < byDistance.size() && k < 4; k++) {
        double nm = byDistance[k].first, value = sources[byDistance[k].second].value;
        if (nm < 0.05) return value;
        sum += value / (nm * nm);
        weights += 1 / (nm * nm);
    }
    return weights > 0 ? sum / weights : 0;
}

// Navaids as the world has them: clusters, a few alone far out, two at one place, some near
// each pole and on the antimeridian; the values a smooth field with some noise.
std::vector<zelk::VariationSource> MadeUpNavaids()
{
    std::vector<zelk::VariationSource> sources;
    uint32_t seed = 7;
    auto add = [&](double north, double east) {
        float value = static_cast<float>(15 * sin(east * zelk::RadPerDeg) + Uniform(seed, -2, 2));
        sources.push_back({Lat(north), Lon(east), value});
    };
    for (int cluster = 0; cluster < 12; cluster++) {
        double north = Uniform(seed, -50, 65), east = Uniform(seed, -180, 180);
        for (int k = 0; k < 25; k++) add(north + Uniform(seed, -3, 3), east + Uniform(seed, -3, 3));
    }
    for (int k = 0; k < 40; k++) add(Uniform(seed, -80, 80), Uniform(seed, -180, 180));
    add(89.5, 10), add(-89.2, -100), add(-75, 179.9), add(-75, -179.9), add(10, 20), add(10, 20);
    return sources;
}

TEST(Variation, AtIsTheMeanOfTheFourNearestNavaidsAnywhere)
{
    std::vector<zelk::VariationSource> sources = MadeUpNavaids();
    zelk::VariationField field;
    field.Build(sources);
    struct Place {
        double north, east;
    };
    std::vector<Place> places = {{90, 0},   {-90, 0},      {89.9, 180}, {-89.9, -45}, {0, 180},
                                 {0, -180}, {-75, 179.95}, {10, 20},    {10.0004, 20}};
    for (const zelk::VariationSource &s : sources)
        places.push_back({s.lat * zelk::DegPerRad, -s.lon * zelk::DegPerRad});
    uint32_t seed = 11;
    for (int k = 0; k < 3000; k++) places.push_back({Uniform(seed, -90, 90), Uniform(seed, -180, 180)});
    for (const Place &p : places) {
        double lat = Lat(p.north), lon = Lon(p.east);
        EXPECT_NEAR(field.At(lat, lon), MeanByScan(sources, lat, lon), 1e-9) << p.north << " " << p.east;
    }
    zelk::VariationField none;
    none.Build({});
    EXPECT_EQ(none.At(Lat(10), Lon(20)), 0);
    EXPECT_EQ(none.Interpolated(Lat(10), Lon(20)), 0);
}

// The grid's points hold the mean there; between them it is blended, across the antimeridian
// and up to the poles too.
TEST(Variation, TheGridHoldsTheMeanAtItsPointsAndBlendsBetweenThem)
{
    std::vector<zelk::VariationSource> sources = MadeUpNavaids();
    zelk::VariationField field;
    field.Build(sources);
    for (int north = -90; north <= 90; north += 2) {
        for (int east = -180; east < 180; east += 2) {
            double lat = Lat(north), lon = Lon(east);
            EXPECT_NEAR(field.Interpolated(lat, lon), field.At(lat, lon), 1e-5) << north << " " << east;
        }
    }
    auto at = [&](double north, double east) { return field.Interpolated(Lat(north), Lon(east)); };
    // Halfway between two points of a row, of a column, and in the middle of a cell.
    EXPECT_NEAR(at(10, 21), (at(10, 20) + at(10, 22)) / 2, 1e-6);
    EXPECT_NEAR(at(11, 20), (at(10, 20) + at(12, 20)) / 2, 1e-6);
    EXPECT_NEAR(at(11, 21), (at(10, 20) + at(10, 22) + at(12, 20) + at(12, 22)) / 4, 1e-6);
    // The antimeridian: 179 E is halfway between 178 E and 180 (= 180 W), and 180 E is 180 W.
    EXPECT_NEAR(at(-75, 179), (at(-75, 178) + at(-75, -180)) / 2, 1e-6);
    EXPECT_NEAR(at(-75, 180), at(-75, -180), 1e-6);
    // Every place of a pole's row is the pole.
    EXPECT_NEAR(at(90, 0), at(90, 123), 1e-6);
    EXPECT_NEAR(at(-90, 0), at(-90, -77), 1e-6);
}

}  // namespace
