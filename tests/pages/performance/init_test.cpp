// The INIT page through the real dispatcher and the fake library.
#include <string>
#include <vector>

#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "tests/support/gauge_fixture.h"

namespace {

// Runs the INIT page from power-on, when the nearest waypoint replaces the stored plan, through
// the ways a pilot can change that origin: typing an identifier or picking from the list. The
// fixture fills the fake library but leaves the unit off, so that a test can change its data
// before PowerOn seeds the plan. A typed search goes through the information page, whose answer
// waits in Page.WptAccepted until INIT is entered again. The tests compare the screen, the plan
// held by the fake library and NavData.
const std::string Blank(25, ' ');

// The aircraft at N 47 30.0 W122 15.0 with KSEA the nearest waypoint; KPDX in the database; an
// old plan of three waypoints. The unit does not sample (SamplingOn 2): the tests own NavData.
class InitTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        fake::SetNearest(fake::Wpt("KSEA", 0, 47.45, -122.3));
        fake::AddToDatabase(fake::Wpt("KPDX", 0, 45.6, -122.6));
        // Three old waypoints make the clearing at power-on visible: the plan must then count 1,
        // not 4.
        fake::SetPlan({"AAA", "BBB", "CCC"});
        fake::SetDateTime("22DEC2026", "14:05");
        // With false the unit is not powered on here; each test calls PowerOn once its own data is
        // in place.
        Install(false);
        nav().SamplingOn = 2;
        nav().AcftLat = 47.5 * DegToRad;
        // In radians with west positive, which the page prints as W122 15.0. The waypoints given
        // to fake::Wpt are in degrees with west negative.
        nav().AcftLon = 122.25 * DegToRad;
    }
    // The origin field opened, typed and searched.
    void SearchOrigin(const char *ident)
    {
        Press(KEY_L1);
        Type(ident);
        // A known identifier leads to the information page; an unknown one stays on INIT. The
        // caller must have no field open, because L1 would then close it.
        Press(KEY_ENTER);
    }
};

TEST_F(InitTest, PowerOnShowsInitWithTheNearestWaypointAsTheOnlyOne)
{
    PowerOn();
    ASSERT_EQ(Page.CurrentPage, PAGE_INIT);
    ExpectScreen({"        INIT 1/1         ", "                     DATE", "INITIAL POS     22DEC2026",
                  "ID KSEA              UTC", "N 47 30.0           14:05", "W122 15.0", Blank,
                  "MONTHLY UPDATED DATABASE ", "WWW.KAVRIN.EXAMPLE/NAVDB ", Blank, Blank});
    ASSERT_EQ(fake::PlanCount(), 1);
    EXPECT_STREQ(fake::PlanAt(0)->Ident, "KSEA");
    // The position goes to the library just as NavData holds it, in radians with west positive.
    const fake::Call *nearest = fake::LastCall("ZELK_GetNearestWpt");
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->number[0], 0);
    EXPECT_DOUBLE_EQ(nearest->number[1], 47.5 * DegToRad);
    EXPECT_DOUBLE_EQ(nearest->number[2], 122.25 * DegToRad);
}

TEST_F(InitTest, WithoutANearestWaypointThePlanStaysEmpty)
{
    fake::SetNearest(WptRecord{});
    PowerOn();
    EXPECT_EQ(fake::PlanCount(), 0);
    EXPECT_EQ(fake::CallCount("ZELK_FplNewWpt"), 0);
    EXPECT_EQ(Line(4), "ID -----              UTC");
}

// Five characters fill columns 3 to 7, the whole field, and the UTC label further along the line
// must keep its place.
TEST_F(InitTest, AFiveCharacterOriginFillsLineFour)
{
    fake::SetNearest(fake::Wpt("ABCDE", 3, 47.45, -122.3));
    PowerOn();
    EXPECT_EQ(Line(4), "ID ABCDE              UTC");
}

TEST_F(InitTest, AnAcceptedSearchBecomesTheOriginADeclinedOneReseeds)
{
    PowerOn();
    SearchOrigin("KPDX");
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    ASSERT_NE(fake::LastCall("ZELK_FindAllWpts"), nullptr);
    EXPECT_STREQ(fake::LastCall("ZELK_FindAllWpts")->text[0], "KPDX           ");
    Page.WptAccepted = 1;  // the information page accepts its first match
    EnterPage(PAGE_INIT);
    // The answer is used up on entry, so the same acceptance cannot count twice.
    EXPECT_EQ(Page.WptAccepted, 0);
    ASSERT_EQ(fake::PlanCount(), 1);
    EXPECT_STREQ(fake::PlanAt(0)->Ident, "KPDX");
    EXPECT_EQ(Line(4), "ID KPDX              UTC");

    // Declining does not keep the KPDX chosen before: the plan is seeded again with the nearest
    // waypoint.
    SearchOrigin("KPDX");
    ASSERT_EQ(Page.CurrentPage, PAGE_WPT_INFO);
    Page.WptAccepted = 0;  // declined
    EnterPage(PAGE_INIT);
    ASSERT_EQ(fake::PlanCount(), 1);
    EXPECT_STREQ(fake::PlanAt(0)->Ident, "KSEA");
    EXPECT_EQ(Line(4), "ID KSEA              UTC");
}

