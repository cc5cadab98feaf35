// wpt_info.h - the waypoint information page (PageId 2) and the runway and airport
// information page (PageId 25).
//
// PageId 2 shows NavData.CurFoundWpt, one match of a database search: PREV/NEXT step through
// the matches, ENTER or L5 ACCEPT hands the record shown back to the page that searched
// (Page.PreviousPage), R5 RETURN-> goes back with nothing (the page manager's hand-over). PageId 25
// shows FPL's selected row (Page.SelectedPlanRow), and for an airport one sub-page per runway.
// On both, R3 TUNE-> tunes a radio to the frequency shown.
#ifndef PAGES_NAVDATA_WPT_INFO_H
#define PAGES_NAVDATA_WPT_INFO_H

#include "shell/navdata.h"

void DrawWptInfo(void);
void EnterWptInfo(void);
void WptInfoKey(int code);
void DrawRwyInfo(void);
void EnterRwyInfo(void);
void RwyInfoKey(int code);

// TUNE->: for an airport on sub-page 1 (or less) the COM radio to its ATIS frequency, on
// sub-page n >= 2 NAV1 to the ILS of runway n - 1 of NavData.RwyList; for a VOR NAV1, for an
// NDB the ADF to its frequency. Other types, a null record or an empty frequency: nothing.
void TuneFromInfo(const WptRecord *wpt, int subPage);

#endif
