// list.h - LIST MENU (PageId 21) and LIST WAYPOINTS (PageId 22).
//
// A page with an open waypoint field sets Page.ListReturnPage and enters LIST MENU; the
// pilot picks a class, the library lists that class for the region, and a row chosen on
// LIST WAYPOINTS goes back to Page.ListReturnPage with Page.WptAccepted = 1 and
// NavData.CurFoundWpt on the record.
#ifndef PAGES_NAVDATA_LIST_H
#define PAGES_NAVDATA_LIST_H

void DrawListMenu(void);
void ListMenuKey(int code);
void DrawListWpts(void);
void ListWptsKey(int code);

#endif
