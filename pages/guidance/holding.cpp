// holding.cpp - MANEUVER (PAGE_MANEUVER), HDG 1/1 (PAGE_HDG) and HOLDING 1/1 (PAGE_HOLDING).
//
// MANEUVER: L1 HOLDING DEFN, L2 activates, ends or resumes the holding (GuidanceMode
// GUIDANCE_HOLDING <-> GUIDANCE_FLIGHT_PLAN, HoldResume, HoldStage), R1 HDG->, R2 DTO->
// (PAGE_DTO). HDG: R1 CMD HDG entry (CmdHdg, seeded from the aircraft heading), L1 TURN
// (HdgTurn), L5 ACCEPT / CNCL HDG (GuidanceMode GUIDANCE_HEADING <-> GUIDANCE_FLIGHT_PLAN, then
// NAV), R3 MNVR->, R5 RETURN-> (PreviousPage). HOLDING: L1 FIX (searched with ZELK_FindAllWpts,
// chosen on PAGE_WPT_INFO or through LIST (PAGE_LIST_MENU), and handed back by the page manager's
// hand-over), L2 INBD, L3 DIR, L4 TURN, R1 TIME, R2 DIST, R5 RETURN->.
#include "pages/guidance/holding.h"

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

// What the HOLDING page's entry field edits (openField).
enum HoldingField { HOLD_FIX = 1, HOLD_INBD = 2, HOLD_DIR = 3, HOLD_TIME = 4, HOLD_DIST = 5 };

int openField;  // HoldingField

const char UnknownWord[] = "     ";  // a library word outside its table

const char *const HoldEntryNames[] = {"DRECT", "TRDRP", "PARLL"};  // index NavData.HoldEntry
const char *const HdgTurnWords[] = {"AUTO ", "LEFT ", "RIGHT"};    // index NavData.HdgTurn

const char *WordAt(const char *const *words, int count, int32_t index)
{
    return index >= 0 && index < count ? words[index] : UnknownWord;
}

// The other course of an inbound/direction pair: less 180, plus 360 when negative.
double Reciprocal(double course)
{
    double other = course - 180;
    return other < 0 ? other + 360 : other;
}

bool HoldingDefined(void)
{
    return Nav->HoldFix.Ident[0] != '\0';
}

// Closes any field, redraws, then opens the field `target` edits.
void OpenHoldingField(int target, int line, int start, int end, int length)
{
    CloseEntryField();
    DrawHolding();
    openField = target;
    if (target == HOLD_TIME) WriteLine(3, "%.12s                  --", Nav->HoldFix.Ident);
    if (target == HOLD_DIST) WriteLine(5, "%03.0f\xB0                  ---", Nav->HoldInbound);
    OpenEntryField(line, start, end, length, ENTRY_ALPHA);
}

// ENTER on the HOLDING page, by the field being edited.
void StoreHoldingEntry(void)
{
    char text[ENTRY_MAX_LENGTH + 1];
    EntryFieldText(EntryField.length, text);
    switch (openField) {
    case HOLD_FIX: {
        // The typed identifier followed by blanks, as the buffer holds it after typing;
        // whatever the buffer kept beyond the field from an earlier entry is not searched.
        char ident[ENTRY_MAX_LENGTH + 1];
        EntryFieldPadded(EntryField.length, ident);
        NavLib.ZELK_FindAllWpts(ident);
        if (Nav->FoundWpts != nullptr) PickFromSearch(PAGE_HOLDING);
        return;  // nothing found: the field stays open with the typed text
    }
    case HOLD_INBD: {
        int32_t inbound = ParseWholeNumber(text);
        Nav->HoldInbound = inbound;
        Nav->HoldDir = Reciprocal(inbound);
        break;
    }
    case HOLD_DIR: {
        int32_t direction = ParseWholeNumber(text);
        Nav->HoldDir = direction;
        Nav->HoldInbound = Reciprocal(direction);
        break;
    }
    case HOLD_TIME: {
        double tenths;
        ParseDecimal(text, &tenths);  // "15" is 1.5 minutes
        if (tenths > 0) {
            Nav->HoldTime = tenths * 0.1;
            Nav->HoldDist = 0;
        }
        break;
    }
    case HOLD_DIST: {
        double tenths;
        ParseDecimal(text, &tenths);  // "125" is 12.5 NM
        if (tenths > 0) {
            Nav->HoldTime = 0;
            Nav->HoldDist = tenths * 0.1;
        }
        break;
    }
    default: break;
    }
    CloseEntryField();
    DrawHolding();
}