// The typed text stays in the open field, where it can be corrected, and the plan keeps its
// origin.
TEST_F(InitTest, AnUnknownIdentifierLeavesTheFieldOpen)
{
    PowerOn();
    SearchOrigin("XYZ");
    EXPECT_EQ(Page.CurrentPage, PAGE_INIT);
    EXPECT_TRUE(EntryField.open);
    EXPECT_EQ(Highlight(4), std::make_pair(3, 7));
    EXPECT_EQ(Line(4), "ID XYZ               UTC");
    EXPECT_STREQ(fake::PlanAt(0)->Ident, "KSEA");
}

TEST_F(InitTest, WhileTheFieldIsOpenTheRefreshLeavesLineFour)
{
    PowerOn();
    Press(KEY_L1);
    EXPECT_TRUE(EntryField.open);
    EXPECT_EQ(EntryField.type, ENTRY_ALPHA);
    EXPECT_EQ(EntryField.length, 5);
    EXPECT_EQ(Highlight(4), std::make_pair(3, 7));
    Type("KB");
    fake::SetDateTime("23DEC2026", "00:01");
    nav().AcftLat = 10 * DegToRad;
    Tick();
    ExpectScreen({"        INIT 1/1         ", "                     DATE", "INITIAL POS     23DEC2026",
                  "ID KB                UTC", "N 10 00.0           00:01", "W122 15.0", Blank,
                  "MONTHLY UPDATED DATABASE ", "WWW.KAVRIN.EXAMPLE/NAVDB ", Blank, Blank});

    Press(KEY_L1);  // closes the field; nothing is stored
    EXPECT_FALSE(EntryField.open);
    EXPECT_EQ(Highlight(4), std::make_pair(-1, -1));
    Tick();
    EXPECT_EQ(Line(4), "ID KSEA              UTC");
    EXPECT_EQ(fake::PlanCount(), 1);
}

// The same key starts a search when the field is open. Without a field it accepts the origin shown
// and goes on.
TEST_F(InitTest, EnterWithoutAFieldGoesToTheFlightPlan)
{
    PowerOn();
    Press(KEY_ENTER);
    EXPECT_EQ(Page.CurrentPage, PAGE_FPL);
}

// LIST needs the open field and is ignored without it. The picked airport then replaces the seeded
// KSEA, so the plan still counts one waypoint.
TEST_F(InitTest, ListFromTheOpenFieldPicksTheOrigin)
{
    PowerOn();
    Press(KEY_LIST);  // no field open
    EXPECT_EQ(Page.CurrentPage, PAGE_INIT);

    Press(KEY_L1);
    Press(KEY_LIST);
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_MENU);
    EXPECT_EQ(Page.ListReturnPage, PAGE_INIT);
    Press(KEY_L1);  // airports: KPDX
    ASSERT_EQ(Page.CurrentPage, PAGE_LIST_WPTS);
    Type("1");
    Press(KEY_ENTER);
    ASSERT_EQ(Page.CurrentPage, PAGE_INIT);
    ASSERT_EQ(fake::PlanCount(), 1);
    EXPECT_STREQ(fake::PlanAt(0)->Ident, "KPDX");
    EXPECT_EQ(Line(4), "ID KPDX              UTC");
}

// While INIT is shown, each refresh copies the fuel on board and the clock into the departure
// values. The last copy before the page is left stands as the take-off.
TEST_F(InitTest, TheDepartureFuelAndTimeFollowUntilThePageIsLeft)
{
    nav().FuelOnBoard = 5000;
    nav().SimHour = 9;
    nav().SimMinute = 15;
    PowerOn();
    EXPECT_EQ(nav().DepartureFuel, 5000);
    EXPECT_EQ(nav().TakeoffHour, 9);
    EXPECT_EQ(nav().TakeoffMinute, 15);

    nav().FuelOnBoard = 6200;  // refuelling
    nav().SimMinute = 20;
    Tick();
    EXPECT_EQ(nav().DepartureFuel, 6200);
    EXPECT_EQ(nav().TakeoffMinute, 20);

    // Leaving comes before the next changes, so 6100 lbs and 09:30 must not be copied: 6200 and
    // 09:20 stay, even after two refreshes.
    Press(KEY_NAV);
    nav().FuelOnBoard = 6100;
    nav().SimMinute = 30;
    Tick(2);
    EXPECT_EQ(nav().DepartureFuel, 6200);
    EXPECT_EQ(nav().TakeoffHour, 9);
    EXPECT_EQ(nav().TakeoffMinute, 20);
}

}  // namespace
