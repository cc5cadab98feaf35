// fuel.cpp - FUEL 1/5 to 5/5 (PAGE_FUEL).
//
// Shows weights and reserves (1), times and endurance (2), the fuel balance (3), landing weight
// and economy (4) and the engines (5); every draw recomputes the plan, except while a field is
// open (the page is frozen so the typing stays). Keys: the line keys open the fields of the
// sub-page, ENTER stores one, R2 on 3/5 restarts the fuel count, PREV/NEXT/FUEL step the
// sub-pages, LIST on 2/5 picks the alternate from a list. Writes the pilot's entries and the
// computed fields of NavData; hands over to PAGE_WPT_INFO (search) and PAGE_LIST_MENU.
#include "pages/performance/fuel.h"

#include <math.h>
#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/fuel_plan.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "cdu/truncate.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

const int32_t FuelSubPages = 5;

// The entry fields of the sub-pages; openField holds the one open.
enum FuelField {
    FIELD_NONE = 0,
    FIELD_EMPTY_WEIGHT,
    FIELD_PASSENGERS,
    FIELD_CARGO,
    FIELD_ALTERNATE_RESERVE,
    FIELD_HOLD_RESERVE,
    FIELD_EXTRA_RESERVE,
    FIELD_EST_FUEL_FLOW,
    FIELD_EST_GROUND_SPEED,
    FIELD_ALTERNATE_DEST,
    FIELD_LOCAL_OFFSET,
};

int openField;  // FuelField

struct FieldLayout {
    int field;
    int key;
    int subPages;  // bit n set: the field is on sub-page n
    int line, first, last, length, type;
};

// clang-format off
const FieldLayout FuelFields[] = {
    // field                  key     sub-pages            line first last length type
    {FIELD_EMPTY_WEIGHT,      KEY_L1, 1 << 1,              3,   1,    6,   6,     ENTRY_NUMERIC},
    {FIELD_PASSENGERS,        KEY_L2, 1 << 1,              4,   4,    6,   3,     ENTRY_NUMERIC},
    {FIELD_CARGO,             KEY_L3, 1 << 1,              7,   2,    6,   5,     ENTRY_NUMERIC},
    {FIELD_ALTERNATE_RESERVE, KEY_R1, 1 << 1,              3,   19,   23,  5,     ENTRY_NUMERIC},
    {FIELD_HOLD_RESERVE,      KEY_R2, 1 << 1,              5,   19,   23,  5,     ENTRY_NUMERIC},
    {FIELD_EXTRA_RESERVE,     KEY_R3, 1 << 1,              7,   19,   23,  5,     ENTRY_NUMERIC},
    {FIELD_EST_FUEL_FLOW,     KEY_L1, (1 << 2) | (1 << 3), 3,   1,    6,   6,     ENTRY_NUMERIC},
    {FIELD_EST_GROUND_SPEED,  KEY_R1, (1 << 2) | (1 << 3), 3,   21,   23,  3,     ENTRY_NUMERIC},
    {FIELD_ALTERNATE_DEST,    KEY_L2, 1 << 2,              5,   3,    7,   5,     ENTRY_ALPHA},
    {FIELD_LOCAL_OFFSET,      KEY_L3, 1 << 2,              7,   0,    2,   3,     ENTRY_NUMERIC},
};
// clang-format on

// The sub-page shown: Page.SubPage, or 1 when another page left it outside 1..5.
int FuelSubPage(void)
{
    if (Page.SubPage < 1 || Page.SubPage > FuelSubPages) Page.SubPage = 1;
    return Page.SubPage;
}

const char *EstimateMark(int32_t estimate)
{
    return estimate > 0 ? "(EST)" : "     ";
}

const char *AlternateMark(void)
{
    return Nav->DestIsAlternate != 0 ? "(A)" : "   ";
}

// The NavData field a numeric entry field stores into; null for the alternate.
int32_t *StoredValue(int field)
{
    NavData &nav = *Nav;
    switch (field) {
    case FIELD_EMPTY_WEIGHT: return &nav.EmptyWeight;
    case FIELD_PASSENGERS: return &nav.PaxCount;
    case FIELD_CARGO: return &nav.CargoWeight;
    case FIELD_ALTERNATE_RESERVE: return &nav.AlternateFuel;
    case FIELD_HOLD_RESERVE: return &nav.HoldFuel;
    case FIELD_EXTRA_RESERVE: return &nav.ExtraFuel;
    case FIELD_EST_FUEL_FLOW: return &nav.EstFuelFlow;
    case FIELD_EST_GROUND_SPEED: return &nav.EstGroundSpeed;
    case FIELD_LOCAL_OFFSET: return &nav.LclOffset;
    default: return nullptr;
    }
}

