// vnav.cpp - the PATH VNAV page (PAGE_VNAV), redrawn each second while no field is open.
//
// Shows the target vertical speed, the library's present-position figures and, from
// NavData.VnavWpt along Next, one row per waypoint: Ident, figure (VnavValue), "@" altitude
// (AltConstraint); four rows on sub-page 1, five on each further one. Keys: VNAV/NEXT and
// PREV page, R1 TGT V/S entry (NavData.TgtVs), L1 (sub-pages 2 on) to L5 the row's figure and
// altitude fields in turn, ENTER stores, R5 CNCL clears the targets and moves VnavWpt back to
// ToWpt. The page's open field (openField): 1-5 a row's figure, 6-10 its altitude, 11 TGT V/S.
#include "pages/guidance/vnav.h"

#include <stdio.h>
#include <string.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

enum { TARGET_TGT_VS = 11, ROWS_PER_SCREEN = 5, ROW_TEXT_SIZE = 32 };

int openField;  // the field last opened: a row's figure (1-5) or altitude (6-10), TGT V/S; 0 = none

const int FirstSubPageRows = 4;  // sub-page 1 shows chain elements 1..4
const int ChainLimit = 4096;     // a longer chain is taken as a broken list and ends there

int ChainLength(void)
{
    int count = 0;
    for (WptRecord *record = Nav->VnavWpt; record != nullptr && count < ChainLimit; record = record->Next)
        count++;
    return count;
}

// 1 for up to four records, then one more for every five (or part of five) beyond them.
int SubPagesFor(int records)
{
    return records <= FirstSubPageRows ? 1 : 1 + (records - FirstSubPageRows + 4) / 5;
}

// The record of the first row shown on `subPage`.
WptRecord *FirstRowRecord(int subPage)
{
    WptRecord *record = Nav->VnavWpt;
    if (subPage >= 2) record = StepAlongNext(record, FirstSubPageRows);
    if (subPage >= 3) record = StepAlongNext(record, 5 * (subPage - 2));
    return record;
}

// "ABCDE 250 @11000", "ABCDE --- @-----", or 16 blanks past the end of the chain.
void FormatRow(char (&text)[ROW_TEXT_SIZE], const WptRecord *record)
{
    if (record == nullptr)
        snprintf(text, sizeof text, "%16s", "");
    else if (record->AltConstraint > 0 || record->VnavValue != 0)
        snprintf(text, sizeof text, "%.12s%4.0f @%5d", record->Ident, record->VnavValue,
                 (int)record->AltConstraint);
    else
        snprintf(text, sizeof text, "%.12s --- @-----", record->Ident);
}

// The line of row k (1..5) of a screen.
int RowLine(int k)
{
    return 2 * k + 1;
}

void OpenFigureField(int k)
{
    openField = k;
    OpenEntryField(RowLine(k), 8, 11, 4, ENTRY_NUMERIC);
}

void OpenAltitudeField(int k)
{
    openField = k + 5;
    OpenEntryField(RowLine(k), 14, 18, 5, ENTRY_NUMERIC);
}

// L1..L5: the figure field of the row, or its altitude field when the figure was the last
// field opened there.
void ToggleRowField(int k)
{
    if (openField == k)
        OpenAltitudeField(k);
    else
        OpenFigureField(k);
}

// The waypoint of row k of the sub-page shown, or null.
WptRecord *RowRecord(int k)
{
    int position = Page.SubPage == 1 ? k - 1 : k + 4 + 5 * (Page.SubPage - 2);
    return StepAlongNext(Nav->VnavWpt, position > 1 ? position - 1 : 0);
}

// ENTER: stores the open field; a figure entry goes on to the row's altitude field.
void StoreVnavEntry(void)
{
    char text[ENTRY_MAX_LENGTH + 1];
    EntryFieldText(EntryField.length, text);
    int32_t value = ParseWholeNumber(text);
    int target = openField;
    if (target == TARGET_TGT_VS) {
        Nav->TgtVs = value;
        CloseEntryField();
        DrawVnav();
        return;
    }
    int k = target > 5 ? target - 5 : target;
    WptRecord *record = target >= 1 && target <= 10 ? RowRecord(k) : nullptr;
    if (record != nullptr && target > 5)
        record->AltConstraint = value;
    else if (record != nullptr)
        record->VnavValue = value;
    CloseEntryField();
    DrawVnav();
    if (target <= 5 && record != nullptr) OpenAltitudeField(k);
}

