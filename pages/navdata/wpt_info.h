// wpt_info.h - the waypoint information page (PAGE_WPT_INFO) and the runway and airport
// information page (PAGE_RWY_INFO).
//
// PAGE_WPT_INFO shows NavData.CurFoundWpt, one match of a database search: PREV/NEXT step through
// the matches, ENTER or L5 ACCEPT hands the record shown back to the page that searched
// (Page.PreviousPage), R5 RETURN-> goes back with nothing (the page manager's hand-over).
// PAGE_RWY_INFO shows FPL's selected row (Page.SelectedPlanRow), and for an airport one sub-page
// per runway. On both, R3 TUNE-> tunes a radio to the frequency shown.
#ifndef PAGES_NAVDATA_WPT_INFO_H
#define PAGES_NAVDATA_WPT_INFO_H

void DrawWptInfo(void);
void EnterWptInfo(void);
void WptInfoKey(int code);
void DrawRwyInfo(void);
void EnterRwyInfo(void);
void RwyInfoKey(int code);

#endif