// Opens the field that `key` has on the sub-page shown, if it has one.
void OpenFuelField(int key)
{
    int subPage = FuelSubPage();
    for (const FieldLayout &f : FuelFields) {
        if (f.key != key || (f.subPages & (1 << subPage)) == 0) continue;
        OpenEntryField(f.line, f.first, f.last, f.length, f.type);
        openField = f.field;
        return;
    }
}

// ENTER on the open field: a number is stored, the alternate is searched for.
void StoreFuelField(void)
{
    if (openField == FIELD_ALTERNATE_DEST) {
        char ident[ENTRY_MAX_LENGTH + 1];
        EntryFieldPadded(EntryField.length, ident);
        NavLib.ZELK_FindAllWpts(ident);
        if (Nav->FoundWpts != nullptr) {
            PickFromSearch(PAGE_FUEL);
            return;
        }
    } else {
        int32_t *value = StoredValue(openField);
        if (value != nullptr) *value = EntryFieldWholeNumber(EntryField.length);
    }
    CloseEntryField();
}

void DrawWeights(const NavData &nav)
{
    WriteFittedLine(1, "       FUEL   1/5        ");
    WriteFittedLine(2, "EMPTY WT  LBS  ALTERNATE ");
    WriteFittedLine(3, " %6d            %5d ", nav.EmptyWeight, nav.AlternateFuel);
    WriteFittedLine(4, "PAX(%3d)@           HOLD ", nav.PaxCount);
    WriteFittedLine(5, "  %5d            %5d ", SaturateToInt32((int64_t)PassengerWeight * nav.PaxCount),
                    nav.HoldFuel);
    WriteFittedLine(6, "CARGO              EXTRA ");
    WriteFittedLine(7, "  %5d            %5d ", nav.CargoWeight, nav.ExtraFuel);
    WriteFittedLine(8, "ZFW         TOTAL RESRVS ");
    WriteFittedLine(9, "%7d           %6d ", nav.ZeroFuelWeight, nav.TotalReserves);
    WriteFittedLine(10, "GROSS WT    FUEL ONBOARD ");
    WriteFittedLine(11, "%7d           %6d  ", nav.GrossWeight, nav.FuelOnBoard);  // 25 kept
}

// Line 3 of FUEL 2/5 and 3/5: the planning fuel flow and ground speed with their marks.
void DrawFlowAndSpeed(const NavData &nav)
{
    WriteFittedLine(2, "FUELFLOW  LBS         GS ");
    WriteFittedLine(3, " %6d%s   %s%4d ", nav.TotalFuelFlow, EstimateMark(nav.EstFuelFlow),
                    EstimateMark(nav.EstGroundSpeed), nav.PlanGroundSpeed);
}

void DrawTimes(const NavData &nav)
{
    const WptRecord &dest = nav.DestWpt;
    WriteFittedLine(1, "       FUEL   2/5        ");
    DrawFlowAndSpeed(nav);
    WriteFittedLine(4, "T/O %02d:%02d  ELAPSED %02d+%02d ", nav.TakeoffHour, nav.TakeoffMinute,
                    nav.ElapsedHours, nav.ElapsedMinutes);
    WriteFittedLine(5, "TO %.5s%s%02d+%02d %5.0fNM ", dest.Ident, AlternateMark(), dest.EteHours,
                    dest.EteMinutes, nav.DestDist);
    WriteFittedLine(6, "ETA UTC    %02d:%02d         ", dest.EtaHour, dest.EtaMinute);
    if (nav.LclOffset != 0)
        WriteFittedLine(7, "%3d LCL    %02d:%02d         ", nav.LclOffset, nav.LclEtaHour, nav.LclEtaMinute);
    else
        WriteFittedLine(7, "--- LCL    --:--");
    WriteFittedLine(8, "   NOW        OVHD %.5s ", dest.Ident);
    WriteFittedLine(9, "%6d FUEL ONBRD %6d ", nav.FuelOnBoard, nav.FuelOverhead);
    WriteFittedLine(10, " %02d+%02d ENDURANCE   %02d+%02d ", nav.EnduranceHours, nav.EnduranceMinutes,
                    nav.OvhdEnduranceHours, nav.OvhdEnduranceMinutes);
    WriteFittedLine(11, " %5d RANGE       %5d ", nav.Range, nav.OvhdRange);
}

void DrawBalance(const NavData &nav)
{
    WriteFittedLine(1, "       FUEL   3/5        ");
    DrawFlowAndSpeed(nav);
    WriteFittedLine(4, "FUEL                     ");
    WriteFittedLine(5, " AT DEPARTURE     %6d ", nav.DepartureFuel);
    WriteFittedLine(6, " USED             %6d ", nav.FuelUsed);
    WriteFittedLine(7, " ONBOARD          %6d ", nav.FuelOnBoard);
    WriteFittedLine(8, " REQUIRED         %6d ", nav.FuelRequired);
    WriteFittedLine(9, " OVERHEAD %.5s   %6d ", nav.DestWpt.Ident, nav.FuelOverhead);
    WriteFittedLine(10, " RESERVES         %6d ", nav.TotalReserves);
    WriteFittedLine(11, " EXCESS           %6d ", nav.FuelExcess);
}

