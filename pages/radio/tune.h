// tune.h - the TUNE page (PAGE_TUNE) and the radio tuning the information pages share.
//
// The page shows one of the five radios (COM, ATC transponder, NAV1, NAV2, ADF) with its
// active value, recall value and four memories from NavData.Radios, and keeps a numeric entry
// field open on the selected slot; a changed active value is sent with TuneRadio
// (cdu/radio_tuning.h).
#ifndef PAGES_RADIO_TUNE_H
#define PAGES_RADIO_TUNE_H

void DrawTune(void);
void EnterTune(void);
void TuneKey(int code);

#endif
