// tune.cpp - the TUNE page (PAGE_TUNE): the simulator's five radios and their memories.
//
// Page.SubPage is the radio shown (1 COM, 2 ATC transponder, 3 NAV1, 4 NAV2, 5 ADF), SelectedSlot
// the slot (1 active, 2 recall, 3..6 memories 1..4); both index NavData.Radios, the only NavData
// the page writes. Entry reads the active values from the simulator. ENTER stores the number
// typed into the slot's field (or 1..4: a memory recalled), R5 RCL-> swaps active and recall or
// brings a memory back, PREV/NEXT move the selection, L1..L3, R1, R2 choose the radio. Whenever
// the active value may have changed it is sent as the radio's key event, digits packed in BCD.
#include "pages/radio/tune.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "cdu/entry_values.h"
#include "cdu/key_codes.h"
#include "cdu/page_manager.h"
#include "cdu/radio_tuning.h"
#include "cdu/sampling.h"
#include "cdu/screen.h"
#include "shell/navbind.h"

namespace {

enum { RADIO_COUNT = 5, SLOT_COUNT = 6, SLOT_ACTIVE = 1, SLOT_RECALL = 2, SLOT_MEMORY_1 = 3 };

struct RadioParams {
    uint32_t simVar;  // read on entry
    double lowest;    // entry range, as typed (both ends included)
    double highest;
    double divisor;        // typed number / divisor = stored value
    int kind;              // RadioKind for TuneRadio
    const char *nameLine;  // line 3
};

// ORDER radio: the page's radio numbers 1..5 and the blocks of NavData.Radios.
const RadioParams RadioTable[RADIO_COUNT] = {
    {COM_FREQUENCY, 11800, 13695, 100, RADIO_COM, "<-COM  |   COM   |  ATC->"},
    {TRANSPONDER_CODE, 5, 7777, 1, RADIO_TRANSPONDER, "<-COM  |   ATC   |  ATC->"},
    {NAV1_FREQUENCY, 10800, 11795, 100, RADIO_NAV1, "<-COM  |   NAV1  |  ATC->"},
    {NAV2_FREQUENCY, 10800, 11795, 100, RADIO_NAV2, "<-COM  |   NAV2  |  ATC->"},
    {ADF_FREQUENCY, 200, 999, 1, RADIO_ADF, "<-COM  |   ADF   |  ATC->"},
};

// The slot lines 4..9 around the value: columns 0..10, then the value, then the rest.
const char *const SlotLead[SLOT_COUNT] = {"       |   ", "<-NAV1 |RCL", "       | 1 ",
                                          "<-ADF  | 2 ", "       | 3 ", "       | 4 "};
const char *const SlotTail[SLOT_COUNT] = {"|       ", "| NAV2->", "|       ",
                                          "|       ", "|       ", "|       "};

int SelectedSlot = SLOT_ACTIVE;  // 1..6, the line with the entry field is SelectedSlot + 3

// The radio shown, 1..5 (Page.SubPage; anything else is taken as COM).
int SelectedRadio(void)
{
    return Page.SubPage >= 1 && Page.SubPage <= RADIO_COUNT ? Page.SubPage : 1;
}

double &Slot(int radio, int slot)
{
    return Nav->Radios[(radio - 1) * SLOT_COUNT + (slot - 1)];
}

void Select(int radio)
{
    Page.SubPage = radio;
    SelectedSlot = SLOT_ACTIVE;
}

// A setting variable's four BCD digits as the radio's value: COM and NAV "1%04x" with the point
// after the third digit (0x1830 is 118.30), the transponder and the ADF read as they print.
double ReadSetting(const RadioParams &radio)
{
    unsigned digits = (uint32_t)ReadSimVarLow32(radio.simVar) & 0xFFFFu;
    char text[16];
    if (radio.kind != RADIO_TRANSPONDER && radio.kind != RADIO_ADF) {
        snprintf(text, sizeof text, "1%04x ", digits);  // "11830 "
        text[5] = text[4];
        text[4] = text[3];
        text[3] = '.';  // "118.30"
    } else {
        snprintf(text, sizeof text, "%04x", digits);  // "1200", "0350"
    }
    return DecimalValue(text);
}

void SendActiveFrequency(void)
{
    int radio = SelectedRadio();
    double active = Slot(radio, SLOT_ACTIVE);
    char text[32];
    switch (RadioTable[radio - 1].kind) {
    case RADIO_TRANSPONDER: snprintf(text, sizeof text, "%4.0f", active); break;
    case RADIO_ADF: snprintf(text, sizeof text, "%3.0f", active); break;
    default: snprintf(text, sizeof text, "%6.2f", active); break;
    }
    TuneRadio(text, RadioTable[radio - 1].kind);
}

// ENTER: the number typed into the selected slot, or 1..4 to bring memory 1..4 back; the
// selection then moves to the next slot. ENTER without typing reads the value shown, so it
// stores and sends nothing.
void EnterFrequency(void)
{
    int radio = SelectedRadio();
    const RadioParams &params = RadioTable[radio - 1];
    double typed = EntryFieldDecimal(EntryField.length);
    double &slot = Slot(radio, SelectedSlot);
    if (typed != slot) {
        if (typed >= params.lowest && typed <= params.highest) {
            if (SelectedSlot == SLOT_ACTIVE) Slot(radio, SLOT_RECALL) = Slot(radio, SLOT_ACTIVE);
            slot = typed / params.divisor;
        } else if (typed >= 1 && typed <= 4) {
            int memory = SLOT_MEMORY_1 - 1 + (int)typed;
            if (SelectedSlot == SLOT_ACTIVE) {
                Slot(radio, SLOT_RECALL) = Slot(radio, SLOT_ACTIVE);
                Slot(radio, SLOT_ACTIVE) = Slot(radio, memory);
            } else if (SelectedSlot == SLOT_RECALL) {
                Slot(radio, SLOT_RECALL) = Slot(radio, memory);
            }
        }
        SendActiveFrequency();  // out of range: the active value again, unchanged
    }
    SelectedSlot = StepScreen(SelectedSlot, SLOT_COUNT, +1);
    DrawTune();
}

// R5 RCL->: a memory becomes active with the old active value in recall; on the active or
// recall line the two change places. The selection returns to the active line.
void RecallFrequency(void)
{
    int radio = SelectedRadio();
    double active = Slot(radio, SLOT_ACTIVE);
    if (SelectedSlot >= SLOT_MEMORY_1) {
        Slot(radio, SLOT_ACTIVE) = Slot(radio, SelectedSlot);
    } else {
        Slot(radio, SLOT_ACTIVE) = Slot(radio, SLOT_RECALL);
    }
    Slot(radio, SLOT_RECALL) = active;
    SendActiveFrequency();
    SelectedSlot = SLOT_ACTIVE;
    DrawTune();
}

// The radio a line-select key chooses, in reading order: L1 COM, R1 ATC, L2 NAV1, R2 NAV2, L3 ADF.
int RadioOfKey(int code)
{
    return code >= KEY_R1 ? 2 * (code - KEY_R1) + 2 : 2 * (code - KEY_L1) + 1;
}

// Reads the five active values from the simulator into NavData.Radios.
void ReadRadios(void)
{
    for (int radio = 1; radio <= RADIO_COUNT; radio++)
        Slot(radio, SLOT_ACTIVE) = ReadSetting(RadioTable[radio - 1]);
}

}  // namespace

