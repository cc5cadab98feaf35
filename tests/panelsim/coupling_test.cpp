// The whole loop in one process: the real gauges and library loaded by the panel, the CDU's
// LINK key couples the autopilot, the gauge forwards the library's lateral target each second,
// and the aircraft turns toward it at standard rate.
#include <gtest/gtest.h>
#include <math.h>

#include "panelsim/aircraft.h"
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

TEST(Coupling, TheCoupledAircraftTurnsToTheForwardedHeadingAtStandardRate)
{
    PanelConfig config;
    config.moduleDir = PANELSIM_MODULE_DIR;
    config.dbDir = SCENARIO_DB;
    std::string error;
    ASSERT_TRUE(PanelStart(config, &error)) << error;
    Acft.heading = 90;
    PanelServe();
    PanelPressKey(PanelKeyCode("ONOFF"));
    for (int i = 0; i < 3; i++) PanelTick();
    PanelPressKey(PanelKeyCode("NAV"));
    PanelTakeEvents();
    PanelPressKey(PanelKeyCode("R3"));  // LINK->
    std::vector<panelhost::KeyEvent> events = PanelTakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].id, 65792u);
    EXPECT_EQ(events[1].id, 65807u);
    ASSERT_NE(PanelNavData(), nullptr);
    EXPECT_EQ(PanelNavData()->ApCoupled, 1);

    double target = Acft.apHeading;
    double turned = 0;
    for (int second = 0; second < 40; second++) {
        double before = Acft.heading;
        PanelTick();
        // The step turned toward the target of the second before, by at most 3 degrees.
        double turn = TurnBetween(before, Acft.heading);
        double wanted = TurnBetween(before, target);
        EXPECT_LE(fabs(turn), 3 + 1e-9) << "second " << second;
        EXPECT_NEAR(turn, fabs(wanted) <= 3 ? wanted : copysign(3, wanted), 1e-9) << "second " << second;
        turned += fabs(turn);
        // Then the gauge forwarded the library's lateral value, and the autopilot took it.
        events = PanelTakeEvents();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0].id, 66042u);
        EXPECT_EQ((int32_t)events[0].value, (int32_t)PanelNavData()->ApLateralValue);
        target = TargetOf(PanelNavData()->ApLateralValue);
        EXPECT_DOUBLE_EQ(Acft.apHeading, target);
    }
    EXPECT_GT(turned, 0);  // it did turn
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
    ASSERT_NE(PanelNavData(), nullptr);
    const double altitudes[] = {0, -1234.5, 5000, 12345.67, 35000, 36089, 36089.24, 36090, 41000, 61234.5};
    const double deviations[] = {0, 5, -12.5, 0.3, 20};
    for (double feet : altitudes) {
        for (double deviation : deviations) {
            Acft.altitude = feet;
            Acft.isaDeviation = deviation;
            PanelTick();
            double sampled = PanelNavData()->IsaDeviation;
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
