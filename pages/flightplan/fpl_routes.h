// fpl_routes.h - the stored routes: LOAD (PAGE_LOAD) and FPL SAVE (PAGE_FPL_SAVE).
//
// LOAD lists the names ZELK_FplHDFindRte puts in NavData.NameList, twelve a page in two
// columns, numbered 1..12 on each page; the number typed into the "#--" field and ENTER load
// that route (ZELK_FplHDLoad, the name up to its first blank) and show FPL. PREV/NEXT wrap.
// FPL SAVE proposes NavData.RteName in an 8-character field; ENTER saves the plan under the
// name up to its first blank (ZELK_FplHDSave) and goes back to FPL MENU. RETURN-> shows FPL.
#ifndef PAGES_FLIGHTPLAN_FPL_ROUTES_H
#define PAGES_FLIGHTPLAN_FPL_ROUTES_H

void DrawLoad(void);
void EnterLoad(void);
void LoadKey(int code);
void DrawFplSave(void);
void EnterFplSave(void);
void FplSaveKey(int code);

#endif
