// world_test.cpp - searches on the bundled world database (data/navdb): Seattle by its
// identifiers, the nearest waypoint where nothing is close, and the indexes against a plain
// scan of the whole table.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

class World : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        testing::internal::CaptureStderr();
        loaded_ = ZELK_HostConfigure(BundledDatabase().c_str(), "", 98);
        loadMessages_ = testing::internal::GetCapturedStderr();
    }
    void SetUp() override
    {
        // Another suite may have loaded its own fixture since.
        if (zelk::DatabaseDir() != BundledDatabase()) ZELK_HostConfigure(BundledDatabase().c_str(), "", 98);
        ASSERT_EQ(loaded_, 1) << loadMessages_;
        PlaceAircraft(47.4491, -122.3111);  // KSEA
        NavData *nav = ZELK_GetNAVData();
        memset(nav->DepRwy, 0, sizeof nav->DepRwy);  // no runway chosen
    }
    static int loaded_;
    static std::string loadMessages_;
};
int World::loaded_;
std::string World::loadMessages_;

// The bundled files load without a bad row and without a word on stderr: the rows the library
// refuses were taken out by data/navdb/clean_ourairports.py, and the runways and frequencies
// filed under an airport's former identifier are matched by its id.
TEST_F(World, TheBundledFilesLoadWithoutABadRow)
{
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    EXPECT_EQ(stats.badTotal, 0) << loadMessages_;
    EXPECT_EQ(loadMessages_, "");
    EXPECT_GT(stats.rows[zelk::FileAirports], 5000);
    EXPECT_GT(stats.rows[zelk::FileNavaids], 10000);
    for (int f = 0; f < zelk::DbFileCount; f++) EXPECT_GT(stats.rows[f], 0) << zelk::DbFileNames[f];
}

TEST_F(World, KseaIsSeattleTacoma)
{
    ASSERT_EQ(ZELK_FindAllWpts("KSEA "), 1);
    const WptRecord *r = ZELK_GetNAVData()->FoundWpts;
    EXPECT_EQ(r->Type, WPT_AIRPORT);
    EXPECT_EQ(r->Class, CLASS_LARGE_AIRPORT);
    EXPECT_NEAR(r->Lat * zelk::DegPerRad, 47.449, 0.001);
    EXPECT_NEAR(r->Lon * zelk::DegPerRad, 122.311, 0.001);  // west positive
    EXPECT_NEAR(r->MagVar, -17, 2);                         // about 17 degrees east there
    WptInfos infos = ZELK_GetWptInfos(*r);
    EXPECT_STREQ(infos.Description, "SEATTLE-TACOMA INTERNATIO");
    EXPECT_STREQ(infos.State, "WA");
    EXPECT_STREQ(infos.Elevation, "433FT");
    EXPECT_STREQ(infos.Frequency, "118.00");  // its ATIS
    char lat[16], lon[16];
    ZELK_GetStringPos(r->Lat, r->Lon, lat, lon);
    EXPECT_STREQ(lat, "N 47 26.9");
    EXPECT_STREQ(lon, "W122 18.7");
    EXPECT_GE(ZELK_FindRwys(const_cast<WptRecord *>(r)), 6);
    EXPECT_STREQ(ZELK_GetNAVData()->RwyList->Designator, "16C");
    WptRecord copy = *r;
    ZELK_FindNames(&copy, "SID");
    EXPECT_EQ(NameList(), "KAVRN1|PUGTA2|SEATL3");
}

TEST_F(World, SeaIsTheSeattleVortacAndEverySeaElse)
{
    int32_t count = ZELK_FindAllWpts("SEA");
    ASSERT_GE(count, 1);
    const WptRecord *first = ZELK_GetNAVData()->FoundWpts;
    EXPECT_EQ(first->Type, WPT_VOR);
    EXPECT_LT(first->LegDist, 2);
    EXPECT_STREQ(ZELK_GetWptInfos(*first).Frequency, "116.80");
    double last = 0;
    for (const WptRecord *r = first; r != nullptr; r = r->Next) {
        EXPECT_STREQ(r->Ident, "SEA");
        EXPECT_GE(r->LegDist, last);
        last = r->LegDist;
    }
    EXPECT_EQ(FoundList().find("BROKEN"), std::string::npos);
}

// The nearest waypoint of ZELK_GetNearestWpt's `kind` (WptType, else any) by a scan of every
// database waypoint.
int32_t NearestByScan(double lat, double lon, int kind = WPT_AIRPORT)
{
    int32_t best = -1;
    double bestNm = 1e9;
    const std::vector<zelk::DbWpt> &wpts = zelk::Waypoints();
    for (size_t i = 0; i < wpts.size(); i++) {
        const zelk::DbWpt &w = wpts[i];
        bool usableAirport = w.type == WPT_AIRPORT && w.wclass < CLASS_OTHER_AIRPORT;  // not Class 3
        bool candidate = kind == WPT_AIRPORT ? usableAirport
                         : kind == WPT_NDB || kind == WPT_VOR || kind == WPT_INTERSECTION
                             ? w.type == kind
                             : w.type != WPT_AIRPORT || usableAirport;
        if (!candidate) continue;
        double nm = zelk::DistanceNm(lat, lon, w.lat, w.lon);
        if (nm < bestNm) bestNm = nm, best = static_cast<int32_t>(i);
    }
    return best;
}

