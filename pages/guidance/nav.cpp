// nav.cpp - the NAV progress page (PAGE_NAV), redrawn each second while current.
//
// NAV 1/2 shows FROM, TO and NX with course, distance, time en route and arrival time, then
// cross-track error, ground speed, bearing, wind component, drift and wind; in holding the TO
// line is the holding fix. NAV 2/2 shows the aircraft position and the simulator date and time.
// Keys: NAV/NEXT and PREV cycle the sub-pages; on NAV 1/2 R1 HDG-> (PAGE_HDG), R2 MNVR->
// (PAGE_MANEUVER), R3 LINK->/UNLK-> couples or uncouples the autopilot. Reads the guidance values
// of NavData; writes only Page.SubPage and NavData.CrossTrack (clamped to +-99.9).
#include "pages/guidance/nav.h"

#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/sampling.h"
#include "cdu/screen.h"
#include "platform/sim_ids.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

const int NavSubPageCount = 2;        // NAV 1/2 and NAV 2/2
const double CrossTrackLimit = 99.9;  // NM either way, stored back into NavData

// Formats onto the end of a line's current text; the line stays cut at 25 characters.
void AppendToLine(int line, const char *format, ...) PRINTF_LIKE(2, 3);
void AppendToLine(int line, const char *format, ...)
{
    char *text = LineText(line);
    if (text == nullptr) return;
    size_t used = strnlen(text, LINE_LENGTH);
    va_list args;
    va_start(args, format);
    vsnprintf(text + used, LINE_LENGTH + 1 - used, format, args);
    va_end(args);
}

bool TimesShown(void)
{
    return Nav->GroundSpeed > 0;
}

char SideLetter(double value)
{
    return value < 0 ? 'L' : 'R';
}

// The magnitude shown after a side letter; fabs also keeps a -0.0 from printing as "-0.0".
double Magnitude(double value)
{
    return fabs(value);
}

// The R3 label of line 7.
const char *CouplingLabel(void)
{
    return Nav->ApCoupled != 0 ? "UNLK->" : "LINK->";
}

// A leg line: " %003.0f° " course, the distance piece (its format chosen on the unrounded
// distance) and the time-en-route piece of the leg's end record.
void WriteLegLine(int line, double course, double distance, const WptRecord &end)
{
    WriteLine(line, " %03.0f\xB0 ", course);  // " %003.0f° "
    if (distance < 100.0)
        AppendToLine(line, "%4.1fNM ", distance);
    else
        AppendToLine(line, "%4.0fNM ", distance);
    if (TimesShown())
        AppendToLine(line, "%2d+%02d|", end.EteHours, end.EteMinutes);
    else
        AppendToLine(line, "     |");
}

// "TO ABCDE     14:05|" and its label; without ground speed the time is blank.
void WriteArrivalLine(int line, const char *word, const WptRecord &wpt, const char *label)
{
    WriteLine(line, "%s %.12s     ", word, wpt.Ident);
    if (TimesShown())
        AppendToLine(line, "%02d:%02d|", wpt.EtaHour, wpt.EtaMinute);
    else
        AppendToLine(line, "     |");
    AppendToLine(line, "%s", label);
}

// Lines 8 to 11 of both NAV 1/2 layouts, after the cross-track clamp.
void WriteProgressLines(void)
{
    if (Nav->CrossTrack > CrossTrackLimit) Nav->CrossTrack = CrossTrackLimit;
    if (Nav->CrossTrack < -CrossTrackLimit) Nav->CrossTrack = -CrossTrackLimit;
    double xtk = Nav->CrossTrack, drift = Nav->DriftAngle, wind = Nav->HeadWind;
    WriteLine(8, "-------------------------");
    WriteLine(9, "XTK %c%4.1f  GS        %4.0f", SideLetter(xtk), Magnitude(xtk), Nav->GroundSpeed);
    WriteLine(10, "BRG   %3.0f\xB0 %s   %3.0f", Nav->ToBearing, wind >= 0 ? "HEADWIND" : "TAILWIND",
              Magnitude(wind));
    // "DA  %c %3.0f  WIND %003.0fT/ %3.0f"
    WriteLine(11, "DA  %c %3.0f  WIND %03.0fT/ %3.0f", SideLetter(drift), Magnitude(drift), Nav->WindDir,
              Nav->WindSpeed);
}

// R3: toggles the coupling; coupling also engages the simulator's autopilot modes.
void ToggleCoupling(void)
{
    NavLib.ZELK_SetAutoPilot();
    if (Nav->ApCoupled == 0) return;
    SendKeyEvent(KEY_AUTOPILOT_ON, 0);
    SendKeyEvent(KEY_AP_HDG_HOLD_ON, 0);
    WptRecord *vnav = Nav->VnavWpt;
    if (vnav != nullptr && vnav->AltConstraint > 0) SendKeyEvent(KEY_AP_ALT_HOLD_ON, 0);
}

