// perf_data.cpp - the PERF (PAGE_PERF) and DATA (PAGE_DATA) pages.
//
// PERF: ground speed and wind, still-air distance and temperature, distance, time and arrival
// at the destination, miles per pound, and weight, fuel, endurance and range now and overhead.
// Entry clears EstFuelFlow, EstGroundSpeed and DestIsAlternate; every draw runs ComputeFuelPlan.
// DATA: reads AcftLat, AcftLon, Heading, MagVar, TrueAirspeed, GroundSpeed and Altitude; writes
// nothing. Neither page takes keys; neither hands over to another page.
#include "pages/performance/perf_data.h"

#include <math.h>

#include "cdu/fuel_plan.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

enum { TextSize = 16 };  // the library's position texts

const char *WindWord(double headWind)
{
    return headWind >= 0 ? "HEADWIND" : "TAILWIND";
}

}  // namespace

void EnterPerf(void)
{
    // The plan uses the measured fuel flow and ground speed and the plan's last waypoint.
    Nav->EstFuelFlow = 0;
    Nav->EstGroundSpeed = 0;
    Nav->DestIsAlternate = 0;
    ClearScreen();
    DrawPerf();
}

void EnterData(void)
{
    ClearScreen();
    DrawData();
}

void DrawPerf(void)
{
    ComputeFuelPlan();
    const NavData &nav = *Nav;
    const WptRecord &dest = nav.DestWpt;
    WriteFittedLine(1, "         PERF 1/1        ");
    WriteFittedLine(2, "GS    %4d %s   %3.0f ", nav.PlanGroundSpeed, WindWord(nav.HeadWind),
                    fabs(nav.HeadWind));
    WriteFittedLine(3, "ESAD %5.0f TEMP    ISA%+02.0f ", nav.Esad, nav.IsaDeviation);
    WriteFittedLine(4, "DIST %5.0f GND NM/LB%.3f", nav.DestDist, nav.GndNmPerLb);  // "%0.3f"
    WriteFittedLine(5, "ETE  %02d+%02d AIR NM/LB%.3f", dest.EteHours, dest.EteMinutes, nav.AirNmPerLb);
    WriteFittedLine(6, "      ETA %02d:%02d LCL", nav.LclEtaHour, nav.LclEtaMinute);
    WriteFittedLine(7, "   NOW        OVHD %.5s ", dest.Ident);
    WriteFittedLine(8, "%6d WT LBS  WT %6d ", nav.GrossWeight, nav.LandingWeight);
    WriteFittedLine(9, "%6d FUEL ONBRD %6d ", nav.FuelOnBoard, nav.FuelOverhead);
    WriteFittedLine(10, " %02d+%02d ENDURANCE   %02d+%02d ", nav.EnduranceHours, nav.EnduranceMinutes,
                    nav.OvhdEnduranceHours, nav.OvhdEnduranceMinutes);
    WriteFittedLine(11, " %5d RANGE       %5d ", nav.Range, nav.OvhdRange);
}

void DrawData(void)
{
    const NavData &nav = *Nav;
    char lat[TextSize] = "", lon[TextSize] = "";
    NavLib.ZELK_GetStringPos(nav.AcftLat, nav.AcftLon, lat, lon);
    lat[TextSize - 1] = lon[TextSize - 1] = '\0';
    char variationLetter = nav.MagVar < 0 ? 'E' : 'W';

    WriteFittedLine(1, "         DATA 1/1        ");
    BlankLines(2, 2);
    WriteFittedLine(3, "ACFT POS              HDG");
    WriteFittedLine(4, "%s             %03.0f", lat, nav.Heading);
    WriteFittedLine(5, "%s                ", lon);
    WriteFittedLine(6, "                      VAR");
    WriteFittedLine(7, "TAS                   %c%02.0f", variationLetter, fabs(nav.MagVar));
    WriteFittedLine(8, "%3.0f                      ", nav.TrueAirspeed);
    WriteFittedLine(9, "GS                    ALT");
    WriteFittedLine(10, "%3.0f                 %5.0f", nav.GroundSpeed, nav.Altitude);
    BlankLines(11, 11);
}
