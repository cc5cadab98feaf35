// page_table.cpp - the table of every page: draw routine, entry routine, key handler, redrawn
// each second.
//
// The only file that includes every page; the page manager finds a page here by its PageId.
// A page is entered through its entry routine (EnterPage runs it) and gets key presses through
// its key handler; a page without a routine has a null entry there: PAGE_NONE draws nothing, the
// credit page takes no keys, PERF and DATA only show.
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
    /* 0 PAGE_NONE        */ {nullptr, nullptr, nullptr, 0},
    /* 1 PAGE_CREDIT      */ {DrawCredit, EnterCredit, nullptr, 1},
    /* 2 PAGE_WPT_INFO    */ {DrawWptInfo, EnterWptInfo, WptInfoKey, 0},
    /* 3 PAGE_INIT        */ {DrawInit, EnterInit, InitKey, 1},
    /* 4 PAGE_MESSAGE     */ {DrawMessage, EnterMessage, MessageKey, 0},
    /* 5 PAGE_FPL         */ {DrawFpl, EnterFpl, FplKey, 0},
    /* 6 PAGE_DATA        */ {DrawData, EnterData, nullptr, 1},
    /* 7 PAGE_NAV         */ {DrawNav, EnterNav, NavKey, 1},
    /* 8 PAGE_VNAV        */ {DrawVnav, EnterVnav, VnavKey, 1},
    /* 9 PAGE_DTO         */ {DrawDto, EnterDto, DtoKey, 0},
    /* 10 PAGE_TUNE       */ {DrawTune, EnterTune, TuneKey, 0},
    /* 11 PAGE_PERF       */ {DrawPerf, EnterPerf, nullptr, 1},
    /* 12 PAGE_FUEL       */ {DrawFuel, EnterFuel, FuelKey, 1},
    /* 13 PAGE_MANEUVER   */ {DrawManeuver, EnterManeuver, ManeuverKey, 0},
    /* 14 PAGE_HDG        */ {DrawHdg, EnterHdg, HdgKey, 0},
    /* 15 PAGE_HOLDING    */ {DrawHolding, EnterHolding, HoldingKey, 1},
    /* 16 PAGE_FPL_MENU   */ {DrawFplMenu, EnterFplMenu, FplMenuKey, 0},
    /* 17 PAGE_DEPARTURE  */ {DrawDeparture, EnterDeparture, DepartureKey, 0},
    /* 18 PAGE_ARRIVAL    */ {DrawArrival, EnterArrival, ArrivalKey, 0},
    /* 19 PAGE_LOAD       */ {DrawLoad, EnterLoad, LoadKey, 0},
    /* 20 PAGE_FPL_SAVE   */ {DrawFplSave, EnterFplSave, FplSaveKey, 0},
    /* 21 PAGE_LIST_MENU  */ {DrawListMenu, EnterListMenu, ListMenuKey, 0},
    /* 22 PAGE_LIST_WPTS  */ {DrawListWpts, EnterListWpts, ListWptsKey, 0},
    /* 23 PAGE_AIRWAYS_VIA */ {DrawAirwaysVia, EnterAirwaysVia, AirwaysViaKey, 0},
    /* 24 PAGE_AIRWAYS_TO */ {DrawAirwaysTo, EnterAirwaysTo, AirwaysToKey, 0},
    /* 25 PAGE_RWY_INFO   */ {DrawRwyInfo, EnterRwyInfo, RwyInfoKey, 0},
    /* 26 PAGE_POWER_OFF  */ {DrawPowerOff, EnterPowerOff, PowerOffKey, 0},
    /* 27 PAGE_NAV_LEG    */ {DrawNavLeg, EnterNavLeg, NavLegKey, 0},
    /* 28 PAGE_DEFINE_WPT */ {DrawDefineWpt, EnterDefineWpt, DefineWptKey, 0},
};
