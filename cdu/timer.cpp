// timer.cpp - TimerTick and the one-second timer.
#include "cdu/timer.h"

#include <string.h>

#include "cdu/page_manager.h"
#include "cdu/sampling.h"
#include "cdu/screen.h"
#include "cdu/unit_pages.h"
#include "shell/elements.h"
#include "shell/navbind.h"

namespace {

uintptr_t timerId;  // the running timer, 0 = none

// The power-down of a tick that finds the unit off or inhibited.
void PowerDown(void)
{
    NavLib.ZELK_SetPower(0);
    Nav->SamplingOn = SAMPLING_FREE;
    StopTimer();
    ClearScreen();
    RequestRedraw();
}

// Columns 22..24 of the title line: the red MSG annunciator, or blanks. A title that ends
// before column 22 is padded with blanks, so the word shows on every page.
void DrawAnnunciator(void)
{
    char *title = LineText(1);
    if (title == nullptr) return;
    for (int column = (int)strnlen(title, 22); column < 22; column++) title[column] = ' ';
    const char *word = Nav->MsgPending != 0 ? "MSG" : "   ";
    title[22] = word[0];
    title[23] = word[1];
    title[24] = word[2];
    title[25] = '\0';
    if (Nav->MsgPending != 0) SetHighlight(1, 22, 24);
}

}  // namespace

void OS_CALLBACK TimerTick(void *, uint32_t, uintptr_t, uint32_t)
{
    if (Nav == nullptr) return;
    if (Nav->PowerInhibit != 0 || Nav->PowerOn == 0) {
        PowerDown();
        return;
    }
    if (Nav->SamplingOn == SAMPLING_FREE) Nav->SamplingOn = SAMPLING_THIS_UNIT;
    if (Nav->SamplingOn == SAMPLING_THIS_UNIT) {
        SampleAircraftState();
        DriveAutopilot();
    }
    const PageEntry *entry = PageEntryOf(Page.CurrentPage);
    if (entry != nullptr && entry->redrawEachSecond && entry->draw != nullptr) entry->draw();
    if (Page.CurrentPage == PAGE_CREDIT) CountCreditTick();
    DrawAnnunciator();
    RequestRedraw();
}

void StartTimer(void)
{
    StopTimer();
    timerId = OsStartTimer(1000, TimerTick);
}

void StopTimer(void)
{
    if (timerId == 0) return;
    OsStopTimer(timerId);
    timerId = 0;
}

int TimerRunning(void)
{
    return timerId != 0;
}
