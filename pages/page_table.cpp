// page_table.cpp - the table of every page: draw routine, key handler, redrawn each second.
//
// The only file that includes every page; the page manager finds a page here by its PageId.
// A page without routines yet has null entries: it can be current but draws nothing and takes
// no keys.
#include "cdu/page_manager.h"
#include "cdu/unit_pages.h"
// The page groups, one header each:
#include "pages/flightplan/airways.h"
#include "pages/flightplan/direct_to.h"
#include "pages/flightplan/fpl.h"
#include "pages/flightplan/fpl_menu.h"
#include "pages/flightplan/fpl_routes.h"
#include "pages/flightplan/procedures.h"
#include "pages/guidance/holding.h"
#include "pages/guidance/nav.h"
#include "pages/guidance/vnav.h"
#include "pages/navdata/define_wpt.h"
#include "pages/navdata/list.h"
#include "pages/navdata/wpt_info.h"
#include "pages/performance/fuel.h"
#include "pages/performance/init.h"
#include "pages/performance/perf_data.h"
#include "pages/radio/tune.h"

// ORDER PageId
const PageEntry PageTable[PAGE_COUNT] = {
    /* 0 PAGE_NONE        */ {nullptr, nullptr, 0},
    /* 1 PAGE_CREDIT      */ {DrawCredit, nullptr, 1},
    /* 2 PAGE_WPT_INFO    */ {DrawWptInfo, WptInfoKey, 0},
    /* 3 PAGE_INIT        */ {DrawInit, InitKey, 1},
    /* 4 PAGE_MESSAGE     */ {DrawMessage, MessageKey, 0},
    /* 5 PAGE_FPL         */ {DrawFpl, FplKey, 0},
    /* 6 PAGE_DATA        */ {DrawData, DataKey, 1},
    /* 7 PAGE_NAV         */ {DrawNav, NavKey, 1},
    /* 8 PAGE_VNAV        */ {DrawVnav, VnavKey, 1},
    /* 9 PAGE_DTO         */ {DrawDto, DtoKey, 0},
    /* 10 PAGE_TUNE       */ {DrawTune, TuneKey, 0},
    /* 11 PAGE_PERF       */ {DrawPerf, PerfKey, 1},
    /* 12 PAGE_FUEL       */ {DrawFuel, FuelKey, 1},
    /* 13 PAGE_MANEUVER   */ {DrawManeuver, ManeuverKey, 0},
    /* 14 PAGE_HDG        */ {DrawHdg, HdgKey, 0},
    /* 15 PAGE_HOLDING    */ {DrawHolding, HoldingKey, 1},
    /* 16 PAGE_FPL_MENU   */ {DrawFplMenu, FplMenuKey, 0},
    /* 17 PAGE_DEPARTURE  */ {DrawDeparture, DepartureKey, 0},
    /* 18 PAGE_ARRIVAL    */ {DrawArrival, ArrivalKey, 0},
    /* 19 PAGE_LOAD       */ {DrawLoad, LoadKey, 0},
    /* 20 PAGE_FPL_SAVE   */ {DrawFplSave, FplSaveKey, 0},
    /* 21 PAGE_LIST_MENU  */ {DrawListMenu, ListMenuKey, 0},
    /* 22 PAGE_LIST_WPTS  */ {DrawListWpts, ListWptsKey, 0},
    /* 23 PAGE_AIRWAYS_VIA */ {DrawAirwaysVia, AirwaysViaKey, 0},
    /* 24 PAGE_AIRWAYS_TO */ {DrawAirwaysTo, AirwaysToKey, 0},
    /* 25 PAGE_RWY_INFO   */ {DrawRwyInfo, RwyInfoKey, 0},
    /* 26 PAGE_POWER_OFF  */ {DrawPowerOff, PowerOffKey, 0},
    /* 27 PAGE_NAV_LEG    */ {DrawNavLeg, NavLegKey, 0},
    /* 28 PAGE_DEFINE_WPT */ {DrawDefineWpt, DefineWptKey, 0},
};
