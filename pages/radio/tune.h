// tune.h - the TUNE page (PageId 10) and the radio tuning the information pages share.
//
// The page shows one of the five radios (COM, ATC transponder, NAV1, NAV2, ADF) with its
// active value, recall value and four memories from NavData.Radios, and keeps a numeric entry
// field open on the selected slot. TuneRadio sends one frequency text to the simulator as the
// radio's key event with the digits packed four bits each.
#ifndef PAGES_RADIO_TUNE_H
#define PAGES_RADIO_TUNE_H

// The radio kinds TuneRadio takes.
enum RadioKind { RADIO_COM = 0, RADIO_NAV1 = 1, RADIO_NAV2 = 2, RADIO_ADF = 3, RADIO_TRANSPONDER = 4 };

void DrawTune(void);
void TuneKey(int code);

// Reads the five active values from the simulator into NavData.Radios.
void ReadRadios(void);

// Sends a frequency text ("118.30" for COM and NAV, "350" for the ADF, "1200" or " 700" for
// the transponder) as the key event of that radio kind. A text that reads as 0, and an
// unknown kind, send nothing.
void TuneRadio(const char *text, int kind);

#endif