void DrawEconomy(const NavData &nav)
{
    WriteFittedLine(1, "       FUEL   4/5        ");
    WriteFittedLine(2, "          LBS            ");
    WriteFittedLine(3, "GROSS WT          %6d ", nav.GrossWeight);
    WriteFittedLine(4, "FUEL ONBOARD      %6d ", nav.FuelOnBoard);
    WriteFittedLine(5, "LANDING WT        %6d ", nav.LandingWeight);
    WriteFittedLine(6, "OVERHEAD %.5s%s %6d ", nav.DestWpt.Ident, AlternateMark(), nav.FuelOverhead);
    WriteFittedLine(7, "GND NM/LB         %6.3f ", nav.GndNmPerLb);
    WriteFittedLine(8, "AIR NM/LB         %6.3f ", nav.AirNmPerLb);
    WriteFittedLine(9, "%s             %3.0f ", nav.HeadWind >= 0 ? "HEADWIND" : "TAILWIND",
                    fabs(nav.HeadWind));
    WriteFittedLine(10, "ESAD               %5.0f ", nav.Esad);
    WriteFittedLine(11, "TEMP              ISA%+02.0f ", nav.IsaDeviation);
}

void DrawEngines(const NavData &nav)
{
    // The fuel used is shared equally among the engines; no engines, no share.
    double used = nav.EngineCount != 0 ? nav.FuelUsed / (double)nav.EngineCount : 0;
    WriteFittedLine(1, "       FUEL   5/5        ");
    WriteFittedLine(2, "         FLOW  LBS  USED ");
    // Engine 1's original format "ENG 1  %6d     %6.0f     0 " ends past column 24; only
    // its first 25 characters ever show.
    WriteFittedLine(3, "ENG 1  %6d     %6.0f ", nav.EngineFlow[0], used);
    BlankLines(4, 4);
    for (int engine = 2; engine <= 4; engine++) {  // lines 5, 7 and 9, blank without the engine
        int line = 2 * engine + 1;
        if (nav.EngineCount >= engine)
            WriteFittedLine(line, "ENG %d  %6d     %6.0f ", engine, nav.EngineFlow[engine - 1], used);
        else
            BlankLines(line, line);
        BlankLines(line + 1, line + 1);
    }
    WriteFittedLine(11, "TOTAL  %6d     %6d ", nav.TotalFuelFlow, nav.FuelUsed);
}

}  // namespace

// Entry: back from the waypoint choice (with an accepted alternate, or declined, which keeps
// the sub-page and the pilot's estimates), or afresh.
void EnterFuel(void)
{
    bool back = ReturnedFromPick();
    WptRecord chosen;
    if (TakePickedWaypoint(&chosen)) {
        Nav->DestIsAlternate = 1;
        Nav->DestWpt = chosen;
    } else if (!back) {
        Page.SubPage = 1;
        Nav->EstFuelFlow = 0;
        Nav->EstGroundSpeed = 0;
        Nav->DestIsAlternate = 0;
    }
    ClearScreen();
    DrawFuel();
}

void DrawFuel(void)
{
    if (EntryField.open) return;  // frozen while the pilot types
    ComputeFuelPlan();
    const NavData &nav = *Nav;
    switch (FuelSubPage()) {
    case 1: DrawWeights(nav); break;
    case 2: DrawTimes(nav); break;
    case 3: DrawBalance(nav); break;
    case 4: DrawEconomy(nav); break;
    default: DrawEngines(nav); break;
    }
}

void FuelKey(int code)
{
    switch (code) {
    case KEY_ENTER: {
        if (EntryField.open) StoreFuelField();
        break;
    }
    case KEY_L1:
    case KEY_L2:
    case KEY_L3:
    case KEY_R1:
    case KEY_R3: {
        OpenFuelField(code);
        break;
    }
    case KEY_R2: {
        if (FuelSubPage() == 3)
            Nav->DepartureFuel = Nav->FuelOnBoard;  // the fuel count restarts
        else
            OpenFuelField(code);
        break;
    }
    case KEY_LIST: {
        if (FuelSubPage() == 2 && EntryField.open) PickFromList(PAGE_FUEL);
        break;
    }
    case KEY_PREV:
    case KEY_NEXT:
    case KEY_FUEL: {
        if (EntryField.open) break;
        Page.SubPage = StepScreen(FuelSubPage(), FuelSubPages, code == KEY_PREV ? -1 : +1);
        DrawFuel();
        break;
    }
    default: break;
    }
}
