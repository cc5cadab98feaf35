// wpt_info.cpp - the waypoint information page (PAGE_WPT_INFO) and the runway and airport
// information page (PAGE_RWY_INFO).
//
// Both show a title, the library's description and position texts (ZELK_GetWptInfos,
// ZELK_GetStringPos) and the lines of the waypoint's type: an airport's state, ATIS frequency,
// elevation and variation, a VOR's frequency, elevation and variation, an NDB's frequency.
// PAGE_WPT_INFO moves NavData.CurFoundWpt along the search result and hands the record shown back
// (HandBackWaypoint); PAGE_RWY_INFO counts 1 + NavData.RwyCount sub-pages (ListPage of
// ListPageCount, wrapping) after ZELK_FindRwys and writes no NavData. Library texts are read only
// within their fields, whether or not they end in a NUL.
#include "pages/navdata/wpt_info.h"

#include <math.h>
#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/radio_tuning.h"
#include "cdu/screen.h"
#include "cdu/truncate.h"
#include "shell/navbind.h"

namespace {

enum { POSITION_TEXT = 16 };  // the buffers ZELK_GetStringPos fills

// A frequency field of a library record as a NUL-terminated text.
struct FrequencyText {
    char text[8];
};

FrequencyText FrequencyOf(const char (&field)[7])
{
    FrequencyText copy;
    memcpy(copy.text, field, sizeof field);
    copy.text[sizeof field] = '\0';
    return copy;
}

// The runway a sub-page n >= 2 shows: the one reached from NavData.RwyList by following Next
// n - 2 times; null on sub-page 1 and beyond the end of the list.
const RwyRecord *RunwayOfSubPage(int subPage)
{
    return subPage >= 2 ? StepAlongNext(Nav->RwyList.get(), subPage - 2) : nullptr;
}

// The flight-plan waypoint RWY INFO shows, FPL's selected row; null when none.
WptRecord *PlanWptShown(void)
{
    return Page.SelectedPlanRow >= 1 ? NavLib.ZELK_FplGetWpt(Page.SelectedPlanRow - 1) : nullptr;
}

// Lines 1 to 4: title with the two numbers, description, latitude and longitude.
void DrawCommonLines(const WptRecord &wpt, const WptInfos &infos, int number, int count)
{
    char latText[POSITION_TEXT] = {0}, lonText[POSITION_TEXT] = {0};
    NavLib.ZELK_GetStringPos(wpt.Lat, wpt.Lon, latText, lonText);
    latText[POSITION_TEXT - 1] = lonText[POSITION_TEXT - 1] = '\0';
    WriteLine(1, "    WPT %.*s  %d/%d      ", (int)sizeof wpt.Ident, wpt.Ident, number, count);
    WriteLine(2, "%.*s", (int)sizeof infos.Description, infos.Description);
    WriteLine(3, "%.*s  %s", (int)sizeof infos.LatPrefix, infos.LatPrefix, latText);
    WriteLine(4, "%.*s  %s", (int)sizeof infos.LonPrefix, infos.LonPrefix, lonText);
}

// Lines 6 to 9 for the waypoint's type; lines 5 and 10 stay blank. The airport and VOR lines
// differ in their spacing.
void DrawTypeLines(const WptRecord &wpt, const WptInfos &infos)
{
    FrequencyText frequency = FrequencyOf(infos.Frequency);
    char variationLetter = wpt.MagVar >= 0 ? 'W' : 'E';
    int variationDegrees = TruncateToInt32(fabs(wpt.MagVar));
    switch (wpt.Type) {
    case WPT_AIRPORT:
        WriteLine(6, "STATE     %.*s", (int)sizeof infos.State, infos.State);
        if (DecimalValue(frequency.text) > 0) WriteLine(7, "ATIS     %s    TUNE->", frequency.text);
        WriteLine(8, "ELEV      %.*s", (int)sizeof infos.Elevation, infos.Elevation);
        WriteLine(9, "DECL       %c %d", variationLetter, variationDegrees);
        break;
    case WPT_VOR:
        WriteLine(6, "VOR");
        WriteLine(7, "FREQ     %s    TUNE->", frequency.text);
        WriteLine(8, "ELEV     %.*s", (int)sizeof infos.Elevation, infos.Elevation);
        WriteLine(9, "DECL     %c %d", variationLetter, variationDegrees);
        break;
    case WPT_NDB: WriteLine(7, "FREQ     %s    TUNE->", frequency.text); break;
    default: break;
    }
}

// Lines 6 to 9 of a runway sub-page.
void DrawRunwayLines(const RwyRecord &runway)
{
    FrequencyText ils = FrequencyOf(runway.IlsFreq);
    WriteLine(6, "RWY %.*s - (%03d)", (int)sizeof runway.Designator, runway.Designator, runway.RwyHeading);
    if (DecimalValue(ils.text) > 0)
        WriteLine(7, "%.*s  %s    TUNE->", (int)sizeof runway.IlsIdent, runway.IlsIdent, ils.text);
    WriteLine(8, "LENGTH   %d", runway.Length);
    WriteLine(9, "SURFACE  %.*s", (int)sizeof runway.Surface, runway.Surface);
}

void SetInfoHighlights(void)
{
    SetHighlight(7, 19, 24);  // TUNE->
    SetHighlight(11, 0, 24);
}

// Back to the page that asked, which it entered this page from, with the record shown or
// with nothing (declined).
void LeaveWptInfo(WptRecord *chosen)
{
    HandBackWaypoint(chosen, Page.PreviousPage);
}

void StepWptInfo(const WptRecord *to)
{
    if (to == nullptr) return;  // PREV on the first match, NEXT on the last
    Nav->CurFoundWpt = const_cast<WptRecord *>(to);
    DrawWptInfo();
}

// TUNE->: for an airport on sub-page 1 (or less) the COM radio to its ATIS frequency, on
// sub-page n >= 2 NAV1 to the ILS of runway n - 1 of NavData.RwyList; for a VOR NAV1, for an
// NDB the ADF to its frequency. Other types, a null record or an empty frequency: nothing.
void TuneFromInfo(const WptRecord *wpt, int subPage)
{
    if (wpt == nullptr) return;
    WptInfos infos = NavLib.ZELK_GetWptInfos(*wpt);
    FrequencyText frequency = FrequencyOf(infos.Frequency);
    switch (wpt->Type) {
    case WPT_AIRPORT:
        if (subPage <= 1) {
            TuneRadio(frequency.text, RADIO_COM);  // the ATIS frequency
        } else if (const RwyRecord *runway = RunwayOfSubPage(subPage)) {
            TuneRadio(FrequencyOf(runway->IlsFreq).text, RADIO_NAV1);
        }
        break;
    case WPT_VOR: TuneRadio(frequency.text, RADIO_NAV1); break;
    case WPT_NDB: TuneRadio(frequency.text, RADIO_ADF); break;
    default: break;
    }
}

}  // namespace

