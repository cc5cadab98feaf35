// direct_to.cpp - DTO (PAGE_DTO) and NAV LEG (PAGE_NAV_LEG).
//
// Both pages list the plan eight waypoints a sub-page (Page.SubPage of SubPageCount, walked
// from NavData.DepartureApt; ">" marks NavData.ToWpt). DTO keeps the target in NavData.DtoWpt
// and the desired track in NavData.DtoTrack: R1 opens the target field (a number 2..8 picks
// that plan waypoint, anything else is searched with ZELK_FindAllWpts and chosen on the
// waypoint information page), R3 the track field (until the pilot sets it, the track is the
// bearing to the chosen target), LIST the list pages; ENTER reads the entry buffer for the
// field last opened; L5 ACCEPT goes direct (ZELK_DirectTo, then NAV) or to NAV LEG when the
// target is not in the plan. NAV LEG takes the number of the waypoint to follow the target
// ("NX"), inserts NavData.DtoWpt before it with ZELK_FplNewWpt and goes direct. R5 RETURN-> on
// either page goes to NAV unchanged.
#include "pages/flightplan/direct_to.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

enum { ENTRIES = 8, ENTRY_SIZE = 16 };
enum { DTO_TARGET = 1, DTO_TRACK = 2 };  // the fields of DTO
enum { TARGET_LINE = 3, TARGET_START = 20, TARGET_END = 24, TARGET_LENGTH = 5 };
enum { TRACK_LINE = 7, TRACK_START = 22, TRACK_END = 24, TRACK_LENGTH = 3 };
enum { NX_LINE = 7, NX_START = 3, NX_END = 5, NX_LENGTH = 3 };

// Identifiers are shown as they are, not padded: a plan-list entry is as wide as its
// identifier makes it and the texts after it on a line move with it (the entry fields keep
// their columns); a line is cut at 25. An identifier is read only within its 12-byte field,
// which need not end in a NUL.
enum { IDENT_SIZE = sizeof WptRecord::Ident };
const char EmptyEntry[] = "        ";  // 8 spaces

// The field read as a decimal number up to the first character that is not part of it
// ("12A" is 12): 1 and the number, or 0 when the text holds no number.
int FieldDecimal(int length, double *value)
{
    char text[ENTRY_MAX_LENGTH + 1];
    EntryFieldText(length, text);
    return ParseDecimal(text, value) != nullptr;
}

// Whether the pilot has set the desired track on this visit of DTO (a plain entry starts a
// visit; the excursions to the search and list pages belong to it). Until then the track
// follows the target: choosing another target makes it the bearing from the present
// position to that target, so the leg never points at where the old target was.
bool trackTyped;

int openField;  // DTO_TARGET or DTO_TRACK: the field last opened on DTO

// A new direct-to target, chosen by its plan number, by a search or from a list.
void ChooseTarget(const WptRecord &target)
{
    Nav->DtoWpt = target;
    if (!trackTyped)
        Nav->DtoTrack = NavLib.ZELK_CalcWptBearing(Nav->AcftLat, Nav->AcftLon, target.Lat, target.Lon);
}

// The record of plan index `index` walked from NavData.DepartureApt, or null past the end.
WptRecord *PlanRecordAt(int32_t index)
{
    return StepAlongNext(Nav->DepartureApt.get(), index);
}

// Recomputes SubPageCount from the plan's n waypoints, keeps SubPage among the sub-pages,
// and builds the eight entries of the shown one. Returns n.
int32_t BuildPlanList(char entries[ENTRIES][ENTRY_SIZE])
{
    int32_t n = NavLib.ZELK_FplGetNWpts();
    if (n < 0) n = 0;
    Page.SubPageCount = ScreenCount(n, ENTRIES);
    // Another page may have used the shared sub-page number since this one set it.
    if (Page.SubPage < 1 || Page.SubPage > AtLeastOne(Page.SubPageCount)) Page.SubPage = 1;
    int32_t first = (int32_t)FirstItemIndex(Page.SubPage, ENTRIES);
    WptRecord *wpt = PlanRecordAt(first);
    for (int e = 0; e < ENTRIES; e++) {
        if (wpt != nullptr && first + e < n) {
            char mark = wpt == Nav->ToWpt.get() ? '>' : ' ';  // the active waypoint
            snprintf(entries[e], ENTRY_SIZE, "%2d%c%.*s", e + 1, mark, IDENT_SIZE, wpt->Ident);
            wpt = wpt->Next;
        } else {
            snprintf(entries[e], ENTRY_SIZE, "%s", EmptyEntry);
        }
    }
    return n;
}

