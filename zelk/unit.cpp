// unit.cpp - the unit's own entry points: NavData, power, autopilot, sound, messages.
//
// ZELK_GetNAVData hands out the one block (zelk/arena.h); ZELK_SetPower and
// ZELK_SetAutoPilot set the words the gauge watches; ZELK_PlaySound counts key clicks for
// the host (ZELK_HostClickCount); ZELK_AddMessage puts the newest on top of NavData.MsgLines and raises
// MsgPending and MsgAlert for the MESSAGE page.
#include <string.h>

#include "zelk/arena.h"
#include "zelk/guidance.h"
#include "zelk/zelk.h"
#include "zelk/zelk_host.h"

namespace {

int32_t clickCount;  // ZELK_PlaySound(0) calls since load

}  // namespace

NavData *ZELK_GetNAVData(void)
{
    return zelk::Nav();
}

// 1 powers the unit, 0 powers it off; an inhibited unit (PowerInhibit) or one without its
// external supply stays off. A unit that goes off lets go of the autopilot: powered on again
// it starts uncoupled instead of steering with targets from before.
void ZELK_SetPower(int32_t on)
{
    NavData *nav = zelk::Nav();
    nav->PowerOn = (on != 0 && nav->PowerInhibit == 0 && !zelk::ExternalPowerLost()) ? 1 : 0;
    if (!nav->PowerOn) nav->ApCoupled = 0;
}

void ZELK_SetAutoPilot(void)
{
    NavData *nav = zelk::Nav();
    nav->ApCoupled = nav->ApCoupled != 0 ? 0 : 1;
}

// Sound 0 is the key click; other numbers are counted too (the unit plays only 0).
void ZELK_PlaySound(int32_t sound)
{
    (void)sound;
    clickCount++;
}

// Puts `text` (cut to 24 characters) on the first of the eight message lines, pushing the
// older ones down a line; the oldest of eight is dropped. Sets MsgPending and MsgAlert. Null
// is ignored.
void ZELK_AddMessage(const char *text)
{
    if (text == nullptr) return;
    NavData *nav = zelk::Nav();
    memmove(nav->MsgLines[1], nav->MsgLines[0], sizeof nav->MsgLines[0] * 7);
    memset(nav->MsgLines[0], 0, sizeof nav->MsgLines[0]);
    strncpy(nav->MsgLines[0], text, sizeof nav->MsgLines[0] - 1);
    nav->MsgPending = 1;
    nav->MsgAlert = 1;
}

int32_t ZELK_HostClickCount(void)
{
    return clickCount;
}
