// zelk_host.h - the hooks of the ZELK library that only the host (panelsim, tests) calls.
//
// They are not entry points of the gauge (shell/navlib.h) and the gauge never binds them.
// Exported with C linkage under these names; the host looks them up like the entry points.
// The once-per-second guidance update, the power and sampling settings and the routes directory
// are declared here too.
#ifndef ZELK_ZELK_HOST_H
#define ZELK_ZELK_HOST_H

#include <stdint.h>

#include "zelk/zelk.h"

// Configures the library and (re)loads the navigation database.
//   databaseDir: the database directory (format: docs/navdb.md); null or "" = keep the current
//                one (first call: the ZELK_DB environment variable, else "data/navdb" under the
//                current directory).
//   routesDir:   the stored-routes directory; null or "" = keep the current one ("ROUTES"
//                under the current directory at first).
//   simVersion:  the value reported in NavData.SimVersion (e.g. 98 or 2000).
// Returns 1 when the database directory was read (possibly with bad rows skipped, counted on
// stderr), 0 when it is missing or unreadable: the database is then empty, one line on stderr
// says why, and every search finds nothing. Clears the search lists (FoundWpts, RwyList,
// NameList) but not the flight plan.
extern "C" ZELK_EXPORT int32_t ZELK_HostConfigure(const char *databaseDir, const char *routesDir,
                                                  int32_t simVersion);

// The routes directory set by ZELK_HostConfigure (never null; "" until configured).
extern "C" ZELK_EXPORT const char *ZELK_HostRoutesDir(void);

// The number of key clicks ZELK_PlaySound(0) has counted since the library was loaded; a
// host can show or sound them.
extern "C" ZELK_EXPORT int32_t ZELK_HostClickCount(void);

// Called by the host once per simulated second, before the gauges' timers.
// Computes the guidance from what the gauge sampled into NavData (zelk/guidance.h); an
// elapsedSeconds of 0 or less, or not a number, lets no time pass.
extern "C" ZELK_EXPORT void ZELK_HostUpdate(double elapsedSeconds);

// 1 once the aircraft has passed the last waypoint of the plan in flight-plan guidance (the
// update then says "END OF PLAN"), until another waypoint becomes active or the aircraft is
// again before that one; 0 otherwise.
extern "C" ZELK_EXPORT int32_t ZELK_HostPlanEnded(void);

// The unit's external supply: 0 takes it away (PowerOn drops to 0 and is held there at every
// update, whatever ZELK_SetPower asks), nonzero gives it back (the unit stays off until it is
// switched on again). Available at load.
extern "C" ZELK_EXPORT void ZELK_HostSetExternalPower(int32_t available);

// Plays another unit holding the sampling role: nonzero sets NavData.SamplingOn to 2 (the gauge
// then neither samples nor drives the autopilot); 0 frees the role again (SamplingOn 2 back to 0;
// any other value is left alone).
extern "C" ZELK_EXPORT void ZELK_HostSetOtherUnitSampling(int32_t holding);

#endif
