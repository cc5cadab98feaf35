// Aircraft state sampling and the autopilot targets sent while coupled.
#include <vector>

#include "cdu/sampling.h"
#include "panelsim/host/panel_host.h"
#include "shell/host.h"
#include "tests/support/gauge_fixture.h"

namespace {

// The unit is switched on in SetUp because sampling is driven by the timer tick, which runs only
// with power on.
class SamplingTest : public GaugeTest {
  protected:
    void SetUp() override
    {
        GaugeTest::SetUp();
        Install(true);
    }
};

// The host's unit for a longitude in degrees, west positive.
double HostLongitude(double degreesWest)
{
    // Undoes the sampler's scaling, so a test can state plain degrees. The negative factor turns
    // the host's east-positive sign into west-positive: 122.3 W becomes about -9.56e13.
    return degreesWest / (-360.0 / 2814750.0) / 1e-8;
}

TEST_F(SamplingTest, EveryVariableLandsConvertedInItsField)
{
    panelhost::SetVarBits(PP_ELECT, 0x7FFFFFFF00000000LL);  // only the low 32 bits count
    // The clock fields are whole numbers cut, not rounded: 14.9 is hour 14 and 5.99 is minute 5.
    panelhost::SetVar(ZULU_HOUR, 14.9);
    panelhost::SetVar(ZULU_MINUTE, 5.99);
    panelhost::SetVar(ZULU_DAY, 355);
    panelhost::SetVar(ZULU_YEAR, 1998);
    panelhost::SetVar(PLANE_HEADING_DEGREES_MAGNETIC, 123.4);
    // The first factor gives degrees, the second radians: 5000000 is about 44.99 degrees, or 0.785
    // radians.
    panelhost::SetVar(PLANE_LATITUDE, 5000000);
    panelhost::SetVar(PLANE_LONGITUDE, HostLongitude(122.3));  // 122.3 W
    // The host gives metres and the field holds feet, hence 3280.84 below.
    panelhost::SetVar(PLANE_ALTITUDE, 1000);
    panelhost::SetVar(MAGNETIC_VAR, 340);  // 20 degrees west
    panelhost::SetVar(AMBIENT_WIND_VEL, 12.5);
    panelhost::SetVar(AMBIENT_WIND_DIR, 270);
    panelhost::SetVar(AMBIENT_TEMP_DEGREES_C, 4.0);  // ISA at 1000 m: 8.5
    Tick();
    EXPECT_EQ(nav().PowerInhibit, 0);
    EXPECT_EQ(nav().SimHour, 14);
    EXPECT_EQ(nav().SimMinute, 5);
    EXPECT_EQ(nav().SimDay, 355);
    EXPECT_EQ(nav().SimYear, 1998);
    EXPECT_EQ(nav().Heading, 123.4);
    EXPECT_DOUBLE_EQ(nav().AcftLat, 5000000 * 8.998425275576774e-06 * 0.017453292519944444);
    EXPECT_NEAR(nav().AcftLon, 122.3 * 0.017453292519944444, 1e-12);
    EXPECT_DOUBLE_EQ(nav().Altitude, 3280.839895013123);
    EXPECT_EQ(nav().MagVar, 20);
    EXPECT_EQ(nav().WindSpeed, 12.5);
    EXPECT_EQ(nav().WindDir, 270);
    EXPECT_NEAR(nav().IsaDeviation, -4.5, 1e-12);
}

TEST_F(SamplingTest, IsaDeviationIsTheOutsideAirTemperatureLessTheIsaTemperatureOfTheAltitude)
{
    // The standard atmosphere: 15 C at sea level, 6.5 C less a kilometre (0.0019812 a foot)
    // down to -56.5 C at 11 km, -56.5 C above. In metres the ISA temperature is 15 - 6.5 km.
    struct Case {
        double metres, outsideAir, deviation;
    } cases[] = {
        {0, 15, 0},          {0, 20, 5},         {1000, 8.5, 0},     // 15 - 6.5
        {1000, -1.5, -10},   {-500, 18.25, 0},                       // 15 + 3.25
        {10000, -40, 10},                                            // 15 - 65 = -50
        {11000, -56.5, 0},   {11000, -46.5, 10}, {15000, -56.5, 0},  // the tropopause and above
        {20000, -86.5, -30},
    };
    // The cases above 11 km fail if the lapse is not stopped: at 15000 m it would give 15 - 97.5 =
    // -82.5, and the deviation would be 26 instead of 0.
    for (const Case &c : cases) {
        panelhost::SetVar(PLANE_ALTITUDE, c.metres);
        panelhost::SetVar(AMBIENT_TEMP_DEGREES_C, c.outsideAir);
        Tick();
        EXPECT_NEAR(nav().IsaDeviation, c.deviation, 1e-9) << c.metres << " m, " << c.outsideAir << " C";
    }
}

// A full turn is added only below -180: -200 becomes 160, while -180 itself stays.
TEST_F(SamplingTest, LongitudeWrapsOnlyBelowMinus180)
{
    struct Case {
        double transformed;  // degrees after the three factors
        double stored;       // degrees before the conversion to radians
    } cases[] = {{-200, 160}, {-180, -180}, {-10, -10}, {10, 10}, {179, 179}};
    for (const Case &c : cases) {
        panelhost::SetVar(PLANE_LONGITUDE, HostLongitude(c.transformed));
        Tick();
        EXPECT_NEAR(nav().AcftLon / 0.017453292519944444, c.stored, 1e-9) << c.transformed;
    }
}

// Values above 180 become 360 less the value, so 350 is 10 west. Values up to and including 180
// are negated, so 10 east is -10 and 180 is -180.
TEST_F(SamplingTest, VariationBecomesWestPositive)
{
    struct Case {
        double host, stored;
    } cases[] = {{180, -180}, {181, 179}, {0, 0}, {10, -10}, {350, 10}};
    for (const Case &c : cases) {
        panelhost::SetVar(MAGNETIC_VAR, c.host);
        Tick();
        EXPECT_EQ(nav().MagVar, c.stored) << c.host;
    }
}

TEST_F(SamplingTest, WindSpeedDoublesOnlyWithVersion2000)
{
    panelhost::SetVar(AMBIENT_WIND_VEL, 12.5);
    Tick();
    EXPECT_EQ(nav().WindSpeed, 12.5);
    // The host value is unchanged, so the next tick gives 2 x 12.5 = 25.
    nav().SimVersion = 2000;
    Tick();
    EXPECT_EQ(nav().WindSpeed, 25);
}

TEST_F(SamplingTest, FuelIsTheThreeTanksInPoundsTruncated)
{
    panelhost::SetVar(FUEL_QUANTITY_RIGHT, 10);
    panelhost::SetVar(FUEL_QUANTITY_LEFT, 20);
    panelhost::SetVar(FUEL_QUANTITY_CENTER, 30);
    Tick();
    EXPECT_EQ(nav().FuelOnBoard, 396);  // 60 x 6.6015 = 396.09
}

TEST_F(SamplingTest, FuelTanksAreAddedFromTheThirdDown)
{
    // Only (305 + 304) + 303 keeps the 1: the other order loses it to rounding.
    panelhost::SetVar(FUEL_QUANTITY_RIGHT, 1);
    // Center and left cancel first, leaving the 1, and 6.6015 is cut to 6. Starting from the right
    // tank, 1 - 1e16 rounds back to -1e16 and the total would be 0.
    panelhost::SetVar(FUEL_QUANTITY_LEFT, -1e16);
    panelhost::SetVar(FUEL_QUANTITY_CENTER, 1e16);
    Tick();
    EXPECT_EQ(nav().FuelOnBoard, 6);
}

// These live outside the test because the lookup callback is a plain function that receives
// nothing but the variable.
std::vector<uint32_t> lookedUp;
PanelFunctions *realHost;

// Notes the id, then forwards to the real host so that sampling still gets its values.
void PANEL_CALL RecordingLookup(ModuleVar *var)
{
    lookedUp.push_back(var->id);
    realHost->lookup_var(var);
}

TEST_F(SamplingTest, VariablesAreLookedUpInTheirOrder)
{
    realHost = ImportTable.PANELSentry.fnptr;
    // A copy of the whole table, so every entry except the lookup keeps working.
    PanelFunctions recording = *realHost;
    recording.lookup_var = RecordingLookup;
    lookedUp.clear();
    ImportTable.PANELSentry.fnptr = &recording;
    // Called directly rather than through a tick, so that only the lookups made by sampling are
    // recorded.
    SampleAircraftState();
    // Must be put back before the test returns, since the import table points at a local copy.
    ImportTable.PANELSentry.fnptr = realHost;
    const std::vector<uint32_t> expected = {279, 6,  7,   8,   9,   81,  71,  72,
                                            73,  82, 343, 344, 341, 303, 304, 305};
    EXPECT_EQ(lookedUp, expected);
}

// The first tick only stores the flag and leaves the timer running; the second finds it set and
// stops the timer.
TEST_F(SamplingTest, AnInhibitTakesEffectOnTheFollowingTick)
{
    panelhost::SetVarBits(PP_ELECT, 1);
    Tick();
    EXPECT_EQ(nav().PowerInhibit, 1);
    EXPECT_EQ(panelhost::RunningTimers(), 1);
    Tick();
    EXPECT_EQ(panelhost::RunningTimers(), 0);
}

// Targets are cut toward zero: -12.7 is sent as -12 and -1500.5 as -1500. The heading goes out on
// every coupled tick, altitude and vertical speed only when the vertical-path waypoint has an
// altitude constraint.
TEST_F(SamplingTest, CoupledAutopilotSendsTheLibraryTargetsTruncated)
{
    nav().ApCoupled = 1;
    nav().ApLateralValue = -12.7;
    nav().ApVerticalValue1 = 11000.9;
    nav().ApVerticalValue2 = -1500.5;
    Tick();
    ASSERT_EQ(panelhost::EventCount(), 1) << "no vertical-path waypoint: the heading only";
    EXPECT_EQ(panelhost::EventAt(0).id, KEY_HEADING_BUG_SET);
    // The cast reads the event value as signed, which a negative target needs.
    EXPECT_EQ((int32_t)panelhost::EventAt(0).value, -12);

    fake::SetPlan({"KSEA", "SEA"});
    nav().VnavWpt = fake::PlanAt(1);
    panelhost::ClearEvents();
    Tick();
    EXPECT_EQ(panelhost::EventCount(), 1) << "a waypoint without a constraint: the heading only";

    fake::PlanAt(1)->AltConstraint = 11000;
    panelhost::ClearEvents();
    Tick();
    ASSERT_EQ(panelhost::EventCount(), 3);
    EXPECT_EQ(panelhost::EventAt(0).id, KEY_HEADING_BUG_SET);
    EXPECT_EQ(panelhost::EventAt(1).id, KEY_AP_ALT_VAR_SET_ENGLISH);
    EXPECT_EQ((int32_t)panelhost::EventAt(1).value, 11000);
    EXPECT_EQ(panelhost::EventAt(2).id, KEY_AP_VS_VAR_SET_ENGLISH);
    EXPECT_EQ((int32_t)panelhost::EventAt(2).value, -1500);

    // The targets and the constrained waypoint are still in place, so ApCoupled alone silences all
    // three events.
    nav().ApCoupled = 0;
    panelhost::ClearEvents();
    Tick();
    EXPECT_EQ(panelhost::EventCount(), 0);
}

}  // namespace
