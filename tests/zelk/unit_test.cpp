// unit_test.cpp - NavData, power, autopilot, sound and message entry points.
#include <gtest/gtest.h>
#include <string.h>

#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace {

TEST(Unit, GetNavDataIsStable)
{
    NavData *nav = ZELK_GetNAVData();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav, ZELK_GetNAVData());
}

TEST(Unit, PowerFollowsAndInhibitKeepsItOff)
{
    NavData *nav = ZELK_GetNAVData();
    nav->PowerInhibit = 0;
    ZELK_SetPower(1);
    EXPECT_EQ(nav->PowerOn, 1);
    ZELK_SetPower(0);
    EXPECT_EQ(nav->PowerOn, 0);
    nav->PowerInhibit = 1;
    ZELK_SetPower(1);
    EXPECT_EQ(nav->PowerOn, 0);
    nav->PowerInhibit = 0;
}

TEST(Unit, AutopilotToggles)
{
    NavData *nav = ZELK_GetNAVData();
    nav->ApCoupled = 0;
    ZELK_SetAutoPilot();
    EXPECT_NE(nav->ApCoupled, 0);
    ZELK_SetAutoPilot();
    EXPECT_EQ(nav->ApCoupled, 0);
}

TEST(Unit, ClicksAreCounted)
{
    int32_t before = ZELK_HostClickCount();
    ZELK_PlaySound(0);
    ZELK_PlaySound(0);
    EXPECT_EQ(ZELK_HostClickCount(), before + 2);
}

TEST(Unit, MessagesFillEightLinesThenScroll)
{
    NavData *nav = ZELK_GetNAVData();
    memset(nav->MsgLines, 0, sizeof nav->MsgLines);
    nav->MsgPending = 0;
    ZELK_AddMessage("FIRST");
    EXPECT_STREQ(nav->MsgLines[0], "FIRST");
    EXPECT_EQ(nav->MsgPending, 1);
    ZELK_AddMessage("A MESSAGE FAR LONGER THAN THE LINE");
    EXPECT_EQ(strlen(nav->MsgLines[1]), 24u);
    for (int i = 0; i < 7; i++) ZELK_AddMessage("MORE");
    EXPECT_STREQ(nav->MsgLines[0], "A MESSAGE FAR LONGER THA");
    EXPECT_STREQ(nav->MsgLines[7], "MORE");
    ZELK_AddMessage(nullptr);
}

}  // namespace
