// cdu_world.h - a small world of the fake library for driving every CDU page: a plan from
// KSEA to KPDX, those waypoints in the database with their facility information, runways,
// departure and arrival procedures with transitions, airways through SEA, stored routes.
// Used by the key-sequence fuzzer and the NavData ownership test. LongTexts() then fills every
// text the library hands out to its full width, as a worst case for the pages' lines.
#ifndef TESTS_FUZZ_CDU_WORLD_H
#define TESTS_FUZZ_CDU_WORLD_H

#include <stdio.h>
#include <string.h>

#include "tests/support/fake_zelk.h"

namespace cduworld {

inline RwyRecord Runway(const char *designator, int heading)
{
    RwyRecord runway{};
    snprintf(runway.Designator, sizeof runway.Designator, "%s", designator);
    runway.RwyHeading = heading;
    runway.Length = 9000;
    memcpy(runway.Surface, "A", 2);
    memcpy(runway.IlsFreq, "110.30", 7);
    return runway;
}

inline WptInfos Infos(const char *description, const char *frequency)
{
    WptInfos infos{};
    snprintf(infos.Description, sizeof infos.Description, "%s", description);
    memcpy(infos.LatPrefix, "N", 2);
    memcpy(infos.LonPrefix, "W", 2);
    memcpy(infos.State, "WA", 3);
    memcpy(infos.Elevation, "433FT", 6);
    snprintf(infos.Frequency, sizeof infos.Frequency, "%s", frequency);
    return infos;
}

// Call after fake::Reset() and before the gauge is installed.
inline void Build()
{
    const WptRecord plan[] = {fake::Wpt("KSEA", 0, 47.45, -122.31), fake::Wpt("SEA", 2, 47.43, -122.31),
                              fake::Wpt("BTG", 2, 45.75, -122.59), fake::Wpt("KPDX", 0, 45.59, -122.60)};
    fake::SetPlan(plan, 4);
    for (const WptRecord &wpt : plan) fake::AddToDatabase(wpt);
    fake::AddToDatabase(fake::Wpt("SEA", 1, 47.40, -122.30));  // a second SEA to choose from
    fake::AddToDatabase(fake::Wpt("ALPSE", 3, 47.10, -122.40));
    fake::AddToDatabase(fake::Wpt("OLM", 2, 46.97, -122.90));
    fake::AddToDatabase(fake::Wpt("KOLM", 0, 46.97, -122.90));
    fake::SetInfos("KSEA", 0, Infos("SEATTLE TACOMA INTL", "118.00"));
    fake::SetInfos("KPDX", 0, Infos("PORTLAND INTL", "128.35"));
    fake::SetInfos("SEA", 2, Infos("SEATTLE VORTAC", "116.80"));
    fake::SetInfos("BTG", 2, Infos("BATTLE GROUND VORTAC", "116.60"));
    fake::SetInfos("SEA", 1, Infos("SEATTLE LOCATOR", "362"));
    const RwyRecord sea[] = {Runway("16L", 161), Runway("16R", 161), Runway("34L", 341), Runway("34R", 341)};
    fake::SetRunways("KSEA", sea, 4);
    const RwyRecord pdx[] = {Runway("10L", 101), Runway("10R", 101), Runway("28L", 281)};
    fake::SetRunways("KPDX", pdx, 3);
    fake::SetRunways("KOLM", pdx, 1);
    fake::SetNames("KSEA/SID", {"HAROB6", "BANGR9", "SUMMA2"});
    fake::SetNames("KSEA/SID/HAROB6", {"ALPSE", "BKE", "CHINS"});
    fake::SetNames("KPDX/STAR", {"HHOOD4", "WHAMY4"});
    fake::SetNames("KPDX/STAR/WHAMY4", {"LTJ", "YKM"});
    fake::SetNames("KPDX/APPROACH", {"I10L", "I28L"});
    fake::SetNames("KPDX/APP", {"I10L", "I28L"});
    fake::SetNames("AIRWAYS/SEA", {"V23", "J501"});
    fake::SetNames("AIRWAYS/BTG", {"V23"});
    const WptRecord v23[] = {fake::Wpt("SEA", 2, 47.43, -122.31), fake::Wpt("OLM", 2, 46.97, -122.90),
                             fake::Wpt("BTG", 2, 45.75, -122.59)};
    fake::SetAirwayWpts("V23", v23, 3);
    fake::SetAirwayWpts("J501", v23 + 1, 2);
    fake::SetNames("ROUTES", {"KSEAKPDX", "HOME", "R1"});
    fake::SetNearest(fake::Wpt("SEA", 2, 47.43, -122.31));
    fake::SetMagVar(-15.5);
    fake::SetFlightDistance(123.4);
}

// Every text of the library's records and lists at its longest: identifiers and names of 11
// characters, list names of 13, messages of 24, the route name of 15, facility texts full.
inline void LongTexts()
{
    NavData &nav = fake::Data();
    for (int i = 0; i < fake::PlanCount(); i++) {
        WptRecord *wpt = fake::PlanAt(i);
        snprintf(wpt->Ident, sizeof wpt->Ident, "%c%s", 'A' + i, "WWWWWWWWWW");
        snprintf(wpt->Name, sizeof wpt->Name, "%c%s", 'A' + i, "MMMMMMMMMM");
    }
    for (int i = 0; i < 8; i++)
        snprintf(nav.MsgLines[i], sizeof nav.MsgLines[i], "%d%s", i, "WWWWWWWWWWWWWWWWWWWWWWW");
    nav.MsgPending = 1;
    snprintf(nav.RteName, sizeof nav.RteName, "%s", "WWWWWWWWWWWWWWW");
    WptInfos full{};
    memset(full.Description, 'W', sizeof full.Description - 1);
    memset(full.LatPrefix, 'N', sizeof full.LatPrefix - 1);
    memset(full.State, 'W', sizeof full.State - 1);
    memset(full.LonPrefix, 'W', sizeof full.LonPrefix - 1);
    memset(full.Elevation, '9', sizeof full.Elevation - 1);
    memset(full.Frequency, '9', sizeof full.Frequency - 1);
    WptRecord found[3];
    for (int i = 0; i < 3; i++) {
        char ident[12];
        snprintf(ident, sizeof ident, "%c%s", 'X' + i, "WWWWWWWWWW");
        found[i] = fake::Wpt(ident, i, 47, -122);
        fake::AddToDatabase(found[i]);
        fake::SetInfos(ident, i, full);
    }
    fake::SetFound(found, 3);
    RwyRecord runways[2] = {Runway("16LWWWWWWWWWWWWWWWWWWWW", 160), Runway("34RWWWWWWWWWWWWWWWWWWWW", 340)};
    memset(runways[0].IlsFreq, '9', sizeof runways[0].IlsFreq - 1);
    memset(runways[0].IlsIdent, 'W', sizeof runways[0].IlsIdent - 1);
    fake::SetRunways("XWWWWWWWWWW", runways, 2);
    fake::SetNames("XWWWWWWWWWW/SID", {"WWWWWWWWWWWWW", "MMMMMMMMMMMMM"});
    fake::SetNames("ROUTES", {"WWWWWWWWWWWWW"});
}

}  // namespace cduworld

#endif
