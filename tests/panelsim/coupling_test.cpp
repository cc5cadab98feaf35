// The whole loop in one process: the real gauges and library loaded by the panel, the CDU's
// LINK key couples the autopilot, the gauge forwards the library's lateral target each second
// as a magnetic heading bug, and the aircraft turns toward its true heading at standard rate;
// the temperature the aircraft serves comes back on the gauge as the ISA deviation set.
#include <gtest/gtest.h>
#include <math.h>

#include <initializer_list>

#include "panelsim/aircraft.h"
#include "panelsim/nav_library.h"
#include "panelsim/panel.h"

namespace {

double TargetOf(double lateralValue)
{
    double target = fmod((double)(int32_t)lateralValue, 360);
    return target < 0 ? target + 360 : target;
}

// The turn from one heading to the next, -180..180 (positive = right).
double TurnBetween(double from, double to)
{
    return fmod(to - from + 540, 360) - 180;
}

void PressKeys(std::initializer_list<const char *> names)
{
    for (const char *name : names) PanelPressKey(PanelKeyCode(name));
}

TEST(Coupling, TheCoupledAircraftTurnsToTheForwardedMagneticHeadingAtStandardRate)
{
    PanelConfig config;
    config.moduleDir = PANELSIM_MODULE_DIR;
    config.dbDir = SCENARIO_DB;
    std::string error;
    ASSERT_TRUE(PanelStart(config, &error)) << error;
    Acft.magVar = 16;                // east: true = magnetic + 16
    AircraftSetMagneticHeading(90);  // 106 true
    PanelServe();
    PressKeys({"ONOFF"});
    for (int i = 0; i < 3; i++) PanelTick();
    PressKeys({"NAV"});
    PanelTakeEvents();
    PressKeys({"R3"});  // LINK->
    std::vector<panelhost::KeyEvent> events = PanelTakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 65792u);
    EXPECT_EQ(events[1].id, 65807u);
    ASSERT_NE(LibraryNavData(), nullptr);
    EXPECT_EQ(LibraryNavData()->ApCoupled, 1);

    // The HDG page proposes the sampled heading, magnetic; 150 magnetic (166 true) is commanded.
    PressKeys({"R1"});
    ASSERT_NE(PanelLine(3), nullptr);
    EXPECT_STREQ(PanelLine(3)->string, "AUTO                 090\xB0");
    PressKeys({"R1", "1", "5", "0", "ENTER", "L5"});
    EXPECT_EQ(LibraryNavData()->GuidanceMode, 4);

    double target = Acft.apHeading + Acft.magVar;  // true
    double turned = 0;
    for (int second = 0; second < 40; second++) {
        double before = Acft.heading;
        PanelTick();
        // The step turned toward the true heading of the bug of the second before, by at most
        // 3 degrees.
        double turn = TurnBetween(before, Acft.heading);
        double wanted = TurnBetween(before, target);
        EXPECT_LE(fabs(turn), 3 + 1e-9) << "second " << second;
        EXPECT_NEAR(turn, fabs(wanted) <= 3 ? wanted : copysign(3, wanted), 1e-9) << "second " << second;
        turned += turn;
        // Then the gauge forwarded the library's lateral value, magnetic, as the bug.
        events = PanelTakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].id, 66042u);
        EXPECT_EQ((int32_t)events[0].value, (int32_t)LibraryNavData()->ApLateralValue);
        EXPECT_EQ((int32_t)events[0].value, 150) << "second " << second;
        EXPECT_DOUBLE_EQ(Acft.apHeading, TargetOf(LibraryNavData()->ApLateralValue));
        target = Acft.apHeading + Acft.magVar;
    }
    // 106 to 166 true, to the right, less what the meridians turned the aircraft while it flew
    // uncoupled (0.0013 degrees a second there).
    EXPECT_NEAR(turned, 60, 0.01);
    EXPECT_DOUBLE_EQ(Acft.heading, 166);
    EXPECT_DOUBLE_EQ(LibraryNavData()->Heading, 150);  // sampled magnetic
    PanelStop();
}

TEST(Coupling, AnIsaDeviationSetInTheModelComesBackExactlyOnTheGauge)
{
    // The model serves the outside air temperature; the gauge takes the ISA temperature of the
    // altitude it samples off again. A deviation of 0 must come back as 0, not as a hair
    // below it that the FUEL and PERF pages would show as ISA-0.
    PanelConfig config;
    config.moduleDir = PANELSIM_MODULE_DIR;
    config.dbDir = SCENARIO_DB;
    std::string error;
    ASSERT_TRUE(PanelStart(config, &error)) << error;
    PanelServe();
    PanelPressKey(PanelKeyCode("ONOFF"));
    PanelTick();
    ASSERT_NE(LibraryNavData(), nullptr);
    const double altitudes[] = {0, -1234.5, 5000, 12345.67, 35000, 36089, 36089.24, 36090, 41000, 61234.5};
    const double deviations[] = {0, 5, -12.5, 0.3, 20};
    for (double feet : altitudes) {
        for (double deviation : deviations) {
            Acft.altitude = feet;
            Acft.isaDeviation = deviation;
            PanelTick();
            double sampled = LibraryNavData()->IsaDeviation;
            if (deviation == 0) {
                EXPECT_EQ(sampled, 0) << feet << " ft";
                EXPECT_FALSE(signbit(sampled)) << feet << " ft";
            } else {
                EXPECT_NEAR(sampled, deviation, 1e-12) << feet << " ft, ISA " << deviation;
            }
        }
    }
    PanelStop();
}

}  // namespace