void EnterWptInfo(void)
{
    DrawWptInfo();
}

void EnterRwyInfo(void)
{
    Page.ListPageCount = 1;
    Page.ListPage = 1;
    WptRecord *wpt = PlanWptShown();
    if (wpt != nullptr) {  // the library is never asked about no record
        NavLib.ZELK_FindRwys(wpt);
        int32_t runways = Nav->RwyCount;
        if (runways > 0) Page.ListPageCount = runways < INT32_MAX ? 1 + runways : INT32_MAX;
    }
    DrawRwyInfo();
}

void DrawWptInfo(void)
{
    ClearScreen();
    const WptRecord *wpt = Nav->CurFoundWpt;
    if (wpt != nullptr) {
        WptInfos infos = NavLib.ZELK_GetWptInfos(*wpt);
        DrawCommonLines(*wpt, infos, wpt->ListIndex, Nav->FoundCount);
        DrawTypeLines(*wpt, infos);
    }
    WriteLine(11, "<-ACCEPT         RETURN->");
    SetInfoHighlights();
}

void WptInfoKey(int code)
{
    const WptRecord *shown = Nav->CurFoundWpt;
    switch (code) {
    case KEY_ENTER:
    case KEY_L5: LeaveWptInfo(Nav->CurFoundWpt); break;  // nothing shown: nothing to accept
    case KEY_R5: LeaveWptInfo(nullptr); break;
    case KEY_PREV:
        if (shown != nullptr) StepWptInfo(shown->Prev);
        break;
    case KEY_NEXT:
        if (shown != nullptr) StepWptInfo(shown->Next);
        break;
    case KEY_R3: TuneFromInfo(shown, 1); break;
    default: break;
    }
}

void DrawRwyInfo(void)
{
    ClearScreen();
    const WptRecord *wpt = PlanWptShown();
    if (wpt != nullptr) {
        WptInfos infos = NavLib.ZELK_GetWptInfos(*wpt);
        DrawCommonLines(*wpt, infos, Page.ListPage, Page.ListPageCount);
        if (wpt->Type == WPT_AIRPORT && Page.ListPage >= 2) {
            if (const RwyRecord *runway = RunwayOfSubPage(Page.ListPage)) DrawRunwayLines(*runway);
        } else {
            DrawTypeLines(*wpt, infos);
        }
    }
    WriteLine(11, "                 RETURN->");
    SetInfoHighlights();
}

void RwyInfoKey(int code)
{
    switch (code) {
    case KEY_ENTER:
    case KEY_R5: EnterPage(Page.PreviousPage); break;  // WptAccepted is left as it is
    case KEY_PREV:
    case KEY_NEXT:
        Page.ListPage = StepScreen(Page.ListPage, Page.ListPageCount, code == KEY_NEXT ? +1 : -1);
        DrawRwyInfo();
        break;
    case KEY_R3: TuneFromInfo(PlanWptShown(), Page.ListPage); break;
    default: break;
    }
}
