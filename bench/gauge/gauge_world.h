// gauge_world.h - the flight the gauge benchmarks measure against.
//
// The real kavrin gauge runs in-process on the panel host runtime and the fake library, as in
// the page tests: installed powered at 382 x 420, with a 20-waypoint plan KSEA - KSFO flown on
// its sixth leg, the guidance values the library would have computed, a coupled autopilot with
// an altitude constraint ahead (so every tick sends the three autopilot events), a fuel and
// weight plan, a holding at the active waypoint and the simulator variables the tick samples.
// Keys are clicked at their centres through the registered mouse areas (the real dispatch
// path); ticks are delivered by the host's timer as simulated time advances.
#ifndef BENCH_GAUGE_GAUGE_WORLD_H
#define BENCH_GAUGE_GAUGE_WORLD_H

enum { WORLD_PLAN_LENGTH = 20 };

// Resets the host and the fake library, builds the world and installs the gauge (NAV 1/2 is
// current). Returns false when the gauge module could not be attached.
bool InstallWorld(void);

// Removes the gauge and forgets the host's state.
void KillWorld(void);

// Puts the 20-waypoint plan (and what points into it) back in place: the INIT page seeds a
// fresh plan on entry.
void RestorePlan(void);

// One click at the centre of key `code`.
void PressKey(int code);

// Clicks the keys named in `names`, separated by blanks ("DATA NAV NEXT", the names of the
// scenario scripts). Returns false, pressing nothing, when a name is unknown.
bool PressKeys(const char *names);

// One second of simulated time: the gauge's timer fires once.
void TickOnce(void);

// Heap allocations so far when the counting allocator is linked; -1 otherwise.
long HeapAllocationsSoFar(void);

#endif
