// The keypad: layout for the installed face, the hit test, and the dispatch of a click.
#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "panelsim/host/panel_host.h"
#include "tests/support/gauge_fixture.h"

namespace {

using KeypadTest = GaugeTest;

TEST_F(KeypadTest, DesignSizeUsesTheTableUnchanged)
{
    Install(true);
    for (int code = 0; code < KEY_COUNT; code++) {
        EXPECT_EQ(KeyCorner(code).x, KeyTable[code].x) << code;
        EXPECT_EQ(KeyCorner(code).y, KeyTable[code].y) << code;
    }
    EXPECT_EQ(KeySize().width, 34);
    EXPECT_EQ(KeySize().height, 28);
}

// Corners and key size are scaled alike, so the 34 x 28 key becomes 17 x 14.
TEST_F(KeypadTest, HalfSizeFaceHalvesEveryCornerTruncating)
{
    Install(true, PanelSize{191, 210});
    EXPECT_EQ(KeyCorner(KEY_ENTER).x, 144);  // 288 / 2
    EXPECT_EQ(KeyCorner(KEY_ENTER).y, 188);  // 377 / 2, truncated
    EXPECT_EQ(KeyCorner(KEY_B).x, 22);
    EXPECT_EQ(KeyCorner(KEY_L2).y, 46);  // 93 / 2
    EXPECT_EQ(KeySize().width, 17);
    EXPECT_EQ(KeySize().height, 14);
    EXPECT_TRUE(Press(KEY_MSG));
    EXPECT_EQ(Page.CurrentPage, PAGE_MESSAGE) << "a click still finds its key on the smaller face";
}

// Each corner has its area's origin subtracted: ENTER lands at (288 - 254, 377 - 211) = (34, 166).
// The five keys in the loop all fall on (0, 0), so a position names a key only together with the
// code range of its area.
TEST_F(KeypadTest, Version2000CornersAreRelativeToTheirArea)
{
    Install(true, PanelSize{0, 0}, 2000);
    for (int code : {KEY_1, KEY_A, KEY_DATA, KEY_L1, KEY_R1}) {
        EXPECT_EQ(KeyCorner(code).x, 0) << code;
        EXPECT_EQ(KeyCorner(code).y, 0) << code;
    }
    EXPECT_EQ(KeyCorner(KEY_ENTER).x, 288 - 254);
    EXPECT_EQ(KeyCorner(KEY_ENTER).y, 377 - 211);
    Press(KEY_MSG);  // the host reports the click relative to the area, as that version does
    EXPECT_EQ(Page.CurrentPage, PAGE_MESSAGE);
}

// The borders belong to no key: on a 34 x 28 key, offsets 1 to 33 across and 1 to 27 down hit. The
// hit test also has side effects, since a hit plays the click sound and requests a redraw.
TEST_F(KeypadTest, HitTestIsStrictAndOnlyAHitClicks)
{
    Install(true);
    PixPoint corner = KeyCorner(KEY_5);
    // A baseline, because the check after the loop counts only the requests made by the hits.
    int redraws = panelhost::RedrawRequests();
    struct Case {
        int dx, dy, expected;
    } cases[] = {
        {0, 14, KEY_NONE}, {14, 0, KEY_NONE}, {34, 14, KEY_NONE}, {14, 28, KEY_NONE},
        {1, 1, KEY_5},     {33, 27, KEY_5},   {17, 14, KEY_5},
    };
    for (const Case &c : cases) {
        fake::ClearCalls();
        int code = HitTestKey(PixPoint{corner.x + c.dx, corner.y + c.dy}, 0, 14);
        EXPECT_EQ(code, c.expected) << c.dx << "," << c.dy;
        EXPECT_EQ(fake::CallCount("ZELK_PlaySound"), c.expected == KEY_NONE ? 0 : 1);
    }
    EXPECT_EQ(panelhost::RedrawRequests(), redraws + 3) << "one redraw request per hit";
    // The point is the middle of KEY_5, which hit in the loop with codes 0 to 14; with 15 to 40
    // the same point finds nothing.
    EXPECT_EQ(HitTestKey(PixPoint{corner.x + 17, corner.y + 14}, 15, 40), KEY_NONE)
        << "only the area's own codes are searched";
}

// The inhibit comes before the click sound and before the ON/OFF key, so neither press reaches the
// library or changes the page.
TEST_F(KeypadTest, PowerInhibitSwallowsEveryClick)
{
    Install(true);
    nav().PowerInhibit = 1;
    fake::ClearCalls();
    Press({KEY_MSG, KEY_ONOFF});
    EXPECT_EQ(fake::CallCount(), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_NAV);
}

// The sound is independent of power, but with the unit off KEY_MSG opens no page and starts no
// timer. ON/OFF then tells the library, starts the one timer and enters the credit page.
TEST_F(KeypadTest, WhileOffOnlyOnOffActsThoughEveryKeyClicks)
{
    Install(false);
    Press(KEY_MSG);
    EXPECT_EQ(fake::CallCount("ZELK_PlaySound"), 1);
    EXPECT_EQ(Page.CurrentPage, PAGE_NONE);
    EXPECT_EQ(panelhost::RunningTimers(), 0);

    Press(KEY_ONOFF);
    EXPECT_EQ(fake::LastCall("ZELK_SetPower")->number[0], 1);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    EXPECT_EQ(Page.CurrentPage, PAGE_CREDIT);
}

TEST_F(KeypadTest, OnOffWhileOnGoesToPowerOffOnce)
{
    Install(true);
    Press(KEY_ONOFF);
    EXPECT_EQ(Page.CurrentPage, PAGE_POWER_OFF);
    EXPECT_EQ(Page.PreviousPage, PAGE_NAV);
    Press(KEY_ONOFF);
    EXPECT_EQ(Page.CurrentPage, PAGE_POWER_OFF);
    // Had the second press been recorded as a page change, PreviousPage would now be
    // PAGE_POWER_OFF and the way back to PAGE_NAV would be lost.
    EXPECT_EQ(Page.PreviousPage, PAGE_NAV) << "entering the page shown changes nothing";
}

// PAGE_POWER_OFF is the starting page, so in this table it means that the key left the page alone.
// VNAV, DTO, FUEL and PERF do so until there is a plan with an active waypoint.
TEST_F(KeypadTest, GlobalPageKeys)
{
    struct Case {
        int code;
        int withoutPlan;  // page entered with no plan and no active leg
        int withPlan;     // with a departure airport and an active waypoint
    } cases[] = {
        {KEY_MSG, PAGE_MESSAGE, PAGE_MESSAGE},
        {KEY_DATA, PAGE_DATA, PAGE_DATA},
        {KEY_FPL, PAGE_FPL, PAGE_FPL},
        {KEY_TUNE, PAGE_TUNE, PAGE_TUNE},
        {KEY_VNAV, PAGE_POWER_OFF, PAGE_VNAV},
        {KEY_DTO, PAGE_POWER_OFF, PAGE_DTO},
        {KEY_FUEL, PAGE_POWER_OFF, PAGE_FUEL},
        {KEY_PERF, PAGE_POWER_OFF, PAGE_PERF},
        {KEY_LIST, PAGE_POWER_OFF, PAGE_POWER_OFF},
        {KEY_MENU, PAGE_POWER_OFF, PAGE_POWER_OFF},
        {KEY_NEXT, PAGE_POWER_OFF, PAGE_POWER_OFF},
        {KEY_A, PAGE_POWER_OFF, PAGE_POWER_OFF},
    };
    Install(true);
    for (const Case &c : cases) {
        for (int withPlan = 0; withPlan < 2; withPlan++) {
            // Drops the plan left by the round before, so that the round without a plan really has
            // none.
            fake::SetPlan({});
            if (withPlan) {
                fake::SetPlan({"KSEA", "SEA", "KPDX"});
                nav().ToWpt = fake::PlanAt(1);
            }
            EnterPage(PAGE_POWER_OFF);  // a page without the code's own meaning for most keys
            Press(c.code);
            EXPECT_EQ(Page.CurrentPage, withPlan ? c.withPlan : c.withoutPlan)
                << "key " << c.code << (withPlan ? " with" : " without") << " a plan";
            // Entering the page already shown changes nothing, so leaving it here makes the next
            // EnterPage(PAGE_POWER_OFF) a real entry.
            EnterPage(PAGE_NAV);
        }
    }
}

TEST_F(KeypadTest, AnOpenFieldTakesItsKeysBeforeThePageWhichStillSeesEveryCode)
{
    Install(true);
    EnterPage(PAGE_POWER_OFF);
    OpenEntryField(5, 0, 4, 5, ENTRY_NUMERIC);
    // Read before the digits are typed, so the final check also shows that the two keys the field
    // took did not step the color.
    int color = nav().ColorIndex;
    Press({KEY_4, KEY_2});
    EXPECT_EQ(Line(5), "42                       ");
    Press(KEY_R1);  // refused by the field, still the page's COLOR-> key
    EXPECT_EQ(nav().ColorIndex, color + 1);
}

TEST_F(KeypadTest, AClickBetweenKeysDoesNothing)
{
    Install(true);
    EnterPage(PAGE_POWER_OFF);
    fake::ClearCalls();
    // 36 pixels from the corner is 2 past the key's width of 34, while 5 down is within its
    // height. The area accepts the click, yet no key is found and no sound is played.
    EXPECT_TRUE(
        ClickAt(KeyCorner(KEY_1).x + 34 + 2, KeyCorner(KEY_1).y + 5));  // in the area, between 1 and 2
    EXPECT_EQ(fake::CallCount(), 0);
    EXPECT_EQ(Page.CurrentPage, PAGE_POWER_OFF);
}

}  // namespace
