// radio_tuning.h - tuning one of the simulator's radios from a frequency text.
//
// TuneRadio sends the text as the radio's key event with its digits packed four bits each
// (BCD); the TUNE page uses it for the radio it edits, the waypoint information pages for the
// facility frequency they show. The simulator's radios are read back by the TUNE page.
#ifndef CDU_RADIO_TUNING_H
#define CDU_RADIO_TUNING_H

// The radio kinds TuneRadio takes.
enum RadioKind { RADIO_COM = 0, RADIO_NAV1 = 1, RADIO_NAV2 = 2, RADIO_ADF = 3, RADIO_TRANSPONDER = 4 };

// Sends a frequency text ("118.30" for COM and NAV, "350" for the ADF, "1200" or " 700" for
// the transponder) as the key event of that radio kind. A text that reads as 0, and an
// unknown kind, send nothing.
void TuneRadio(const char *text, int kind);

#endif
