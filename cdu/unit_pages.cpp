// unit_pages.cpp - credit, MESSAGE and POWER OFF pages.
#include "cdu/unit_pages.h"

#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/screen.h"
#include "shell/elements.h"
#include "shell/navbind.h"

int32_t CreditTicks;

namespace {

// The credit lines, 25 characters each, on lines 2, 4, 5, 7, 8 and 10; the others blank.
const char CreditLine2[] = "         KAVRIN          ";
const char CreditLine4[] = "  FLIGHT MANAGEMENT CDU  ";
const char CreditLine5[] = "     NAVIGATION UNIT     ";
const char CreditLine7[] = "       VERSION 1.0       ";
const char CreditLine8[] = "   FLIGHT SIMULATOR 98   ";
const char CreditLine10[] = "      SELF TEST OK       ";

// sizeof counts the terminating null, so 26 means 25 characters; WriteLine would cut a longer text
// without notice.
static_assert(sizeof CreditLine2 == 26 && sizeof CreditLine4 == 26 && sizeof CreditLine5 == 26 &&
                  sizeof CreditLine7 == 26 && sizeof CreditLine8 == 26 && sizeof CreditLine10 == 26,
              "credit lines are 25 characters");

}  // namespace

void DrawCredit(void)
{
    BlankLines(1, LINE_COUNT);
    WriteLine(2, "%s", CreditLine2);
    WriteLine(4, "%s", CreditLine4);
    WriteLine(5, "%s", CreditLine5);
    WriteLine(7, "%s", CreditLine7);
    WriteLine(8, "%s", CreditLine8);
    WriteLine(10, "%s", CreditLine10);
}

// The page is drawn by the ticks only: blank until the first.
void EnterCredit(void)
{
    CreditTicks = 0;
}

void CountCreditTick(void)
{
    CreditTicks++;
    // Counts 1 and 2 stay here; the third makes 3 > 2. TimerTick draws the annunciator after this
    // call, so MSG lands on the new page's title.
    if (CreditTicks > 2) EnterPage(PAGE_INIT);
}

void EnterMessage(void)
{
    Nav->MsgAlert = 0;
    Nav->MsgPending = 0;
    ClearScreen();
    DrawMessage();
}

void DrawMessage(void)
{
    WriteLine(1, "         MESSAGE         ");
    BlankLines(2, 2);
    for (int i = 0; i < 8; i++) WriteLine(3 + i, "%.25s", Nav->MsgLines[i]);
    WriteLine(11, "                 RETURN->");
    SetHighlight(3, 0, 24);
}

void MessageKey(int code)
{
    if (code == KEY_R5) EnterPage(PAGE_NAV);
}

void DrawPowerOff(void)
{
    WriteLine(1, "        POWER OFF        ");
    BlankLines(2, 2);
    WriteLine(3, "                  COLOR->");
    BlankLines(4, 8);
    WriteLine(9, "                 CANCEL->");
    BlankLines(10, 10);
    WriteLine(11, "                    OFF->");
    // OFF-> fills columns 20..24; the highlight includes the blank before it.
    SetHighlight(11, 19, 24);
}

void EnterPowerOff(void)
{
    ClearScreen();
    DrawPowerOff();
}

void PowerOffKey(int code)
{
    switch (code) {
    case KEY_R1:
        // Steps 7 to 8, then 8 to 0, since 9 > 8.
        Nav->ColorIndex = Nav->ColorIndex + 1 > 8 ? 0 : Nav->ColorIndex + 1;
        ApplyLineColor();
        break;
    case KEY_R4: EnterPage(PAGE_NAV); break;
    // Screen and timer stay untouched until TimerTick runs PowerDown.
    case KEY_R5: NavLib.ZELK_SetPower(0); break;
    default: break;
    }
}
