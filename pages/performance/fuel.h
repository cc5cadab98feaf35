// fuel.h - the FUEL pages (PageId 12) and the fuel plan they share with PERF.
//
// ComputeFuelPlan turns the pilot's weights, reserves and estimates, the fuel on board, the
// engines' fuel flows and the library's distance and times into the computed NavData fields
// (endurance, range, overhead fuel, weights, elapsed and local times, miles per pound).
// WriteFittedLine is the line writer of the performance pages: it keeps a line with a value
// wider than its print field at 25 characters without cutting off the value.
#ifndef PAGES_PERFORMANCE_FUEL_H
#define PAGES_PERFORMANCE_FUEL_H

#include "cdu/screen.h"

// Recomputes every fuel, weight, endurance and range field of NavData.
void ComputeFuelPlan(void);

// Writes a whole line like WriteLine. When the text comes out longer than 25 characters (a
// value wider than its field), its trailing blanks go first, then one blank at a time from
// the widest run of blanks, so labels and values keep their order and stay whole; only a
// line with no blank left to give is cut at 25.
void WriteFittedLine(int line, const char *format, ...) PRINTF_LIKE(2, 3);

void DrawFuel(void);
void FuelKey(int code);

#endif
