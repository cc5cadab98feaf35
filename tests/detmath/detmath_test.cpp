// The stand-ins' trigonometry: within two ulps of the C library's over the ranges a flight uses,
// and the special values the C standard gives.
#include <gtest/gtest.h>
#include <math.h>
#include <stdint.h>
#include <string.h>

#include <random>

#include "detmath/detmath.h"

namespace {

// Distance in units in the last place (0 for two NaNs).
int64_t Ulps(double a, double b)
{
    // Covers +0 against -0 and equal infinities. NaN differs even from itself, so it needs its own
    // test.
    if (a == b || (isnan(a) && isnan(b))) return 0;
    int64_t x, y;
    memcpy(&x, &a, sizeof x);
    memcpy(&y, &b, sizeof y);
    // Read as integers, negative doubles run backwards. Subtracting from INT64_MIN puts both signs
    // on one rising scale: -0.0 becomes 0 and the smallest negative value -1, one step from zero.
    if (x < 0) x = INT64_MIN - x;
    if (y < 0) y = INT64_MIN - y;
    return x > y ? x - y : y - x;
}

TEST(Detmath, WithinTwoUlpsOfTheCLibrary)
{
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937_64 random(1998);
    std::uniform_real_distribution<double> angle(-7, 7), unit(-1, 1), ratio(-50, 50);
    int64_t worst[7] = {};
    for (int i = 0; i < 200000; i++) {
        double x = i % 5 == 0 ? unit(random) * 1e-4 : angle(random), y = ratio(random);
        double u = i % 7 == 0 ? unit(random) * 1e-3 : unit(random);  // small arc sines: short distances
        // Tan gets x / 5, within 1.4 either way and so short of its pole at pi/2, about 1.571.
        // Atan2 gets both signs of y and x, so all four quadrants are tried.
        const int64_t errors[7] = {
            Ulps(detmath::Sin(x), sin(x)),           Ulps(detmath::Cos(x), cos(x)),
            Ulps(detmath::Tan(x / 5), tan(x / 5)),   Ulps(detmath::Atan(y), atan(y)),
            Ulps(detmath::Atan2(y, x), atan2(y, x)), Ulps(detmath::Asin(u), asin(u)),
            Ulps(detmath::Acos(u), acos(u)),
        };
        // Keeps the largest error per function, so a failure is reported once by name, not once
        // per sample.
        for (int f = 0; f < 7; f++) worst[f] = errors[f] > worst[f] ? errors[f] : worst[f];
    }
    const char *names[7] = {"Sin", "Cos", "Tan", "Atan", "Atan2", "Asin", "Acos"};
    for (int f = 0; f < 7; f++) EXPECT_LE(worst[f], 2) << names[f];
}

TEST(Detmath, SpecialValues)
{
    const double pi = 3.141592653589793, inf = INFINITY;
    struct Row {
        const char *what;
        double got, expected;
    } rows[] = {
        {"sin 0", detmath::Sin(0.0), 0.0},
        {"sin -0", detmath::Sin(-0.0), -0.0},
        {"cos 0", detmath::Cos(0.0), 1.0},
        {"sin pi/2", detmath::Sin(pi / 2), 1.0},
        {"cos pi", detmath::Cos(pi), -1.0},
        {"sin 1e-30", detmath::Sin(1e-30), 1e-30},
        {"atan2 0 +0", detmath::Atan2(0.0, 0.0), 0.0},
        {"atan2 0 -0", detmath::Atan2(0.0, -0.0), pi},
        {"atan2 -0 -1", detmath::Atan2(-0.0, -1.0), -pi},
        {"atan2 1 0", detmath::Atan2(1.0, 0.0), pi / 2},
        {"atan2 -1 0", detmath::Atan2(-1.0, 0.0), -pi / 2},
        {"atan2 1 -inf", detmath::Atan2(1.0, -inf), pi},
        {"atan2 inf inf", detmath::Atan2(inf, inf), pi / 4},
        {"atan inf", detmath::Atan(inf), pi / 2},
        {"asin 1", detmath::Asin(1.0), pi / 2},
        {"asin -1", detmath::Asin(-1.0), -pi / 2},
        {"acos 1", detmath::Acos(1.0), 0.0},
        {"acos -1", detmath::Acos(-1.0), pi},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.got, row.expected) << row.what;
        // 0.0 == -0.0 holds, so the comparison above cannot tell the zeros apart; the sign bit
        // can.
        EXPECT_EQ(signbit(row.got), signbit(row.expected)) << row.what;
    }
    // NaN equals nothing, so these cases cannot be rows of the table above.
    for (double nan : {detmath::Sin(inf), detmath::Cos(-inf), detmath::Sin(NAN), detmath::Asin(1.5),
                       detmath::Acos(-2), detmath::Atan2(NAN, 1)})
        EXPECT_TRUE(isnan(nan));
    // A large argument still gives a sine (brought into one turn first).
    EXPECT_LE(fabs(detmath::Sin(1e7)), 1.0);
}

}  // namespace