// Lines 2 to 11 of NAV 1/2 in flight-plan or heading guidance.
void DrawNavFpl(void)
{
    WptRecord *to = Nav->ToWpt;
    WptRecord *from = to != nullptr ? to->Prev.get() : nullptr;
    WptRecord *next = to != nullptr ? to->Next.get() : nullptr;

    WriteLine(2, "         %s", Nav->GuidanceMode == GUIDANCE_HEADING ? "CMD HDG" : "");

    if (to != nullptr && to->FromPpos != 0)
        WriteLine(3, "FR (PPOS)         | HDG->");
    else if (from != nullptr)
        WriteLine(3, "FR %.12s          | HDG->", from->Ident);
    else
        WriteLine(3, "FR -----          | HDG->");

    if (to != nullptr) {
        NavLib.ZELK_CalcTime(nullptr, to, Nav->ToDist, Nav->GroundSpeed);
        WriteLegLine(4, to->Course, Nav->ToDist, *to);
        WriteArrivalLine(5, "TO", *to, "MNVR->");
    } else {
        WriteLine(4, "                  |      ");
        WriteLine(5, "TO -----          |MNVR->");
    }

    if (next != nullptr) {
        NavLib.ZELK_CalcTime(to, next, next->LegDist, Nav->GroundSpeed);
        WriteLegLine(6, next->Course, next->LegDist, *next);
        WriteArrivalLine(7, "NX", *next, CouplingLabel());
    } else {
        WriteLine(6, "                  |      ");
        WriteLine(7, "                  |%s", CouplingLabel());
    }

    WriteProgressLines();
}

// Lines 2 to 11 of NAV 1/2 in holding.
void DrawNavHolding(void)
{
    WptRecord *fix = &Nav->HoldFix;
    WriteLine(2, "         HOLDING %s", Nav->HoldResume != 0 ? "(RESUME)" : "");
    WriteLine(3, "FR (PPOS)         | HDG->");
    NavLib.ZELK_CalcTime(nullptr, fix, Nav->ToDist, Nav->GroundSpeed);
    WriteLegLine(4, Nav->HoldInbound, Nav->ToDist, *fix);
    WriteArrivalLine(5, "TO", *fix, "MNVR->");
    WriteLine(6, "                  |    ");
    WriteLine(7, "                  |%s", CouplingLabel());
    WriteProgressLines();
}

// Lines 2 to 11 of NAV 2/2.
void DrawNavPosition(void)
{
    // The library fills the texts; they start empty and are kept terminated whatever it does.
    char latText[16] = "", lonText[16] = "", dateText[16] = "", timeText[16] = "";
    NavLib.ZELK_GetStringPos(Nav->AcftLat, Nav->AcftLon, latText, lonText);
    NavLib.ZELK_GetFSDateTime(dateText, timeText);
    latText[15] = lonText[15] = dateText[15] = timeText[15] = '\0';

    BlankLines(2, 2);
    WriteLine(3, "ACFT POS             DATE");
    WriteLine(4, "%s       %s", latText, dateText);
    WriteLine(5, "%s             UTC", lonText);
    WriteLine(6, "                    %s", timeText);
    BlankLines(7, LINE_COUNT);
}

}  // namespace

void EnterNav(void)
{
    Page.SubPage = 1;
    ClearScreen();
    DrawNav();
}

void DrawNav(void)
{
    WriteLine(1, "        NAV   %d/%d       ", Page.SubPage, NavSubPageCount);
    if (Page.SubPage == 2) {
        DrawNavPosition();
        return;
    }
    if (Page.SubPage != 1) return;
    switch (Nav->GuidanceMode) {
    case GUIDANCE_FLIGHT_PLAN:
    case GUIDANCE_HEADING: DrawNavFpl(); break;
    case GUIDANCE_HOLDING: DrawNavHolding(); break;
    default:  // no guidance yet: only the title
        BlankLines(2, LINE_COUNT);
        break;
    }
}

void NavKey(int code)
{
    switch (code) {
    case KEY_NAV:
    case KEY_NEXT:
    case KEY_PREV: {
        Page.SubPage = StepScreen(Page.SubPage, NavSubPageCount, code == KEY_PREV ? -1 : +1);
        DrawNav();
        break;
    }
    case KEY_R1: {
        if (Page.SubPage == 1) EnterPage(PAGE_HDG);
        break;
    }
    case KEY_R2: {
        if (Page.SubPage == 1) EnterPage(PAGE_MANEUVER);
        break;
    }
    case KEY_R3: {
        if (Page.SubPage != 1) break;
        ToggleCoupling();
        DrawNav();
        break;
    }
    default: break;
    }
}