// CNCL: the vertical targets cleared, the path restarted at the active waypoint. The
// screen follows at the next refresh. A field left open would store into a row of the new
// path that the screen does not show yet, so it closes.
void CancelVnav(void)
{
    CloseEntryField();
    WptRecord *first = Nav->VnavWpt;
    if (first != nullptr) {
        first->AltConstraint = 0;
        first->VnavValue = 0;
    }
    Nav->TgtVs = 0;
    Nav->VnavWpt = Nav->ToWpt.get();
}

// NEXT/PREV: a field left open would be stored into a row of the new sub-page, so it closes,
// and the row keys start again at the figure field.
void ShowSubPage(int subPage)
{
    Page.SubPage = subPage;
    CloseEntryField();
    openField = 0;
    DrawVnav();
}

}  // namespace

void EnterVnav(void)
{
    Page.SubPage = 1;
    openField = 0;  // the row keys start at the figure
    ClearScreen();
    if (Nav->VnavWpt == nullptr) Nav->VnavWpt = Nav->ToWpt.get();
    DrawVnav();
}

void DrawVnav(void)
{
    if (EntryField.open) return;  // the pilot is typing: the screen stays as it is
    Page.SubPageCount = SubPagesFor(ChainLength());

    char rows[ROWS_PER_SCREEN][ROW_TEXT_SIZE];
    WptRecord *record = FirstRowRecord(Page.SubPage);
    for (int i = 0; i < ROWS_PER_SCREEN; i++) {
        FormatRow(rows[i], record);
        record = StepAlongNext(record, 1);
    }

    WriteLine(1, "      PATH VNAV %d/%d     ", Page.SubPage, Page.SubPageCount);
    if (Page.SubPage == 1) {
        WriteLine(2, "                  TGT V/S");
        if (Nav->TgtVs != 0)
            WriteLine(3, "FR (PPOS)           % 5d", (int)Nav->TgtVs);
        else
            WriteLine(3, "FR (PPOS)           -----");
        WriteLine(4, "  %4.1fNM    %0.0f", Nav->VnavPposDist, Nav->VnavPposValue);
        WriteLine(5, "TO %s", rows[0]);
        BlankLines(6, 6);
        WriteLine(7, "NX %s", rows[1]);
        BlankLines(8, 8);
        WriteLine(9, "   %s", rows[2]);
        WriteLine(10, "                    CNCL ");
        WriteLine(11, "   %s VTO->", rows[3]);
        return;
    }
    BlankLines(2, 2);
    WriteLine(3, "   %s", rows[0]);
    BlankLines(4, 4);
    WriteLine(5, "   %s", rows[1]);
    BlankLines(6, 6);
    WriteLine(7, "   %s", rows[2]);
    BlankLines(8, 8);
    WriteLine(9, "   %s", rows[3]);
    BlankLines(10, 10);
    WriteLine(11, "   %s VTO->", rows[4]);
}

void VnavKey(int code)
{
    switch (code) {
    case KEY_VNAV:
    case KEY_NEXT:
    case KEY_PREV: {
        ShowSubPage(StepScreen(Page.SubPage, Page.SubPageCount, code == KEY_PREV ? -1 : +1));
        break;
    }
    case KEY_R1: {
        openField = TARGET_TGT_VS;
        OpenEntryField(3, 20, 24, 5, ENTRY_NUMERIC);
        break;
    }
    case KEY_L1: {
        if (Page.SubPage >= 2) ToggleRowField(1);
        break;
    }
    case KEY_L2:
    case KEY_L3:
    case KEY_L4:
    case KEY_L5: {
        ToggleRowField(code - KEY_L1 + 1);
        break;
    }
    case KEY_R5: {
        CancelVnav();
        break;
    }
    case KEY_ENTER: {
        if (EntryField.open) StoreVnavEntry();
        break;
    }
    default: break;
    }
}
