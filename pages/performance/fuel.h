// fuel.h - the FUEL pages (PAGE_FUEL): the fuel plan (cdu/fuel_plan.h) page by page.
#ifndef PAGES_PERFORMANCE_FUEL_H
#define PAGES_PERFORMANCE_FUEL_H

void DrawFuel(void);
void EnterFuel(void);
void FuelKey(int code);

#endif
