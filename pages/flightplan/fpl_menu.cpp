// fpl_menu.cpp - FPL MENU (PAGE_FPL_MENU).
#include "pages/flightplan/fpl_menu.h"

#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

// Entry draws a fixed screen, and the key handler leaves for another page on every key it accepts,
// so nothing here needs redrawing after a choice.
void EnterFplMenu(void)
{
    Page.SubPage = 1;
    DrawFplMenu();
}

void DrawFplMenu(void)
{
    // Only the odd lines are written below, so without this the even ones would keep the previous
    // page's text.
    ClearScreen();
    WriteLine(1, "      FPL MENU 1/1       ");
    WriteLine(3, "<-DEPART         ARRIVE->");
    WriteLine(5, "<-LOAD FPL     SAVE FPL->");
    WriteLine(7, "<-CLEAR FPL              ");
    WriteLine(9, "<-REVERSE FPL            ");
    WriteLine(11, "                 RETURN->");
}

void FplMenuKey(int code)
{
    switch (code) {
    case KEY_L1: EnterPage(PAGE_DEPARTURE); break;
    case KEY_R1: EnterPage(PAGE_ARRIVAL); break;
    case KEY_L2: EnterPage(PAGE_LOAD); break;
    case KEY_R2: EnterPage(PAGE_FPL_SAVE); break;
    case KEY_L3:
        // Runs before the page change so that FPL opens on the emptied plan.
        NavLib.ZELK_FplClear();
        EnterPage(PAGE_FPL);
        break;
    case KEY_L4:
        NavLib.ZELK_FplReverse();
        EnterPage(PAGE_FPL);
        break;
    case KEY_R5: EnterPage(PAGE_FPL); break;
    default: break;
    }
}
