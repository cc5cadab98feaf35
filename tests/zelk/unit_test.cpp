// unit_test.cpp - NavData, power, autopilot, sound and message entry points.
#include <gtest/gtest.h>
#include <string.h>

#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace {

// Both calls must return one address: the tests below read results through a pointer fetched
// before the call under test, so caller and library have to share a single record. Its contents
// carry over from test to test, so each test sets the fields it depends on.
TEST(Unit, GetNavDataIsStable)
{
    NavData *nav = ZELK_GetNAVData();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav, ZELK_GetNAVData());
}

TEST(Unit, PowerFollowsInhibitKeepsItOffAndOffUncouples)
{
    NavData *nav = ZELK_GetNAVData();
    nav->PowerInhibit = 0;
    ZELK_SetPower(1);
    EXPECT_EQ(nav->PowerOn, 1);
    // Coupled by hand, so that switching off has something to clear.
    nav->ApCoupled = 1;
    ZELK_SetPower(0);
    EXPECT_EQ(nav->PowerOn, 0);
    EXPECT_EQ(nav->ApCoupled, 0) << "a unit switched off is no longer coupled";
    // Set while the power is already off; the refused switch-on shows as PowerOn staying 0.
    nav->PowerInhibit = 1;
    ZELK_SetPower(1);
    EXPECT_EQ(nav->PowerOn, 0);
    // Released again, because the record is shared with later tests in the process.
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
    // The counter may already stand above 0 from other tests, so only the difference counts.
    int32_t before = ZELK_HostClickCount();
    ZELK_PlaySound(0);
    ZELK_PlaySound(0);
    EXPECT_EQ(ZELK_HostClickCount(), before + 2);
}

TEST(Unit, NewMessagesPushOlderOnesDown)
{
    NavData *nav = ZELK_GetNAVData();
    memset(nav->MsgLines, 0, sizeof nav->MsgLines);
    nav->MsgPending = 0;
    nav->MsgAlert = 0;
    ZELK_AddMessage("FIRST");
    EXPECT_STREQ(nav->MsgLines[0], "FIRST");
    EXPECT_STREQ(nav->MsgLines[1], "");
    EXPECT_EQ(nav->MsgPending, 1);
    EXPECT_EQ(nav->MsgAlert, 1);
    ZELK_AddMessage("A MESSAGE FAR LONGER THAN THE LINE");
    // A line keeps 24 characters, here up to THA, and index 24 holds the terminator.
    EXPECT_STREQ(nav->MsgLines[0], "A MESSAGE FAR LONGER THA");
    EXPECT_STREQ(nav->MsgLines[1], "FIRST");
    // Six more fill the eight lines; the ninth message drops the oldest, FIRST.
    const char *more[7] = {"M3", "M4", "M5", "M6", "M7", "M8", "M9"};
    for (const char *text : more) ZELK_AddMessage(text);
    EXPECT_STREQ(nav->MsgLines[0], "M9");
    EXPECT_STREQ(nav->MsgLines[6], "M3");
    EXPECT_STREQ(nav->MsgLines[7], "A MESSAGE FAR LONGER THA");
    for (int i = 0; i < 8; i++) EXPECT_EQ(nav->MsgLines[i][24], '\0') << i;
    // Acknowledged (the MESSAGE page clears the words), the next message raises them again.
    nav->MsgPending = 0;
    nav->MsgAlert = 0;
    // A null text neither raises the flags nor pushes a line: M9 is still directly below AGAIN.
    ZELK_AddMessage(nullptr);
    EXPECT_EQ(nav->MsgPending, 0);
    ZELK_AddMessage("AGAIN");
    EXPECT_EQ(nav->MsgPending, 1);
    EXPECT_EQ(nav->MsgAlert, 1);
    EXPECT_STREQ(nav->MsgLines[1], "M9");
}

}  // namespace
