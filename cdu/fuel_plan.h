// fuel_plan.h - the fuel plan: weights, fuel, endurance, range and times against the
// destination, the computed NavData fields the FUEL and PERF pages show.
//
// ComputeFuelPlan turns the pilot's weights, reserves and estimates, the fuel on board, the
// engines' fuel flows and the library's distance and times into the computed fields, in
// sixteen steps in order, each its own routine in fuel_plan.cpp; both pages run it each time
// they draw.
#ifndef CDU_FUEL_PLAN_H
#define CDU_FUEL_PLAN_H

#include <stdint.h>

const int32_t PassengerWeight = 175;  // lbs per passenger

// Recomputes every fuel, weight, endurance and range field of NavData.
void ComputeFuelPlan(void);

#endif
