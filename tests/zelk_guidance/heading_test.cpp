// heading_test.cpp - heading mode: the commanded heading and the turn direction.
#include "tests/zelk_guidance/guidance_fixture.h"

namespace {

struct HeadingCase {
    double heading, command;  // Heading and CmdHdg, magnetic
    int turn;                 // HdgTurn: 0 shorter way, 1 left, 2 right
    double magVar;            // + West
    double lateral;           // ApLateralValue, magnetic
};

// The command itself when the shorter way is the chosen one (or 120 degrees or less remain
// that way); otherwise a lead of 90 degrees that way from the present heading. Heading,
// command and result are all magnetic: the variation changes nothing.
const HeadingCase HeadingCases[] = {
    {0, 90, 0, 0, 90},
    {0, 90, 2, 0, 90},
    {0, 90, 1, 0, 270},  // left the long way: 0 - 90
    {0, 270, 0, 0, 270},
    {0, 270, 1, 0, 270},
    {0, 270, 2, 0, 90},  // right the long way: 0 + 90
    {100, 60, 2, 0, 190},
    {200, 90, 1, 0, 90},  // 110 left: the command itself
    {10, 360, 1, 0, 360},
    {350, 5, 1, 0, 260},
    // 16 E: 15 right the shorter way (a true 005 would be 005 + 16 = 021)
    {350, 5, 0, -16, 5},
    // 10 W: 2 short of the command, within 5, so the turn is done (the true heading 088 - 10 =
    // 078 would be 12 short, and a left turn would be led to 078 - 90 = 348)
    {88, 90, 1, 10, 90},
    {0, 270, 2, 20, 90},  // the lead 0 + 90, magnetic like the heading
};

TEST_F(GuidanceTest, HeadingModeCommandsTheHeadingTurningTheChosenWay)
{
    for (const HeadingCase &c : HeadingCases) {
        zelk::ResetGuidance();
        nav->GuidanceMode = 4;
        nav->Heading = c.heading;
        nav->CmdHdg = c.command;
        nav->HdgTurn = c.turn;
        nav->MagVar = c.magVar;
        Update();
        EXPECT_NEAR(nav->ApLateralValue, c.lateral, 1e-9)
            << "heading " << c.heading << " to " << c.command << " turn " << c.turn << " var " << c.magVar;
    }
}

TEST_F(GuidanceTest, ALeftTurnTheLongWayEndsOnTheHeadingWithoutCircling)
{
    FlyingAircraft acft;
    acft.heading = 0;
    nav->GuidanceMode = 4;
    nav->CmdHdg = 90;
    nav->HdgTurn = 1;
    int passedSouth = 0, seconds = 0;
    for (; seconds < 200 && fabs(zelk::HeadingDifference(acft.heading, 90)) > 0.5; seconds++) {
        acft.Fly(nav);
        if (fabs(zelk::HeadingDifference(acft.heading, 180)) < 2) passedSouth = 1;
    }
    EXPECT_EQ(passedSouth, 1);
    EXPECT_NEAR(seconds, 270 / 3, 3);  // 270 degrees at 3 a second
    // An overshoot of two degrees is taken back the short way, not by another circle.
    acft.heading = 88;
    acft.Sample(nav);
    Update();
    EXPECT_NEAR(nav->ApLateralValue, 90, 1e-9);
    for (int i = 0; i < 300; i++) {
        acft.Fly(nav);
        ASSERT_LT(fabs(zelk::HeadingDifference(acft.heading, 90)), 3) << i;
    }
    // A new command starts a new turn the chosen way.
    nav->CmdHdg = 80;
    acft.Fly(nav);
    EXPECT_NEAR(nav->ApLateralValue, 80, 1e-9);  // 10 left: the shorter way is the left one
    nav->HdgTurn = 2;
    acft.Fly(nav);
    EXPECT_GT(zelk::HeadingDifference(acft.heading, nav->ApLateralValue), 0);  // leading right
}

TEST_F(GuidanceTest, WithoutACommandedHeadingThePresentOneIsKept)
{
    nav->Heading = 123.4;  // magnetic, kept magnetic
    nav->MagVar = 12;
    for (int mode : {4, 0, 3}) {
        nav->GuidanceMode = mode;
        nav->CmdHdg = 0;
        nav->ApLateralValue = -1;
        Update();
        EXPECT_NEAR(nav->ApLateralValue, 123.4, 1e-9) << mode;
    }
}

}  // namespace