// MANEUVER L2: end or resume the holding being flown, or fly the one defined.
void SwitchHolding(void)
{
    if (Nav->GuidanceMode == GUIDANCE_HOLDING) {
        if (Nav->HoldInProgress != 0)
            Nav->HoldResume ^= 1;  // the library ends the holding
        else
            Nav->GuidanceMode = GUIDANCE_FLIGHT_PLAN;
        return;
    }
    if (!HoldingDefined()) return;
    Nav->GuidanceMode = GUIDANCE_HOLDING;
    Nav->HoldStage = 0;
}

}  // namespace

void EnterManeuver(void)
{
    Page.SubPage = 1;
    ClearScreen();
    DrawManeuver();
}

void EnterHdg(void)
{
    if (Nav->CmdHdg == 0) Nav->CmdHdg = Nav->Heading;
    ClearScreen();
    DrawHdg();
}

void EnterHolding(void)
{
    ClearScreen();  // no highlight left by the page before (the information page marks two)
    WptRecord chosen;
    if (TakePickedWaypoint(&chosen)) {
        Nav->HoldFix = chosen;  // a fix chosen on the waypoint information or list pages
    } else if (!HoldingDefined() && Nav->ToWpt != nullptr) {
        // First definition: hold at the active waypoint on its inbound course.
        WptRecord *to = Nav->ToWpt;
        Nav->HoldFix = *to;
        Nav->HoldInbound = to->Course;
        Nav->HoldDir = Reciprocal(Nav->HoldInbound);
        Nav->HoldTime = 1.0;
        Nav->HoldEntry = HOLD_ENTRY_DIRECT;
    }
    DrawHolding();
}

// ---- MANEUVER -----------------------------------------------------------------------------

void DrawManeuver(void)
{
    if (Page.SubPage != 1) return;
    WriteLine(1, "        MANEUVER         ");
    BlankLines(2, 2);
    WriteLine(3, "<-HOLDING DEFN      HDG->");
    BlankLines(4, 4);
    if (Nav->GuidanceMode == GUIDANCE_HOLDING && Nav->HoldResume != 0)
        WriteLine(5, "<-CANCEL RESUME     DTO->");
    else if (Nav->GuidanceMode == GUIDANCE_HOLDING)
        WriteLine(5, "<-RESUME FPL        DTO->");
    else if (HoldingDefined())
        WriteLine(5, "<-ACTIVE HOLDING    DTO->");
    else
        WriteLine(5, "                    DTO->");
    BlankLines(6, LINE_COUNT);
}

void ManeuverKey(int code)
{
    switch (code) {
    case KEY_L1: {
        EnterPage(PAGE_HOLDING);
        break;
    }
    case KEY_L2: {
        SwitchHolding();
        DrawManeuver();
        break;
    }
    case KEY_R1: {
        EnterPage(PAGE_HDG);
        break;
    }
    case KEY_R2: {
        EnterPage(PAGE_DTO);
        break;
    }
    default: break;
    }
}

// ---- HDG 1/1 ------------------------------------------------------------------------------

void DrawHdg(void)
{
    WriteLine(1, "          HDG 1/1        ");
    WriteLine(2, "TURN              CMD HDG");
    WriteLine(3, "%s                %03.0f\xB0", WordAt(HdgTurnWords, 3, Nav->HdgTurn), Nav->CmdHdg);
    BlankLines(4, 6);
    WriteLine(7, "                   MNVR->");
    BlankLines(8, 10);
    if (Nav->GuidanceMode == GUIDANCE_HEADING)
        WriteLine(11, "<-CNCL HDG       RETURN->");
    else
        WriteLine(11, "<-ACCEPT         RETURN->");
}

