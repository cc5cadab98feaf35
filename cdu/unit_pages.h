// unit_pages.h - the unit's own pages: credit (PAGE_CREDIT), MESSAGE (PAGE_MESSAGE),
// POWER OFF (PAGE_POWER_OFF).
//
// Credit: drawn by the timer on the three ticks after power-on; the third hands over to INIT.
// Entering it restarts that count; the timer counts the ticks (CountCreditTick).
// MESSAGE: the library's eight message texts; entering it acknowledges them (MsgPending and
// MsgAlert cleared); R5 RETURN-> to NAV. POWER OFF: R1 COLOR-> steps the line colour 0..8,
// R4 CANCEL-> to NAV, R5 OFF-> asks the library for power off (the next tick powers down).
#ifndef CDU_UNIT_PAGES_H
#define CDU_UNIT_PAGES_H

#include <stdint.h>

extern int32_t CreditTicks;  // ticks on the credit page since it was entered

void DrawCredit(void);
void EnterCredit(void);
// A tick on the credit page, after its draw: the third since the page was entered goes on to INIT.
void CountCreditTick(void);
void DrawMessage(void);
void EnterMessage(void);
void MessageKey(int code);
void DrawPowerOff(void);
void EnterPowerOff(void);
void PowerOffKey(int code);

#endif
