// define_wpt.h - DEFINE WPT (PageId 28): a pilot-defined waypoint inserted into the plan.
//
// The flight-plan page enters it with the unknown identifier still in EntryBuffer and the
// selected row in Page.EntryTarget. The position comes from a reference and RADIAL/DISTANCE,
// from a typed latitude and longitude, or from GPS POS; ACCEPT inserts it at that row.
#ifndef PAGES_NAVDATA_DEFINE_WPT_H
#define PAGES_NAVDATA_DEFINE_WPT_H

#include <stdint.h>

#include "shell/navdata.h"

extern WptRecord NewWpt;      // the waypoint being defined: Ident, Lat, Lon
extern WptRecord RefWpt;      // the reference (empty Ident = none); Course = RADIAL, LegDist = DISTANCE
extern int32_t DefInsertRow;  // the plan row (from 1) ACCEPT inserts at

void DrawDefineWpt(void);
void EnterDefineWpt(void);
void DefineWptKey(int code);

#endif