// NEXT and PREV on both pages: the sub-pages wrap around; an empty plan stays on page 1.
void TurnSubPage(int code)
{
    Page.SubPage = StepScreen(Page.SubPage, AtLeastOne(Page.SubPageCount), code == KEY_NEXT ? +1 : -1);
}

// The plan index of the waypoint shown at position k of the sub-page, or -1 when k is not
// 2..8 or the plan has no waypoint there.
int32_t PlanIndexOfPosition(int32_t k, int32_t n)
{
    if (k < 2 || k > ENTRIES) return -1;
    int64_t index = FirstItemIndex(Page.SubPage, ENTRIES) + k - 1;
    return index >= 0 && index < n ? (int32_t)index : -1;
}

void OpenTargetField(void)
{
    OpenEntryField(TARGET_LINE, TARGET_START, TARGET_END, TARGET_LENGTH, ENTRY_ALPHA);
}

// ENTER on DTO: the entry buffer read for the field last opened (openField), whether or not that
// field is still open (a closed one leaves its last text in the buffer).
void DtoEnter(void)
{
    if (openField == DTO_TARGET) {
        int32_t n = NavLib.ZELK_FplGetNWpts();
        int32_t index = PlanIndexOfPosition(EntryFieldWholeNumber(TARGET_LENGTH), n);
        WptRecord *wpt = index >= 0 ? PlanRecordAt(index) : nullptr;
        if (wpt != nullptr) {
            ChooseTarget(*wpt);
            CloseEntryField();
            DrawDto();
            return;
        }
        // Not a plan waypoint's number: an identifier for the database.
        char ident[ENTRY_MAX_LENGTH + 1];
        EntryFieldText(TARGET_LENGTH, ident);
        NavLib.ZELK_FindAllWpts(ident);
        if (Nav->FoundWpts != nullptr) PickFromSearch(PAGE_DTO);
        return;  // nothing matched: the field stays open
    }
    if (openField == DTO_TRACK) {
        double track = 0;
        if (FieldDecimal(TRACK_LENGTH, &track) && track >= 0 && track <= 360) {
            Nav->DtoTrack = track;
            trackTyped = true;
        }
        CloseEntryField();
        DrawDto();
    }
}

// L5 ACCEPT on DTO: straight to the target when the plan holds a waypoint of its identifier.
void DtoAccept(void)
{
    int32_t n = NavLib.ZELK_FplGetNWpts();
    WptRecord *wpt = Nav->DepartureApt;
    for (int32_t i = 0; wpt != nullptr && i < n; i++, wpt = wpt->Next) {
        if (strncmp(wpt->Ident, Nav->DtoWpt.Ident, sizeof wpt->Ident) == 0) {
            NavLib.ZELK_DirectTo();
            EnterPage(PAGE_NAV);
            return;
        }
    }
    EnterPage(PAGE_NAV_LEG);
}

// ENTER or L5 on NAV LEG: the target goes in before the waypoint at the typed position.
void NavLegAccept(void)
{
    int32_t n = NavLib.ZELK_FplGetNWpts();
    int32_t index = PlanIndexOfPosition(EntryFieldWholeNumber(NX_LENGTH), n);
    if (index < 0) return;  // the field stays open for another try
    NavLib.ZELK_FplNewWpt(Nav->DtoWpt, index);
    NavLib.ZELK_DirectTo();
    EnterPage(PAGE_NAV);
}

}  // namespace

