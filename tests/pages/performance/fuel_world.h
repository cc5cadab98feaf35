// fuel_world.h - the flight the FUEL and PERF page tests plan against.
//
// A plan KSEA - ALPHA - KPDX of 120 NM flown at 240 kt from 10:00 (30 minutes, ETA 10:30), two
// engines of four burning 600 and 400 lb/h, 3000 lbs on board of the 3400 at the 09:15
// take-off, an empty weight of 5000 lbs with 2 passengers and 150 lbs of cargo, reserves of
// 300, 200 and 100 lbs. The airport KBFI lies 1 degree east of the aircraft. The unit does not
// sample (SamplingOn 2), so the tests own every NavData value.
#ifndef TESTS_PAGES_PERFORMANCE_FUEL_WORLD_H
#define TESTS_PAGES_PERFORMANCE_FUEL_WORLD_H

#include <string>

#include "cdu/fuel_plan.h"
#include "cdu/keypad.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "panelsim/host/panel_host.h"
#include "tests/support/gauge_fixture.h"

class FuelWorldTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        fake::SetPlan({"KSEA", "ALPHA", "KPDX"});
        fake::SetFlightDistance(120);
        fake::AddToDatabase(fake::Wpt("KBFI", 0, 0, 1));
        Install();
        NavData &n = nav();
        n.SamplingOn = 2;
        n.AcftLat = 0;
        n.AcftLon = 0;
        n.SimHour = 10;
        n.SimMinute = 0;
        n.TakeoffHour = 9;
        n.TakeoffMinute = 15;
        n.GroundSpeed = 240;
        n.TrueAirspeed = 250;
        n.HeadWind = 10;
        n.Esad = 130;
        n.IsaDeviation = 5;
        n.FuelOnBoard = 3000;
        n.DepartureFuel = 3400;
        n.EmptyWeight = 5000;
        n.PaxCount = 2;
        n.CargoWeight = 150;
        n.AlternateFuel = 300;
        n.HoldFuel = 200;
        n.ExtraFuel = 100;
        SetEngines(2, 600, 400, 300, 200);
    }
    static void SetEngines(double count, double flow1, double flow2, double flow3, double flow4)
    {
        panelhost::SetVar(267, count);
        panelhost::SetVar(138, flow1);
        panelhost::SetVar(173, flow2);
        panelhost::SetVar(208, flow3);
        panelhost::SetVar(243, flow4);
    }
    // FUEL entered afresh with its global key, then NEXT to the sub-page.
    void ShowFuel(int subPage)
    {
        Press(KEY_FUEL);
        for (int i = 1; i < subPage; i++) Press(KEY_NEXT);
    }
    // A numeric field opened with `key`, typed and stored with ENTER.
    void EnterValue(int key, const char *text)
    {
        Press(key);
        Type(text);
        Press(KEY_ENTER);
    }

    const std::string Blank = std::string(25, ' ');
};

#endif