void HdgKey(int code)
{
    switch (code) {
    case KEY_R1: {
        OpenEntryField(3, 21, 23, 3, ENTRY_ALPHA);
        break;
    }
    case KEY_ENTER: {
        if (!EntryField.open) break;
        char text[ENTRY_MAX_LENGTH + 1];
        EntryFieldText(EntryField.length, text);
        int32_t heading = ParseWholeNumber(text);
        if (heading < 1 || heading > 360) break;  // ignored, the field stays open
        Nav->CmdHdg = heading;
        CloseEntryField();
        DrawHdg();
        break;
    }
    case KEY_L1: {
        Nav->HdgTurn =
            Nav->HdgTurn >= HDG_TURN_AUTO && Nav->HdgTurn < HDG_TURN_RIGHT ? Nav->HdgTurn + 1 : HDG_TURN_AUTO;
        DrawHdg();
        break;
    }
    case KEY_L5: {
        Nav->GuidanceMode = Nav->GuidanceMode == GUIDANCE_HEADING ? GUIDANCE_FLIGHT_PLAN : GUIDANCE_HEADING;
        EnterPage(PAGE_NAV);
        break;
    }
    case KEY_R3: {
        EnterPage(PAGE_MANEUVER);
        break;
    }
    case KEY_R5: {
        EnterPage(Page.PreviousPage);
        break;
    }
    default: break;
    }
}

// ---- HOLDING 1/1 --------------------------------------------------------------------------

void DrawHolding(void)
{
    if (EntryField.open) return;  // the pilot is typing: the refresh leaves the screen alone
    const char *turn = Nav->HoldTurnLeft != 0 ? "LEFT " : "RIGHT";
    WriteLine(1, "        HOLDING 1/1      ");
    WriteLine(2, "FIX                  TIME");
    WriteLine(3, "%.12s                 %3.1f", Nav->HoldFix.Ident, Nav->HoldTime);
    WriteLine(4, "INBD                 DIST");
    WriteLine(5, "%03.0f\xB0                 %4.1f", Nav->HoldInbound, Nav->HoldDist);
    WriteLine(6, "DIR                      ");
    WriteLine(7, "%03.0f\xB0                     ", Nav->HoldDir);
    WriteLine(8, "TURN                ENTRY");
    // "%s               %0.5s"
    WriteLine(9, "%s               %.5s", turn, WordAt(HoldEntryNames, 3, Nav->HoldEntry));
    BlankLines(10, 10);
    WriteLine(11, "                 RETURN->");
}

void HoldingKey(int code)
{
    switch (code) {
    case KEY_L1: {
        OpenHoldingField(HOLD_FIX, 3, 0, 4, 5);
        break;
    }
    case KEY_L2: {
        OpenHoldingField(HOLD_INBD, 5, 0, 2, 3);
        break;
    }
    case KEY_L3: {
        OpenHoldingField(HOLD_DIR, 7, 0, 2, 3);
        break;
    }
    case KEY_L4: {
        Nav->HoldTurnLeft ^= 1;
        DrawHolding();
        break;
    }
    case KEY_R1: {
        OpenHoldingField(HOLD_TIME, 3, 23, 24, 2);
        break;
    }
    case KEY_R2: {
        OpenHoldingField(HOLD_DIST, 5, 22, 24, 3);
        break;
    }
    case KEY_R5: {
        EnterPage(PAGE_MANEUVER);
        break;
    }
    case KEY_LIST: {
        if (EntryField.open) PickFromList(PAGE_HOLDING);
        break;
    }
    case KEY_ENTER: {
        if (EntryField.open) StoreHoldingEntry();
        break;
    }
    default: break;
    }
}