void EnterTune(void)
{
    Select(1);
    ReadRadios();
    DrawTune();
}

void DrawTune(void)
{
    int radio = SelectedRadio();
    if (SelectedSlot < SLOT_ACTIVE || SelectedSlot > SLOT_COUNT) SelectedSlot = SLOT_ACTIVE;
    ClearScreen();  // the lines are all rewritten; this drops the last page's highlights
    WriteLine(1, "      TUNE   1/1         ");
    WriteLine(2, "        ---------        ");
    WriteLine(3, "%s", RadioTable[radio - 1].nameLine);
    for (int slot = 1; slot <= SLOT_COUNT; slot++) {
        const char *lead = SlotLead[slot - 1], *tail = SlotTail[slot - 1];
        double value = Slot(radio, slot);
        switch (RadioTable[radio - 1].kind) {
        case RADIO_TRANSPONDER: WriteLine(slot + 3, "%s%04.0f  %s", lead, value, tail); break;
        case RADIO_ADF: WriteLine(slot + 3, "%s%4.0f  %s", lead, value, tail); break;
        default: WriteLine(slot + 3, "%s%6.2f%s", lead, value, tail); break;
        }
    }
    WriteLine(10, "        ---------        ");
    WriteLine(11, "                    RCL->");
    OpenEntryField(SelectedSlot + 3, 11, 16, 6, ENTRY_NUMERIC);
}

void TuneKey(int code)
{
    switch (code) {
    case KEY_ENTER: EnterFrequency(); break;
    case KEY_PREV:
    case KEY_NEXT:  // the selection wraps around the six slots
        SelectedSlot = StepScreen(SelectedSlot, SLOT_COUNT, code == KEY_NEXT ? +1 : -1);
        DrawTune();
        break;
    case KEY_L1:
    case KEY_R1:
    case KEY_L2:
    case KEY_R2:
    case KEY_L3:
        Select(RadioOfKey(code));
        DrawTune();
        break;
    case KEY_R5: RecallFrequency(); break;
    default: break;  // digits, +/- and BACK went to the entry field
    }
}
