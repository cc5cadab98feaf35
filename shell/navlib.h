// navlib.h - the entry points of the navigation unit library ZELK.
//
// One table lists the 38 entry points, each as (return type, name, parameters); from it come
// a function-pointer type per entry point (`ZELK_FplGetWpt_fn`), the `NavLibrary` record the
// gauge binds them into, and the library's own C-linkage declarations, so that the two sides
// can never disagree on a signature. Positions are 0-based plan indexes, latitudes and
// longitudes radians (+ North, + West), records pass as pointers unless the table says by
// value. Lists land in NavData (FoundWpts, RwyList, NameList); counts are returned as well.
#ifndef SHELL_NAVLIB_H
#define SHELL_NAVLIB_H

#include "shell/navdata.h"

// ORDER ZELK: the order in which BindNavLibrary looks the entry points up.
// clang-format off
#define ZELK_ENTRY_POINTS(X)                                                                      \
    X(NavData *, ZELK_GetNAVData, (void))                                                         \
    X(void, ZELK_SetPower, (int32_t on))                                                          \
    X(void, ZELK_SetAutoPilot, (void))                                                            \
    X(void, ZELK_PlaySound, (int32_t sound))                                                      \
    X(void, ZELK_AddMessage, (const char *text))                                                  \
    X(double, ZELK_FindMagVar, (double lat, double lon))                                          \
    X(void, ZELK_CalcDefWpt, (double lat, double lon, double radial, double distance,             \
                              double *pointLat, double *pointLon))                                \
    X(double, ZELK_CalcWptDistance, (double lat1, double lon1, double lat2, double lon2))         \
    X(double, ZELK_CalcWptBearing, (double lat1, double lon1, double lat2, double lon2))          \
    X(double, ZELK_WptToDouble, (const char *text))                                               \
    X(void, ZELK_GetStringPos, (double lat, double lon, char *latText, char *lonText))            \
    X(void, ZELK_GetFSDateTime, (char *dateText, char *timeText))                                 \
    X(WptRecord, ZELK_GetNearestWpt, (int32_t kind, double lat, double lon))                      \
    X(int32_t, ZELK_FindAllWpts, (const char *ident))                                             \
    X(int32_t, ZELK_FindRegionWpts, (int32_t wptClass))                                           \
    X(int32_t, ZELK_TestRegionWpts, (int32_t wptClass))                                           \
    X(WptInfos, ZELK_GetWptInfos, (WptRecord wpt))                                                \
    X(int32_t, ZELK_FindRwys, (WptRecord *airport))                                               \
    X(int32_t, ZELK_FindNames, (WptRecord *airport, const char *kind))                            \
    X(int32_t, ZELK_FindTrans, (WptRecord *airport, const char *kind, const char *name))          \
    X(int32_t, ZELK_FindAirways, (WptRecord *wpt))                                                \
    X(int32_t, ZELK_LoadAirwayWpts, (void))                                                       \
    X(int32_t, ZELK_FplGetNWpts, (void))                                                          \
    X(WptRecord *, ZELK_FplGetWpt, (int32_t position))                                            \
    X(void, ZELK_FplNewWpt, (WptRecord wpt, int32_t position))                                    \
    X(void, ZELK_FplDelWpt, (int32_t position))                                                   \
    X(void, ZELK_FplClear, (void))                                                                \
    X(void, ZELK_FplReverse, (void))                                                              \
    X(void, ZELK_FplSetWpt, (WptRecord wpt, int32_t position))                                    \
    X(void, ZELK_FplAddSid, (WptRecord *departure))                                               \
    X(void, ZELK_FplAddStar, (WptRecord *last))                                                   \
    X(void, ZELK_FplAddApp, (WptRecord *last))                                                    \
    X(void, ZELK_DirectTo, (void))                                                                \
    X(double, ZELK_GetFlightDistance, (void))                                                     \
    X(void, ZELK_CalcTime, (WptRecord *from, WptRecord *to, double distance, double groundSpeed)) \
    X(void, ZELK_FplHDSave, (const char *name))                                                   \
    X(void, ZELK_FplHDLoad, (const char *name))                                                   \
    X(int32_t, ZELK_FplHDFindRte, (void))
// clang-format on

enum { ZELK_ENTRY_POINT_COUNT = 38 };

#define ZELK_DECLARE_FN_TYPE(ret, name, params) typedef ret(*name##_fn) params;
ZELK_ENTRY_POINTS(ZELK_DECLARE_FN_TYPE)
#undef ZELK_DECLARE_FN_TYPE

// The bound library: one member per entry point, named as the entry point.
struct NavLibrary {
#define ZELK_DECLARE_MEMBER(ret, name, params) name##_fn name;
    ZELK_ENTRY_POINTS(ZELK_DECLARE_MEMBER)
#undef ZELK_DECLARE_MEMBER
};

#endif
