// hold_test.cpp - the holding entry by sector, the holding flown by a simulated aircraft,
// its leg by time or distance, and the resume at the fix.
#include <set>

#include "tests/zelk_guidance/guidance_fixture.h"

namespace {

class HoldTest : public GuidanceTest {
  protected:
    // A holding at HFIX (0 N 0 E), inbound `inbound` magnetic, one-minute legs.
    void DefineHold(double inbound, int turnLeft)
    {
        nav->HoldFix = Wpt("HFIX", 0, 0);
        nav->HoldInbound = inbound;
        nav->HoldDir = zelk::WrapDeg360(inbound + 180);
        nav->HoldTurnLeft = turnLeft;
        nav->HoldTime = 1.0;
        nav->HoldDist = 0;
    }
    // The aircraft `nm` out, on the true course `courseToFix` to the fix.
    void PlaceOnCourseToFix(double courseToFix, double nm, double *lat, double *lon)
    {
        zelk::PointAt(nav->HoldFix.Lat, nav->HoldFix.Lon, courseToFix + 180, nm, lat, lon);
        nav->AcftLat = *lat;
        nav->AcftLon = *lon;
    }
};

struct EntryCase {
    int turnLeft;
    double inbound, variation, courseToFix;  // magnetic inbound, West variation, true course
    int entry;                               // 0 direct, 1 teardrop, 2 parallel
};

// Relative = magnetic course to the fix - inbound. Right turns: direct from -70 to +110,
// teardrop above +110, parallel below -70; left turns the mirror image.
const EntryCase EntryCases[] = {
    {0, 360, 0, 0, 0},
    {0, 360, 0, 90, 0},
    {0, 360, 0, 110, 0},
    {0, 360, 0, 111, 1},
    {0, 360, 0, 150, 1},
    {0, 360, 0, 179, 1},
    {0, 360, 0, 230, 2},
    {0, 360, 0, 289, 2},
    {0, 360, 0, 291, 0},
    {1, 360, 0, 270, 0},
    {1, 360, 0, 250, 0},
    {1, 360, 0, 249, 1},
    {1, 360, 0, 230, 1},
    {1, 360, 0, 150, 2},
    {1, 360, 0, 71, 2},
    {1, 360, 0, 69, 0},
    // 205 true is 215 magnetic with 10 W: relative 115, teardrop (by the true course it
    // would be 105, direct).
    {0, 100, 10, 205, 1},
};

TEST_F(HoldTest, EntryFollowsTheSectorOfTheCourseToTheFix)
{
    for (const EntryCase &c : EntryCases) {
        SCOPED_TRACE(testing::Message()
                     << "left " << c.turnLeft << " inbound " << c.inbound << " course " << c.courseToFix);
        zelk::ResetGuidance();
        nav->GuidanceMode = 0;
        DefineHold(c.inbound, c.turnLeft);
        nav->HoldFix.MagVar = c.variation;
        nav->MagVar = c.variation;
        double lat, lon;
        PlaceOnCourseToFix(c.courseToFix, 10, &lat, &lon);
        nav->HoldEntry = -1;
        Update();  // shown while the holding is only defined
        EXPECT_EQ(nav->HoldEntry, c.entry);
        nav->GuidanceMode = 2;
        Update();
        EXPECT_EQ(nav->HoldEntry, c.entry);
        EXPECT_EQ(nav->HoldStage, 0);
        EXPECT_EQ(nav->HoldInProgress, 0);
        EXPECT_NEAR(nav->ToDist, 10, 1e-6);
    }
}

struct HoldFlight {
    std::set<int> stages;       // every HoldStage seen
    int crossedAt = -1;         // second of the first crossing
    int circuits = 0;           // outbound turns begun after the entry
    int outboundSeconds = 0;    // seconds in the last complete outbound leg
    double outboundEndNm = 0;   // distance from the fix where it ended
    double farthestNm = 0;      // from the fix, after the first crossing
    double worstWrongSide = 0;  // NM on the non-holding side while on the outbound leg
    double entrySide = 0;       // NM on the holding side (+) where an entry's outbound ends
    double returnTurnDeg = 0;   // the parallel entry's turn back, + = in the holding direction
};

// Flies the aircraft until `seconds` have passed (or guidance leaves the holding).
HoldFlight FlyHold(NavData *nav, FlyingAircraft *acft, int seconds)
{
    HoldFlight flight;
    int previousStage = nav->HoldStage, legSeconds = 0;
    int side = nav->HoldTurnLeft ? -1 : 1;
    for (int t = 0; t < seconds && nav->GuidanceMode == 2; t++) {
        double heading = acft->heading;
        acft->Fly(nav);
        int stage = nav->HoldStage;
        if (previousStage == 21)
            flight.returnTurnDeg += side * zelk::HeadingDifference(heading, acft->heading);
        if ((previousStage == 10 || previousStage == 20) && stage != previousStage)
            flight.entrySide = side * nav->CrossTrack;
        flight.stages.insert(stage);
        if (flight.crossedAt < 0 && nav->HoldInProgress) {
            flight.crossedAt = t;
            EXPECT_STREQ(nav->MsgLines[0], "ENTERING HOLD HFIX");
        }
        if (flight.crossedAt >= 0) flight.farthestNm = fmax(flight.farthestNm, acft->From(0, 0));
        if (stage == 2) {
            legSeconds++;
            flight.worstWrongSide = fmax(flight.worstWrongSide, -side * nav->CrossTrack);
        }
        if (previousStage == 2 && stage == 3) {
            flight.outboundSeconds = legSeconds;
            flight.outboundEndNm = nav->ToDist;
        }
        if (stage != 2) legSeconds = 0;
        if (stage == 1 && previousStage != 1 && previousStage != 0) flight.circuits++;
        previousStage = stage;
    }
    return flight;
}

struct FlightCase {
    const char *name;
    int turnLeft;
    double courseToFix, windFrom, windSpeed;  // true
    double magVar;                            // at the fix and the aircraft, + West
    int entry;
    int entryStage;  // a stage only that entry flies (0: none)
};

const FlightCase FlightCases[] = {
    {"direct", 0, 90, 0, 0, 0, 0, 0},
    {"teardrop", 0, 150, 0, 0, 0, 1, 10},
    {"parallel", 0, 230, 0, 0, 0, 2, 21},
    {"parallel, left turns", 1, 150, 0, 0, 0, 2, 21},
    {"teardrop in a crosswind", 0, 150, 270, 25, 0, 1, 10},
    // inbound 360 magnetic is 340 true; 150 true to the fix is 170 magnetic: teardrop
    {"teardrop in a crosswind, 20 W", 0, 150, 270, 25, 20, 1, 10},
    // inbound 360 magnetic is 016 true; 120 true to the fix is 104 magnetic: direct
    {"direct, 16 E", 0, 120, 0, 0, -16, 0, 0},
};

TEST_F(HoldTest, EachEntryIsFlownIntoAStablePattern)
{
    for (const FlightCase &c : FlightCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        DefineHold(360, c.turnLeft);
        nav->HoldFix.MagVar = c.magVar;
        FlyingAircraft acft;
        acft.magVar = c.magVar;
        acft.windFrom = c.windFrom;
        acft.windSpeed = c.windSpeed;
        acft.heading = c.courseToFix;
        PlaceOnCourseToFix(c.courseToFix, 6, &acft.lat, &acft.lon);
        nav->GuidanceMode = 2;
        nav->HoldStage = 0;
        HoldFlight flight = FlyHold(nav, &acft, 20 * 60);
        EXPECT_EQ(nav->HoldEntry, c.entry);
        // 6 NM at 180 kt is two minutes to the fix.
        EXPECT_GT(flight.crossedAt, 100);
        EXPECT_LT(flight.crossedAt, 140);
        if (c.entryStage != 0) {
            EXPECT_EQ(flight.stages.count(c.entryStage), 1u);
        }
        if (c.entry == 0) {
            EXPECT_EQ(flight.stages.count(10) + flight.stages.count(20), 0u);
        }
        // The teardrop's outbound leaves 30 degrees toward the holding side (1 minute at 180 kt:
        // 3 x sin 30 = 1.5 NM off); the parallel one runs on the other side and turns back
        // against the holding direction, through more than 180 degrees.
        if (c.entry == 1) {
            EXPECT_GT(flight.entrySide, 1.0);
        }
        if (c.entry == 2) {
            EXPECT_LT(flight.entrySide, 0);
            EXPECT_LT(flight.returnTurnDeg, -150);
        }
        // A circuit is two one-minute turns and two one-minute legs: some four a quarter hour.
        EXPECT_GE(flight.circuits, 3);
        EXPECT_LE(flight.circuits, 5);
        EXPECT_NEAR(flight.outboundSeconds, 60, 2);
        // One minute out (3 NM) plus the turn's diameter (2 x 180 / (60 pi) = 1.9 NM) and the
        // wind: nothing much beyond 6 NM, and the outbound leg on the holding side.
        EXPECT_LT(flight.farthestNm, 6.5);
        EXPECT_LT(flight.worstWrongSide, 0.3);
        EXPECT_EQ(nav->HoldInProgress, 1);
        EXPECT_EQ(nav->GuidanceMode, 2);
    }
}

TEST_F(HoldTest, HoldingHeadingsAreMagneticAndItsTurnsEndOnTheTrueHeading)
{
    // 20 W at the fix and the aircraft, no wind: inbound 360 magnetic is 340 true, outbound
    // 160 true; every heading sent is true + 20.
    DefineHold(360, 0);
    nav->HoldFix.MagVar = 20;
    nav->MagVar = 20;
    double lat, lon;
    PlaceOnCourseToFix(150, 6, &lat, &lon);
    nav->Heading = 170;
    nav->GuidanceMode = 2;
    Update();
    EXPECT_EQ(nav->HoldStage, 0);
    EXPECT_NEAR(nav->ApLateralValue, 170, 1e-3);  // to the fix: 150 true + 20
    nav->HoldStage = 2;
    Update();
    EXPECT_NEAR(nav->ApLateralValue, 180, 1e-6);  // outbound: 160 true + 20

    const struct {
        double heading;  // magnetic, at the start of the inbound turn (right)
        int stage;       // after the update
        double lateral;
    } turns[] = {
        // 355 magnetic is 335 true, 5 short of 340: the turn is done (taken as true, 15 short,
        // it would not be)
        {355, 4, 0},
        // 160 magnetic is 140 true, 200 to go to the right: led to 140 + 90 = 230 true, 250
        // magnetic (from 160 as true, 180 to go, it would be led to 250 true, 270 magnetic)
        {160, 3, 250},
    };
    for (const auto &t : turns) {
        SCOPED_TRACE(t.heading);
        nav->HoldStage = 3;
        nav->Heading = t.heading;
        Update();
        EXPECT_EQ(nav->HoldStage, t.stage);
        EXPECT_NEAR(nav->ApLateralValue, t.lateral, 1e-6);
    }
}

TEST_F(HoldTest, ALegByDistanceEndsThatFarFromTheFix)
{
    DefineHold(360, 0);
    nav->HoldTime = 0;
    nav->HoldDist = 4.5;
    FlyingAircraft acft;
    acft.heading = 0;
    PlaceOnCourseToFix(0, 3, &acft.lat, &acft.lon);
    nav->GuidanceMode = 2;
    HoldFlight flight = FlyHold(nav, &acft, 15 * 60);
    EXPECT_GE(flight.circuits, 2);
    EXPECT_NEAR(flight.outboundEndNm, 4.5, 0.06);  // within a second's flight (0.05 NM)
}

TEST_F(HoldTest, ResumeEndsTheHoldingAtTheNextCrossingAndTheLegIsPassed)
{
    // The holding at the active waypoint HFIX of AAA-HFIX-CCC, inbound on the plan's course.
    MakePlan({Wpt("AAA", -1, 0), Wpt("HFIX", 0, 0), Wpt("CCC", 1, 0)});
    Activate(1);
    DefineHold(360, 0);
    FlyingAircraft acft;
    PlaceOnCourseToFix(0, 3, &acft.lat, &acft.lon);
    nav->GuidanceMode = 2;
    nav->HoldResume = 1;  // left over from an earlier holding: does not count for this one
    HoldFlight first = FlyHold(nav, &acft, 6 * 60);
    EXPECT_GE(first.circuits, 1);
    ASSERT_EQ(nav->GuidanceMode, 2);
    EXPECT_EQ(nav->HoldInProgress, 1);

    nav->HoldResume = 1;  // RESUME FPL
    int stageAtRequest = nav->HoldStage;
    int seconds = 0;
    while (nav->GuidanceMode == 2 && seconds < 6 * 60) {
        acft.Fly(nav);
        seconds++;
    }
    EXPECT_EQ(nav->GuidanceMode, 1) << "stage at the request " << stageAtRequest;
    EXPECT_EQ(nav->HoldResume, 0);
    EXPECT_EQ(nav->HoldInProgress, 0);
    EXPECT_LT(acft.From(0, 0), 0.5);  // at the fix
    for (int i = 0; i < 20 && nav->ToWpt.get() != ZELK_FplGetWpt(2); i++) acft.Fly(nav);
    EXPECT_EQ(nav->ToWpt.get(), ZELK_FplGetWpt(2));  // HFIX passed, on to CCC
}

TEST_F(HoldTest, LeavingTheHoldingClearsInProgressAndAnUnknownStageRestartsAtTheFix)
{
    DefineHold(360, 0);
    FlyingAircraft acft;
    acft.heading = 180;
    PlaceOnCourseToFix(180, 1, &acft.lat, &acft.lon);
    nav->GuidanceMode = 2;
    Update();  // no track measured yet: a fix a NM ahead is not taken for one behind
    EXPECT_EQ(nav->HoldInProgress, 0);
    FlyHold(nav, &acft, 90);
    ASSERT_EQ(nav->HoldInProgress, 1);
    nav->HoldStage = 77;
    acft.Fly(nav);
    EXPECT_EQ(nav->HoldStage, 0);
    EXPECT_EQ(nav->HoldInProgress, 0);
    nav->GuidanceMode = 4;
    acft.Fly(nav);
    EXPECT_EQ(nav->HoldInProgress, 0);
}

}  // namespace
