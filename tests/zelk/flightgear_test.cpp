// flightgear_test.cpp - the navigation data Debian ships with FlightGear (X-Plane's formats of
// 2013: fix 600, nav 810, awy 640, apt 1000, all gzipped; real data no one here wrote) read
// whole as the database's `xplane` folder: the load's counts and facts checked in the files, the
// airway index and the interpolated variations against their definitions.
// The data folder is the installed one or the copy scripts/setup fetches
// (cmake/FlightGearData.cmake); without either the test is skipped, saying so.
#include <gtest/gtest.h>
#include <math.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "airway_scan.h"
#include "fixture.h"

namespace {

const char FlightGearData[] = ZELK_FLIGHTGEAR_DATA;

const zelk::DbWpt *Only(const char *ident, int type)
{
    std::vector<uint32_t> found;
    zelk::FindIdent(ident, &found);
    const zelk::DbWpt *hit = nullptr;
    for (uint32_t i : found) {
        const zelk::DbWpt &w = zelk::Waypoints()[i];
        if (w.type != type) continue;
        if (hit != nullptr) return nullptr;  // more than one
        hit = &w;
    }
    return hit;
}

TEST(FlightGearData, TheWholeWorldLoadsWithItsFacts)
{
    if (FlightGearData[0] == '\0')
        GTEST_SKIP() << "FlightGear's navigation data are not here (scripts/setup test fetches them)";
    TempDir dir;
    ASSERT_EQ(symlink(FlightGearData, (dir.path() + "/xplane").c_str()), 0);
    testing::internal::CaptureStderr();
    ASSERT_EQ(ZELK_HostConfigure(dir.path().c_str(), "", 98), 1);
    std::string err = testing::internal::GetCapturedStderr();
    std::string xplane = dir.path() + "/xplane";
    EXPECT_EQ(err, "ZELK: " + xplane + "/Navaids/nav.dat.gz: 2 bad rows skipped\n" + "ZELK: " + xplane +
                       "/Navaids/fix.dat.gz: 4 bad rows skipped\n");

    // Every row of the four files: taken, or bad for a reason seen in the file (fixes named
    // "13.26" or in Cyrillic, two NDBs in Cyrillic).
    const zelk::LoadStats &stats = zelk::LastLoadStats();
    struct Count {
        zelk::XpFile file;
        int version;
        long rows, bad;
    } counts[] = {
        {zelk::XpFixes, 600, 119716, 4},
        {zelk::XpNavaids, 810, 20132, 2},  // NDB, VOR, localizer and DME rows
        {zelk::XpAirways, 640, 70291, 0},
        {zelk::XpAirports, 1000, 105059, 0},  // headers, runways, helipads, viewpoints, frequencies
    };
    for (const Count &c : counts) {
        EXPECT_EQ(stats.xpVersion[c.file], c.version) << zelk::XpFileNames[c.file];
        EXPECT_EQ(stats.xpRows[c.file], c.rows) << zelk::XpFileNames[c.file];
        EXPECT_EQ(stats.xpBad[c.file], c.bad) << zelk::XpFileNames[c.file];
    }
    size_t airports = 0;
    for (const zelk::DbWpt &w : zelk::Waypoints()) airports += w.type == WPT_AIRPORT;
    EXPECT_EQ(airports, 34032u) << "land airports, seaplane bases and heliports, the closed ones left out";

    // fix.dat: " 47.307692 -122.804919 HOOME"
    const zelk::DbWpt *hoome = Only("HOOME", WPT_INTERSECTION);
    ASSERT_NE(hoome, nullptr);
    EXPECT_NEAR(hoome->lat, Lat(47.307692), 1e-9);
    EXPECT_NEAR(hoome->lon, Lon(-122.804919), 1e-9);
    // nav.dat: "3  47.43536111 -122.30961111    354 11680 130   19.0 SEA  SEATTLE VORTAC"
    const zelk::DbWpt *sea = Only("SEA", WPT_VOR);
    ASSERT_NE(sea, nullptr);
    EXPECT_STREQ(sea->name, "SEATTLE VORTAC");
    EXPECT_EQ(sea->frequency, 1168000u);
    EXPECT_FLOAT_EQ(sea->magVar, -19.0f);
    // apt.dat only: "1       63 0 1 S50  AUBURN MUNI", one asphalt runway 16/34.
    const zelk::DbWpt *s50 = Only("S50", WPT_AIRPORT);
    ASSERT_NE(s50, nullptr);
    EXPECT_STREQ(s50->name, "AUBURN MUNI");
    EXPECT_EQ(s50->elevationFt, 63);
    ASSERT_EQ(s50->runwayCount, 2u);
    EXPECT_STREQ(zelk::Runways()[s50->firstRunway].designator, "16");
    // KSEA's 16L (11,901 ft of concrete) and its localizer ISNQ 110.30 from nav.dat.
    const zelk::DbWpt *ksea = Only("KSEA", WPT_AIRPORT);
    ASSERT_NE(ksea, nullptr);
    EXPECT_EQ(ksea->wclass, CLASS_LARGE_AIRPORT);
    EXPECT_EQ(ksea->runwayCount, 6u);
    const zelk::DbRunway &r16l = zelk::Runways()[ksea->firstRunway];
    EXPECT_STREQ(r16l.designator, "16L");
    EXPECT_EQ(r16l.lengthFt, 11901);
    EXPECT_EQ(r16l.surface, 'C');
    const zelk::DbIls *ils = zelk::FindIls("KSEA", "16L");
    ASSERT_NE(ils, nullptr);
    EXPECT_STREQ(ils->ident, "ISNQ");
    EXPECT_EQ(ils->frequency, 1103000u);
    // awy.dat: V4 runs JAWBN DIGGN LOFAL SEA (and on east of Seattle).
    std::vector<uint32_t> through;
    zelk::FindAirwaysThrough("DIGGN", Lat(47.947175), Lon(-122.766689), 1, &through);
    bool v4 = false;
    for (uint32_t a : through) {
        const zelk::DbAirway &airway = zelk::Airways()[a];
        if (strcmp(airway.name, "V4") != 0) continue;
        std::string points = " ";
        for (const zelk::DbProcPoint &p : airway.points) points += std::string(p.ident) + " ";
        EXPECT_TRUE(points.find(" JAWBN DIGGN LOFAL SEA ") != std::string::npos ||
                    points.find(" SEA LOFAL DIGGN JAWBN ") != std::string::npos)
            << points;
        v4 = true;
    }
    EXPECT_TRUE(v4);

    // The airway index against a look through the table, on the world's 9,802 airway pieces.
    ExpectAirwayIndexAgreesWithAScan();

    // The variations the load interpolates on its grid, against the four-navaid mean there. Of
    // the 3,709 VORs, 527 publish 0 and some a value of the other sign than their neighbours:
    // the mean follows such a VOR's value close to it, the grid does not. Within 0.4 degree for
    // half of the waypoints, 3 for 99 in 100, 15 at most.
    std::vector<double> differences;
    for (const zelk::DbWpt &w : zelk::Waypoints())
        if (!(w.magVar == w.magVar)) differences.push_back(fabs(w.variation - ZELK_FindMagVar(w.lat, w.lon)));
    std::sort(differences.begin(), differences.end());
    ASSERT_GT(differences.size(), 100000u);
    EXPECT_LE(differences[differences.size() / 2], 0.4);
    EXPECT_LE(differences[differences.size() * 99 / 100], 3);
    EXPECT_LE(differences.back(), 15);
}

}  // namespace
