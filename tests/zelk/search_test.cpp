// search_test.cpp - identifier, nearest and region searches and the facility information,
// on the small fixture database and on tiny ones that put points where grids go wrong.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

#include "fixture.h"

namespace {

const double NmPerDeg = 3440.065 * M_PI / 180;  // one degree of a great circle

class Search : public ::testing::Test {
  protected:
    void SetUp() override
    {
        WriteSmallDatabase(dir_);
        ASSERT_EQ(ZELK_HostConfigure(dir_.path().c_str(), "", 98), 1);
        PlaceAircraft(10.2, 20.0);  // on the AAA intersection
    }
    TempDir dir_;
};

struct IdentRow {
    const char *entry;
    const char *found;  // FoundList() afterwards
};

// Aircraft on the AAA intersection: the fix, then the VORTAC 9 NM south, then the NDB 108 NM
// north. The DME beside the VORTAC is not a waypoint of its own.
const IdentRow IdentRows[] = {
    {"AAA", "AAA/3 AAA/2 AAA/1"},
    {"aaa            ", "AAA/3 AAA/2 AAA/1"},  // the entry field's padding, any case
    {"  AAA", "AAA/3 AAA/2 AAA/1"},
    {"AAA ZZAA", "AAA/3 AAA/2 AAA/1"},  // up to the first blank
    {"ZZAA", "ZZAA/0"},
    {"ZZBB", "ZZBB/0"},     // the GPS code of a made-up identifier
    {"ZZ-0002", "ZZBB/0"},  // and the made-up one itself
    {"TTT", "TTT/2"},       // a lone TACAN stands for a VOR
    {"BB", "BB/1"},
    {"ZZCL", ""},  // closed airports are left out
    {"QQQ", ""},
    {"", ""},
    {"     ", ""},
    {"A*A", ""},
    {"ABCDEFGHIJKLMNOP", ""},
};

TEST_F(Search, FindAllWptsListsExactMatchesNearestFirst)
{
    for (const IdentRow &r : IdentRows) {
        int32_t count = ZELK_FindAllWpts(r.entry);
        EXPECT_EQ(FoundList(), r.found) << '"' << r.entry << '"';
        EXPECT_EQ(count, ZELK_GetNAVData()->FoundCount) << r.entry;
        EXPECT_EQ(ZELK_GetNAVData()->FoundWpts.get() == nullptr, r.found[0] == '\0') << r.entry;
    }
    EXPECT_EQ(ZELK_FindAllWpts(nullptr), 0);
    EXPECT_EQ(ZELK_GetNAVData()->FoundWpts.get(), nullptr);

    PlaceAircraft(12.0, 20.0);  // on the NDB: the order follows the aircraft
    ZELK_FindAllWpts("AAA");
    EXPECT_EQ(FoundList(), "AAA/1 AAA/3 AAA/2");
}

TEST_F(Search, FoundRecordsCarryTheDatabaseFields)
{
    ASSERT_EQ(ZELK_FindAllWpts("AAA"), 3);
    const WptRecord *fix = ZELK_GetNAVData()->FoundWpts;
    const WptRecord *vor = fix->Next;
    EXPECT_STREQ(vor->Name, "AAA");
    EXPECT_EQ(vor->Class, CLASS_NAVAID);
    EXPECT_NEAR(vor->Lat, Lat(10.05), 1e-12);
    EXPECT_NEAR(vor->Lon, Lon(20.0), 1e-12);
    EXPECT_NEAR(vor->MagVar, 2.0, 1e-6);  // published, east negative in the file
    EXPECT_NEAR(vor->LegDist, 0.15 * NmPerDeg, 0.01);
    EXPECT_NEAR(fix->LegDist, 0, 1e-9);
    // Interpolated on the variation grid at load: near the four-navaid mean ZELK_FindMagVar gives
    // (variation_test.cpp, world_test.cpp).
    EXPECT_NEAR(fix->MagVar, ZELK_FindMagVar(fix->Lat, fix->Lon), 0.5);

    ASSERT_EQ(ZELK_FindAllWpts("ZZAA"), 1);
    EXPECT_EQ(ZELK_GetNAVData()->FoundWpts->Class, CLASS_LARGE_AIRPORT);
    ASSERT_EQ(ZELK_FindAllWpts("ZZCC"), 1);  // no runway rows
    EXPECT_EQ(ZELK_GetNAVData()->FoundWpts->Class, CLASS_OTHER_AIRPORT);
}

TEST_F(Search, GetNearestWptTakesTheTypeAsked)
{
    // Beside the heliport: it and other airports without runways are not candidates.
    WptRecord r = ZELK_GetNearestWpt(WPT_AIRPORT, Lat(10.01), Lon(20.01));
    EXPECT_STREQ(r.Ident, "ZZAA");
    EXPECT_EQ(r.Type, WPT_AIRPORT);
    EXPECT_NEAR(r.LegDist, ZELK_CalcWptDistance(Lat(10.01), Lon(20.01), Lat(10), Lon(20)), 1e-9);
    EXPECT_EQ(r.Prev.get(), nullptr);
    EXPECT_EQ(r.Next.get(), nullptr);
    // On FIXCC and on the CCC VOR (beside the ZZCC strip, which has no runways): the nearest of
    // the type asked for, whatever else is nearer.
    struct Kind {
        int32_t kind;
        double north;
        const char *ident;
    } kinds[] = {
        {WPT_AIRPORT, 10.6, "ZZBB"}, {WPT_INTERSECTION, 10.6, "FIXCC"},
        {WPT_VOR, 10.6, "CCC"},      {WPT_NDB, 10.6, "BB"},
        {WPT_AIRPORT, 11.0, "ZZBB"}, {WPT_VOR, 11.0, "CCC"},
        {-1, 10.6, "FIXCC"},         {4, 11.0, "CCC"},  // no type: the nearest of any
    };
    for (const Kind &k : kinds) {
        r = ZELK_GetNearestWpt(k.kind, Lat(k.north), Lon(20.0));
        EXPECT_STREQ(r.Ident, k.ident) << k.kind << " at " << k.north;
        if (k.kind >= 0 && k.kind <= WPT_INTERSECTION) {
            EXPECT_EQ(r.Type, k.kind) << k.kind;
        }
    }
    // Far out over empty ocean the nearest is still found, however far.
    r = ZELK_GetNearestWpt(WPT_AIRPORT, Lat(-40), Lon(-30));
    EXPECT_NE(r.Ident[0], '\0');
    EXPECT_GT(r.LegDist, 3000);
}

// Points where a 1-degree grid can miss the nearest: across the date line, over a pole, and
// in the next cell when a farther one shares the aircraft's cell.
TEST(SearchGrid, NearestAcrossTheDateLineAndThePole)
{
    TempDir dir;
    dir.Write("fixes.csv", "ident,latitude_deg,longitude_deg,region\n"
                           "EAST,0,179.9,XX\n"
                           "WEST,0,-179.5,XX\n"
                           "POLE,89.5,100,XX\n"
                           "LOW,88,-80,XX\n"
                           "SAME,45.9,10.98,XX\n"
                           "NEXT,45.5,11.02,XX\n");
    ASSERT_EQ(ZELK_HostConfigure(dir.path().c_str(), "", 98), 1);
    struct Row {
        double north, east;
        const char *nearest;
    } rows[] = {
        {0, -179.95, "EAST"},  // 0.15 degrees west across the line, 0.45 east
        {0, 179.99, "EAST"},
        {89.9, -80, "POLE"},    // 0.6 degrees over the pole, 1.9 down the meridian
        {45.5, 10.98, "NEXT"},  // 1.7 NM into the next cell; SAME is 24 NM off in this one
    };
    for (const Row &r : rows) {
        WptRecord w = ZELK_GetNearestWpt(WPT_INTERSECTION, Lat(r.north), Lon(r.east));
        EXPECT_STREQ(w.Ident, r.nearest) << r.north << " " << r.east;
    }
}

struct RegionRow {
    int32_t wptClass;
    double north, east;
    const char *found;
};

const RegionRow RegionRows[] = {
    {0, 10.0, 20.0, "ZZAA/0 DUP/0 ZZBB/0"},  // airports with runways only
    {1, 10.0, 20.0, "BB/1 AAA/1"},
    {2, 10.0, 20.0, "AAA/2 TTT/2 CCC/2"},
    {3, 10.0, 20.0, "AAA/3 FIXAA/3 FIXBB/3 FIXCC/3"},
    {1, 14.0, 20.0, "AAA/1"},  // BB is 210 NM away: beyond the 200 NM radius
    {0, -40.0, -30.0, ""},
    {4, 10.0, 20.0, ""},
    {-1, 10.0, 20.0, ""},
};

TEST_F(Search, FindRegionWptsListsAClassNearestFirst)
{
    for (const RegionRow &r : RegionRows) {
        PlaceAircraft(r.north, r.east);
        ZELK_FindAllWpts("ZZAA");  // a list the region search must replace
        int32_t tested = ZELK_TestRegionWpts(r.wptClass);
        EXPECT_EQ(FoundList(), "ZZAA/0") << "the test leaves the list alone";
        int32_t count = ZELK_FindRegionWpts(r.wptClass);
        EXPECT_EQ(FoundList(), r.found) << r.wptClass << " at " << r.north;
        EXPECT_EQ(count, tested);
        double last = 0;
        for (const WptRecord *w = ZELK_GetNAVData()->FoundWpts; w != nullptr; w = w->Next) {
            double nm =
                ZELK_CalcWptDistance(ZELK_GetNAVData()->AcftLat, ZELK_GetNAVData()->AcftLon, w->Lat, w->Lon);
            EXPECT_NEAR(w->LegDist, nm, 1e-6) << w->Ident;
            EXPECT_GE(w->LegDist, last);
            last = w->LegDist;
        }
    }
}

TEST(SearchRegion, KeepsTheNearest64)
{
    TempDir dir;
    std::string fixes = "ident,latitude_deg,longitude_deg,region\n";
    for (int i = 70; i >= 1; i--)
        fixes += "F" + std::to_string(i) + ",1," + std::to_string(i * 0.02) + ",XX\n";
    dir.Write("fixes.csv", fixes);
    ASSERT_EQ(ZELK_HostConfigure(dir.path().c_str(), "", 98), 1);
    PlaceAircraft(1, 0);
    EXPECT_EQ(ZELK_FindRegionWpts(3), 64);
    EXPECT_EQ(ZELK_TestRegionWpts(3), 64);
    const WptRecord *w = ZELK_GetNAVData()->FoundWpts;
    EXPECT_STREQ(w->Ident, "F1");
    while (w->Next != nullptr) w = w->Next;
    EXPECT_STREQ(w->Ident, "F64");
    EXPECT_EQ(w->ListIndex, 64);
}

struct InfoRow {
    const char *ident;
    int type;
    const char *description, *state, *elevation, *frequency;
};

const InfoRow InfoRows[] = {
    {"ZZAA", 0, "ALPHA INTERNATIONAL, \"MAI", "AL", "433FT", "118.02"},  // name cut to 25, first ATIS
    {"ZZBB", 0, "BETA-VILLE AEROPORT", "BE", "-12FT", "127.10"},         // D-ATIS counts
    {"ZZCC", 0, "CHARLIE STRIP", "AL", "", ""},                          // no elevation, no ATIS
    {"DUP", 0, "DUP NEAR", "AL", "14572F", ""},                          // the unit cut to fit
    {"AAA", 2, "ALPHA", "AL", "354FT", "116.80"},
    {"AAA", 1, "ALPHA FAR", "ZZ", "", "362"},
    {"BB", 1, "BRAVO", "ZZ", "20FT", "362.5"},
    {"FIXAA", 3, "FIXAA", "AL", "", ""},
};

TEST_F(Search, GetWptInfosDescribesTheFacility)
{
    for (const InfoRow &r : InfoRows) {
        ZELK_FindAllWpts(r.ident);
        const WptRecord *w = ZELK_GetNAVData()->FoundWpts;
        while (w != nullptr && w->Type != r.type) w = w->Next;
        ASSERT_NE(w, nullptr) << r.ident;
        WptInfos infos = ZELK_GetWptInfos(*w);
        EXPECT_STREQ(infos.Description, r.description) << r.ident;
        EXPECT_STREQ(infos.State, r.state) << r.ident;
        EXPECT_STREQ(infos.Elevation, r.elevation) << r.ident;
        EXPECT_STREQ(infos.Frequency, r.frequency) << r.ident;
        EXPECT_STREQ(infos.LatPrefix, "LAT");
        EXPECT_STREQ(infos.LonPrefix, "LON");
    }
}

TEST_F(Search, GetWptInfosOfRecordsNotFromASearch)
{
    // A copy that kept only identifier, type and position (a stored route) finds its facility.
    WptRecord r;
    memset(&r, 0, sizeof r);
    strcpy(r.Ident, "AAA");
    r.Type = WPT_VOR;
    r.Lat = Lat(10.06);
    r.Lon = Lon(20.0);
    EXPECT_STREQ(ZELK_GetWptInfos(r).Frequency, "116.80");
    // A pilot's own point, and a record whose identifier is unknown: no facility.
    r.Class = CLASS_PILOT_DEFINED;
    EXPECT_STREQ(ZELK_GetWptInfos(r).Description, "PILOT DEFINED WPT");
    EXPECT_STREQ(ZELK_GetWptInfos(r).Frequency, "");
    r.Class = CLASS_NAVAID;
    memcpy(r.Ident, "NOSUCHIDENTX", 12);  // no NUL in the field
    WptInfos infos = ZELK_GetWptInfos(r);
    EXPECT_STREQ(infos.Description, "NOSUCHIDENT");
    EXPECT_STREQ(infos.Frequency, "");
}

}  // namespace