TEST_F(World, NearestWaypointAgreesWithAScanEvenWhereNothingIsClose)
{
    struct Row {
        const char *where;
        double north, east, atLeastNm;
    } rows[] = {
        {"North Pacific", 35, -150, 400},  {"South Atlantic", -45, -15, 500},
        {"Southern Ocean", -62, 100, 500}, {"North Pole", 90, 0, 200},
        {"date line", 0, 180, 100},        {"Seattle", 47.4491, -122.3111, 0},
    };
    for (const Row &r : rows) {
        WptRecord w = ZELK_GetNearestWpt(0, Lat(r.north), Lon(r.east));
        ASSERT_NE(w.Ident[0], '\0') << r.where;
        int32_t scan = NearestByScan(Lat(r.north), Lon(r.east));
        EXPECT_STREQ(w.Ident, zelk::Waypoints()[static_cast<size_t>(scan)].ident) << r.where;
        EXPECT_GE(w.LegDist, r.atLeastNm) << r.where;
        EXPECT_NEAR(w.LegDist, ZELK_CalcWptDistance(Lat(r.north), Lon(r.east), w.Lat, w.Lon), 1e-6);
    }
    EXPECT_STREQ(ZELK_GetNearestWpt(0, Lat(47.4491), Lon(-122.3111)).Ident, "KSEA");
    // Every kind, anywhere: near the waypoints and far out alike.
    uint32_t seed = 5;
    for (int k = 0; k < 150; k++) {
        double north = -90 + NextRandom(seed) % 18000 / 100.0;
        double east = -180 + NextRandom(seed) % 36000 / 100.0;
        for (int kind : {int(WPT_AIRPORT), int(WPT_NDB), int(WPT_VOR), int(WPT_INTERSECTION), -1}) {
            WptRecord w = ZELK_GetNearestWpt(kind, Lat(north), Lon(east));
            int32_t scan = NearestByScan(Lat(north), Lon(east), kind);
            EXPECT_STREQ(w.Ident, zelk::Waypoints()[static_cast<size_t>(scan)].ident)
                << "kind " << kind << " at " << north << " " << east;
        }
    }
}

TEST_F(World, RegionListsAroundSeattle)
{
    ASSERT_GT(ZELK_FindRegionWpts(2), 3);
    const WptRecord *r = ZELK_GetNAVData()->FoundWpts;
    EXPECT_STREQ(r->Ident, "SEA");
    for (; r != nullptr; r = r->Next) EXPECT_LE(r->LegDist, 200);
    ASSERT_GT(ZELK_FindRegionWpts(0), 3);
    EXPECT_STREQ(ZELK_GetNAVData()->FoundWpts->Ident, "KSEA");
    EXPECT_GT(ZELK_FindRegionWpts(3), 10);  // the demonstration intersections
    EXPECT_EQ(FoundList().find("BROKEN"), std::string::npos);
}

TEST_F(World, MagneticVariationFollowsThePublishedValues)
{
    struct Row {
        const char *where;
        double north, east, variationWest, tolerance;
    } rows[] = {
        {"Seattle", 47.45, -122.31, -17, 3},
        {"London", 51.47, -0.45, 0, 3},
        {"New York", 40.64, -73.78, 13, 3},
        {"Sydney", -33.94, 151.18, -12, 3},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(ZELK_FindMagVar(Lat(r.north), Lon(r.east)), r.variationWest, r.tolerance) << r.where;
    }
}

// The variation a waypoint without one of its own carries is interpolated on the load's grid
// (zelk/variation.h): on the world's navaids, within 0.1 degree of the four-navaid mean there
// (ZELK_FindMagVar) for half of the waypoints, 0.75 for 99 in 100, and 4.5 at most, where a
// VOR publishes a value apart from its neighbours'. A published one is carried as it is.
TEST_F(World, TheLoadsVariationsStayNearTheFourNavaidMean)
{
    std::vector<double> differences;
    for (const zelk::DbWpt &w : zelk::Waypoints()) {
        if (w.magVar == w.magVar) {
            EXPECT_EQ(w.variation, w.magVar) << w.ident;
            continue;
        }
        differences.push_back(fabs(w.variation - ZELK_FindMagVar(w.lat, w.lon)));
    }
    ASSERT_GT(differences.size(), 5000u);
    std::sort(differences.begin(), differences.end());
    EXPECT_LE(differences[differences.size() / 2], 0.1);
    EXPECT_LE(differences[differences.size() * 99 / 100], 0.75);
    EXPECT_LE(differences.back(), 4.5);
}

}  // namespace
