// perf_data.h - the PERF page (PAGE_PERF) and the DATA page (PAGE_DATA).
//
// PERF condenses the fuel plan into one screen, now against overhead the destination; entering it
// drops the FUEL pages' estimates and alternate. DATA shows the aircraft's position, heading,
// variation, speeds and altitude. Both are redrawn each second and take no keys: the page table
// gives them no key handler.
#ifndef PAGES_PERFORMANCE_PERF_DATA_H
#define PAGES_PERFORMANCE_PERF_DATA_H

void DrawPerf(void);
void EnterPerf(void);
void DrawData(void);
void EnterData(void);

#endif