void EnterDto(void)
{
    WptRecord chosen;
    if (TakePickedWaypoint(&chosen)) {  // back from the search or list pages with the pilot's choice
        ChooseTarget(chosen);
        ClearScreen();
        DrawDto();
        return;
    }
    Page.SubPage = 1;
    if (Nav->ToWpt != nullptr) Nav->DtoWpt = *Nav->ToWpt;
    Nav->DtoTrack = Nav->ToBearing;
    trackTyped = false;
    ClearScreen();
    DrawDto();
    openField = DTO_TARGET;
    OpenTargetField();
}

void EnterNavLeg(void)
{
    Page.SubPage = 1;
    ClearScreen();
    DrawNavLeg();
}

void DrawDto(void)
{
    char e[ENTRIES][ENTRY_SIZE];
    BuildPlanList(e);
    WriteLine(1, "      DTO  %d/%d           ", Page.SubPage, Page.SubPageCount);
    BlankLines(2, 2);
    WriteLine(3, "%s     DIRECT %.*s", e[0], IDENT_SIZE, Nav->DtoWpt.Ident);
    WriteLine(4, "%s                 ", e[1]);
    WriteLine(5, "%s                 ", e[2]);
    WriteLine(6, "%s    DESIRED TRACK", e[3]);
    WriteLine(7, "%s              %03.0f", e[4], Nav->DtoTrack);
    WriteLine(8, "%s                 ", e[5]);
    WriteLine(9, "%s                 ", e[6]);
    WriteLine(10, "%s                 ", e[7]);
    WriteLine(11, "<-ACCEPT         RETURN->");
}

void DtoKey(int code)
{
    switch (code) {
    case KEY_ENTER: DtoEnter(); break;
    case KEY_R1:
        CloseEntryField();
        DrawDto();
        openField = DTO_TARGET;
        OpenTargetField();
        break;
    case KEY_R3:
        CloseEntryField();
        DrawDto();
        openField = DTO_TRACK;
        OpenEntryField(TRACK_LINE, TRACK_START, TRACK_END, TRACK_LENGTH, ENTRY_ALPHA);
        break;
    case KEY_L5: DtoAccept(); break;
    case KEY_R5: EnterPage(PAGE_NAV); break;
    case KEY_PREV:
    case KEY_NEXT:
        TurnSubPage(code);
        DrawDto();
        break;
    case KEY_LIST:
        if (EntryField.open) PickFromList(PAGE_DTO);
        break;
    default: break;
    }
}

void DrawNavLeg(void)
{
    char e[ENTRIES][ENTRY_SIZE];
    BuildPlanList(e);
    WriteLine(1, "      NAV LEG  %d/%d", Page.SubPage, Page.SubPageCount);
    BlankLines(2, 2);
    WriteLine(3, "FR (PPOS)        %s", e[0]);
    WriteLine(4, "                 %s", e[1]);
    // The target NAV LEG inserts, which is the accepted search result whenever this page is
    // reached. NavData.CurFoundWpt is not read: a later search that found nothing leaves it null.
    WriteLine(5, "TO %.*s         %s", IDENT_SIZE, Nav->DtoWpt.Ident, e[2]);
    WriteLine(6, "                 %s", e[3]);
    WriteLine(7, "NX ---           %s", e[4]);
    WriteLine(8, "                 %s", e[5]);
    WriteLine(9, "                 %s", e[6]);
    WriteLine(10, "                %s", e[7]);
    WriteLine(11, "<-ACCEPT         RETURN->");
    OpenEntryField(NX_LINE, NX_START, NX_END, NX_LENGTH, ENTRY_NUMERIC);
}

void NavLegKey(int code)
{
    switch (code) {
    case KEY_ENTER:
    case KEY_L5: NavLegAccept(); break;
    case KEY_R5: EnterPage(PAGE_NAV); break;
    case KEY_PREV:
    case KEY_NEXT:
        TurnSubPage(code);
        DrawNavLeg();
        break;
    default: break;
    }
}
