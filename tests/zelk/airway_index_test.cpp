// airway_index_test.cpp - the airways by name and by point: the index against a look through
// the table on made-up X-Plane airways (identifiers repeated in other regions and a mile
// apart, names joined by '-', names alike in their first 13 characters, one-way legs), and the
// route strings and AIRWAYS pages that use it.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "airway_scan.h"
#include "fixture.h"
#include "zelk/route_build.h"
#include "zelk/route_string.h"

namespace {

struct MadeUpFix {
    std::string ident, region;
    double north, east;
};

// A folder xplane of 600 fixes and 2,000 segments in a 10 x 10 degree square.
void WriteAirways(const TempDir &dir, std::vector<MadeUpFix> *fixes)
{
    std::string folder = dir.path() + "/xplane";
    mkdir(folder.c_str(), 0755);
    uint32_t seed = 3;
    std::string fixText = "I\n1200 Version - data cycle 2401\n\n";
    for (int k = 0; k < 600; k++) {
        MadeUpFix f;
        f.ident = "F" + std::to_string(k % 230);  // an identifier in up to three regions
        f.region = "K" + std::to_string(k % 3 + 1);
        f.north = 40 + NextRandom(seed) % 100000 / 10000.0;
        f.east = -120 + NextRandom(seed) % 100000 / 10000.0;
        if (k % 97 == 5)
            f.north = (*fixes)[k - 1].north + 1.0 / 60, f.east = (*fixes)[k - 1].east;  // a mile on
        if (k % 97 == 5) f.ident = (*fixes)[k - 1].ident;
        fixes->push_back(f);
        char row[128];
        snprintf(row, sizeof row, "%.6f %.6f %s ENRT %s 2105431 %s\n", f.north, f.east, f.ident.c_str(),
                 f.region.c_str(), f.ident.c_str());
        fixText += row;
    }
    std::string awyText = "I\n1100 Version - data cycle 2401\n\n";
    const char *const names[] = {"V1", "V2", "J3", "J4-V1", "T5", "LONGAIRWAYNAME1", "LONGAIRWAYNAME2", "Q6"};
    for (int k = 0; k < 2000; k++) {
        const MadeUpFix &a = (*fixes)[NextRandom(seed) % fixes->size()],
                        &b = (*fixes)[NextRandom(seed) % fixes->size()];
        char row[160];
        snprintf(row, sizeof row, "%s %s 11 %s %s 11 %c 1 40 179 %s\n", a.ident.c_str(), a.region.c_str(),
                 b.ident.c_str(), b.region.c_str(), "NNNNFB"[k % 6], names[k % 8]);
        awyText += row;
    }
    dir.Write("xplane/earth_fix.dat", fixText + "99\n");
    dir.Write("xplane/earth_awy.dat", awyText + "99\n");
}

class AirwayIndex : public ::testing::Test {
  protected:
    void SetUp() override
    {
        WriteAirways(dir_, &fixes_);
        testing::internal::CaptureStderr();
        ASSERT_EQ(ZELK_HostConfigure(dir_.path().c_str(), "", 98), 1);
        testing::internal::GetCapturedStderr();
        ASSERT_GT(zelk::Airways().size(), 100u);
    }
    TempDir dir_;
    std::vector<MadeUpFix> fixes_;
};

TEST_F(AirwayIndex, AgreesWithALookThroughTheTable)
{
    ExpectAirwayIndexAgreesWithAScan();
    ExpectAirwayIndexAgreesWithAScan(0.5);
}

// A route string names its airways and the points along them; each segment expands to the
// points of the first airway of its name through both ends, as a look through the table finds.
TEST_F(AirwayIndex, RouteStringsFindTheirAirways)
{
    const std::vector<zelk::DbAirway> &airways = zelk::Airways();
    int checked = 0;
    for (size_t a = 0; a < airways.size() && checked < 50; a += 7) {
        const zelk::DbAirway &airway = airways[a];
        if (airway.points.size() < 4) continue;
        const zelk::DbProcPoint &from = airway.points[0], &to = airway.points[3];
        // The first airway of the name through both ends, by a look through the table.
        const zelk::DbAirway *first = nullptr;
        int start = -1, end = -1;
        for (const zelk::DbAirway &other : airways) {
            if (strcmp(other.name, airway.name) != 0) continue;
            start = zelk::AirwayPointIndex(other, from.ident, from.lat, from.lon, 2);
            end = zelk::AirwayPointIndex(other, to.ident, to.lat, to.lon, 2);
            if (start >= 0 && end >= 0 && start != end) {
                first = &other;
                break;
            }
        }
        ASSERT_NE(first, nullptr);
        NavData *nav = ZELK_GetNAVData();
        nav->AcftLat = from.lat;
        nav->AcftLon = from.lon;
        zelk::RouteDraft draft;
        std::vector<WptRecord> records;
        zelk::RouteReport report;
        std::string route = std::string(from.ident) + " " + airway.name + " " + to.ident;
        ASSERT_TRUE(zelk::ReadRouteString(route, &draft)) << route;
        ASSERT_TRUE(zelk::BuildRoute(draft, &records, &report)) << route;
        // The ends are the waypoints of their identifiers nearest the point before: where the last
        // is another one than the airway's, so is the expansion.
        if (records.empty() ||
            zelk::DistanceNm(records.back().Lat, records.back().Lon, to.lat, to.lon) > 0.01)
            continue;
        ASSERT_EQ(report.airwaysNotFound.count, 0) << route;
        ASSERT_EQ(records.size(), static_cast<size_t>(abs(end - start) + 1)) << route;
        int step = end > start ? 1 : -1;
        for (size_t k = 0; k < records.size(); k++)
            EXPECT_STREQ(records[k].Ident,
                         first->points[static_cast<size_t>(start + step * static_cast<int>(k))].ident)
                << route;
        checked++;
    }
    EXPECT_GE(checked, 20);
}

}  // namespace
