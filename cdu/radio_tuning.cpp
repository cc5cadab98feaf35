// radio_tuning.cpp - TuneRadio.
#include "cdu/radio_tuning.h"

#include <stdint.h>

#include "cdu/entry_values.h"
#include "cdu/sampling.h"
#include "platform/sim_ids.h"

namespace {

// The BCD digit a character of a frequency text gives: its decimal digit, else 0 (a blank, the
// point, the end of the text).
uint32_t DigitAt(const char *text, int position)
{
    for (int i = 0; i < position; i++)
        if (text[i] == '\0') return 0;
    char c = text[position];
    return c >= '0' && c <= '9' ? (uint32_t)(c - '0') : 0;
}

}  // namespace

void TuneRadio(const char *text, int kind)
{
    if (text == nullptr || DecimalValue(text) == 0) return;
    uint32_t value;
    switch (kind) {
    case RADIO_COM:
    case RADIO_NAV1:
    case RADIO_NAV2:  // "118.30": the hundreds digit and the point are not sent
        value = DigitAt(text, 1) << 12 | DigitAt(text, 2) << 8 | DigitAt(text, 4) << 4 | DigitAt(text, 5);
        break;
    case RADIO_ADF:  // "350"
        value = DigitAt(text, 0) << 8 | DigitAt(text, 1) << 4 | DigitAt(text, 2);
        break;
    case RADIO_TRANSPONDER:  // "1200", " 700"
        value = DigitAt(text, 0) << 12 | DigitAt(text, 1) << 8 | DigitAt(text, 2) << 4 | DigitAt(text, 3);
        break;
    default: return;
    }
    static const uint32_t Events[] = {KEY_COM_RADIO_SET, KEY_NAV1_RADIO_SET, KEY_NAV2_RADIO_SET, KEY_ADF_SET,
                                      KEY_XPNDR_SET};  // ORDER RadioKind
    SendKeyEvent(Events[kind], value);
}
