// define_wpt.h - DEFINE WPT (PAGE_DEFINE_WPT): a pilot-defined waypoint inserted into the plan.
//
// The flight-plan page enters it with the unknown identifier still in EntryBuffer and its
// selected row in Page.SelectedPlanRow. The position comes from a reference and RADIAL/DISTANCE,
// from a typed latitude and longitude, or from GPS POS; ACCEPT inserts it at that row.
#ifndef PAGES_NAVDATA_DEFINE_WPT_H
#define PAGES_NAVDATA_DEFINE_WPT_H

void DrawDefineWpt(void);
void EnterDefineWpt(void);
void DefineWptKey(int code);

#endif
