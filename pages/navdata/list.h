// list.h - LIST MENU (PAGE_LIST_MENU) and LIST WAYPOINTS (PAGE_LIST_WPTS).
//
// A page with an open waypoint field asks for a waypoint from the lists (PickFromList, which
// sets Page.ListReturnPage); the pilot picks a class, the library lists that class for the
// region, and a row chosen on LIST WAYPOINTS is handed back to Page.ListReturnPage.
#ifndef PAGES_NAVDATA_LIST_H
#define PAGES_NAVDATA_LIST_H

void DrawListMenu(void);
void EnterListMenu(void);
void ListMenuKey(int code);
void DrawListWpts(void);
void EnterListWpts(void);
void ListWptsKey(int code);

#endif
