// procedures_test.cpp - the runway, procedure, transition and airway lists and the airway
// waypoints, as the DEPARTURE, ARRIVAL and AIRWAYS pages read them.
#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

#include "fixture.h"

namespace {

class Lists : public ::testing::Test {
  protected:
    void SetUp() override
    {
        WriteSmallDatabase(dir_);
        ASSERT_EQ(ZELK_HostConfigure(dir_.path().c_str(), "", 98), 1);
        PlaceAircraft(10.0, 20.0);
        NavData *nav = ZELK_GetNAVData();
        // What the pages leave in the choices on entry.
        strcpy(nav->DepRwy, "   ");
        strcpy(nav->ArrRwy, "   ");
        strcpy(nav->DepSid, "      ");
        nav->SelName = nullptr;
        nav->SelRwy = nullptr;
    }
    // A copy of the first record of a search (as the plan keeps it).
    WptRecord Record(const char *ident, int type)
    {
        ZELK_FindAllWpts(ident);
        for (const WptRecord *r = ZELK_GetNAVData()->FoundWpts; r != nullptr; r = r->Next) {
            if (r->Type == type) return *r;
        }
        ADD_FAILURE() << ident << " not found";
        WptRecord none;
        memset(&none, 0, sizeof none);
        return none;
    }
    TempDir dir_;
};

TEST_F(Lists, FindRwysListsTheRunwayEndsMagnetic)
{
    WptRecord zzaa = Record("ZZAA", WPT_AIRPORT);
    double variation = ZELK_FindMagVar(zzaa.Lat, zzaa.Lon);
    ASSERT_NEAR(variation, 2.0, 0.3);  // the AAA VORTAC next door: 2 W
    EXPECT_EQ(ZELK_FindRwys(&zzaa), 6);
    struct Row {
        const char *designator;
        int heading, length;
        const char *surface, *ilsFreq, *ilsIdent;
    } rows[] = {
        {"16L", 182, 11901, "A", "110.30", "IZZA"},  // true 180 from the file
        {"34R", 2, 11901, "A", "", ""},              // true 360: magnetic 002
        {"09", 92, 8500, "C", "", ""},               // true course between the thresholds
        {"27", 272, 8500, "C", "", ""},
        {"04", 40, 3000, "G", "", ""},   // no heading: from the number
        {"22", 220, 3000, "G", "", ""},  // the closed 05/23 is left out
    };
    const NavData *nav = ZELK_GetNAVData();
    const RwyRecord *r = nav->RwyList;
    for (const Row &row : rows) {
        ASSERT_NE(r, nullptr) << row.designator;
        EXPECT_STREQ(r->Designator, row.designator);
        EXPECT_EQ(r->RwyHeading, row.heading) << row.designator;
        EXPECT_EQ(r->Length, row.length) << row.designator;
        EXPECT_STREQ(r->Surface, row.surface) << row.designator;
        EXPECT_STREQ(r->IlsFreq, row.ilsFreq) << row.designator;
        EXPECT_STREQ(r->IlsIdent, row.ilsIdent) << row.designator;
        r = r->Next;
    }
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(nav->RwyCount, 6);
}

TEST_F(Lists, FindRwysOfWhatIsNoAirportWithRunways)
{
    NavData *nav = ZELK_GetNAVData();
    WptRecord zzaa = Record("ZZAA", WPT_AIRPORT);
    ZELK_FindRwys(&zzaa);
    nav->SelRwy = nav->RwyList->Next;  // the page's choice, about to go stale
    WptRecord vor = Record("AAA", WPT_VOR);
    WptRecord strip = Record("ZZCC", WPT_AIRPORT);
    WptRecord *cases[] = {&vor, &strip, nullptr};
    for (WptRecord *c : cases) {
        EXPECT_EQ(ZELK_FindRwys(c), 0);
        EXPECT_EQ(nav->RwyList.get(), nullptr);
        EXPECT_EQ(nav->RwyCount, 0);
    }
    EXPECT_EQ(nav->SelRwy.get(), nullptr) << "a freed runway must not stay chosen";
}

struct NameRow {
    const char *kind;
    const char *runway;  // DepRwy (SID) or ArrRwy
    const char *names;
};

const NameRow NameRows[] = {
    {"SID", "   ", "NORTH1|SOUTH2|VERYLONGSI"},  // no runway chosen: all, names cut to 10
    {"SID", "09", "SOUTH2|VERYLONGSI"},          // NORTH1's common part is for 16L only
    {"SID", "16L", "NORTH1|VERYLONGSI"},
    {"SID", "27", "VERYLONGSI"},
    {"STAR", "   ", "ARRIV1"},
    {"STAR", "16L", "ARRIV1"},  // ALL
    {"APPROACH", "16L", "I16L"},
    {"APPROACH", "34R", ""},
    {"star", "   ", "ARRIV1"},
    {"DEPARTURE", "   ", ""},
    {"", "   ", ""},
};

TEST_F(Lists, FindNamesListsTheProceduresForTheChosenRunway)
{
    NavData *nav = ZELK_GetNAVData();
    WptRecord zzaa = Record("ZZAA", WPT_AIRPORT);
    for (const NameRow &r : NameRows) {
        bool sid = strcmp(r.kind, "SID") == 0;
        strcpy(sid ? nav->DepRwy : nav->ArrRwy, r.runway);
        int32_t count = ZELK_FindNames(&zzaa, r.kind);
        EXPECT_EQ(NameList(), r.names) << r.kind << " " << r.runway;
        EXPECT_EQ(count, nav->NameCount);
        strcpy(nav->DepRwy, "   ");
        strcpy(nav->ArrRwy, "   ");
    }
    // Another airport's procedures, and no airport at all.
    WptRecord zzbb = Record("ZZ-0002", WPT_AIRPORT);
    ZELK_FindNames(&zzbb, "SID");
    EXPECT_EQ(NameList(), "BETA1");
    EXPECT_EQ(ZELK_FindNames(nullptr, "SID"), 0);
    EXPECT_EQ(nav->NameList.get(), nullptr);
    WptRecord vor = Record("AAA", WPT_VOR);
    EXPECT_EQ(ZELK_FindNames(&vor, "SID"), 0);
}

TEST_F(Lists, FindTransListsTheTransitionsOfAProcedure)
{
    NavData *nav = ZELK_GetNAVData();
    WptRecord zzaa = Record("ZZAA", WPT_AIRPORT);
    struct Row {
        const char *kind, *name, *transitions;
    } rows[] = {
        {"SID", "NORTH1", "CCC|LONGT"},      // cut to 5; the common part is none
        {"SID", "NORTH1    ", "CCC|LONGT"},  // DepSid as the page leaves it, padded
        {"SID", "SOUTH2", "BB"},
        {"SID", "VERYLONGSI", ""},
        {"STAR", "ARRIV1", "FIXCC"},
        {"STAR", "NORTH1", ""},
        {"SID", "      ", ""},
        {"SID", nullptr, ""},
    };
    for (const Row &r : rows) {
        ZELK_FindTrans(&zzaa, r.kind, r.name);
        EXPECT_EQ(NameList(), r.transitions) << r.kind << " " << (r.name ? r.name : "null");
    }
    // Choosing a procedure, then asking for its transitions, replaces the list the choice
    // pointed into: the stale pointer is cleared, the name stays in DepSid.
    ZELK_FindNames(&zzaa, "SID");
    nav->SelName = nav->NameList;
    strcpy(nav->DepSid, nav->SelName->Name);
    ZELK_FindTrans(&zzaa, "SID", nav->DepSid);
    EXPECT_EQ(nav->SelName.get(), nullptr);
    EXPECT_EQ(NameList(), "CCC|LONGT");
}

TEST_F(Lists, AirwaysThroughAWaypointAndTheirPoints)
{
    NavData *nav = ZELK_GetNAVData();
    WptRecord from = Record("FIXAA", WPT_INTERSECTION);
    EXPECT_EQ(ZELK_FindAirways(&from), 3);
    EXPECT_EQ(NameList(), "V1|J2|LONGAIRWAYNAM");  // file order, names cut to 13

    nav->SelName = nav->NameList;  // V1
    EXPECT_EQ(ZELK_LoadAirwayWpts(), 5);
    EXPECT_EQ(FoundList(), "AAA/2 FIXAA/3 FIXBB/3 FIXCC/3 NOWHR/3");  // sequence order
    const WptRecord *first = nav->FoundWpts;
    const WptRecord *second = first->Next;
    EXPECT_STREQ(first->Name, "AAA");  // the VORTAC the airway starts at
    EXPECT_STREQ(second->Name, "FIXAA");
    EXPECT_EQ(first->LegDist, 0);
    EXPECT_NEAR(second->LegDist, ZELK_CalcWptDistance(first->Lat, first->Lon, second->Lat, second->Lon),
                1e-9);
    EXPECT_NEAR(second->Course, ZELK_CalcWptBearing(first->Lat, first->Lon, second->Lat, second->Lon), 1e-6);
    // The last point is in no table: a point of its own, variation interpolated.
    const WptRecord *last = second->Next->Next->Next;
    EXPECT_EQ(last->Class, CLASS_NAVAID);
    EXPECT_NEAR(last->Lat, Lat(10.8), 1e-12);

    nav->SelName = nav->NameList->Next->Next;  // the long name
    ZELK_LoadAirwayWpts();
    EXPECT_EQ(FoundList(), "FIXAA/3 FIXBB/3");
    nav->SelName = nullptr;  // nothing chosen: the first of the list
    ZELK_LoadAirwayWpts();
    EXPECT_EQ(FoundList(), "AAA/2 FIXAA/3 FIXBB/3 FIXCC/3 NOWHR/3");
}

TEST_F(Lists, NoAirwaysWhereNoneIs)
{
    NavData *nav = ZELK_GetNAVData();
    WptRecord far = Record("FIXAA", WPT_INTERSECTION);
    far.Lat = Lat(30.0);  // an FIXAA elsewhere is another point
    EXPECT_EQ(ZELK_FindAirways(&far), 0);
    EXPECT_EQ(nav->NameList.get(), nullptr);
    EXPECT_EQ(ZELK_LoadAirwayWpts(), 0);
    EXPECT_EQ(nav->FoundWpts.get(), nullptr);
    EXPECT_EQ(ZELK_FindAirways(nullptr), 0);
    // A chosen name that no airway has (a procedure list's record).
    WptRecord zzaa = Record("ZZAA", WPT_AIRPORT);
    ZELK_FindNames(&zzaa, "SID");
    nav->SelName = nav->NameList;
    EXPECT_EQ(ZELK_LoadAirwayWpts(), 0);
    EXPECT_EQ(FoundList(), "");
}

}  // namespace
