// elements.h - the face of the kavrin gauge: the background image, the 11 text lines, the
// line colour table.
//
// The host creates each line's 26-byte text buffer when the element list is installed; the
// screen code writes into it in place (cdu/screen.h). Line n (1..11) is LineElements[n - 1].
#ifndef SHELL_ELEMENTS_H
#define SHELL_ELEMENTS_H

#include <stdint.h>

#include "platform/panel_api.h"

enum {
    LINE_COUNT = 11,
    LINE_LENGTH = 25,
    FACE_BITMAP = 1000,
    FACE_WIDTH = 382,  // design size of the face
    FACE_HEIGHT = 420,
    COLOR_COUNT = 9,
};

extern StaticImageElement FaceElement;
extern StringElement LineElements[LINE_COUNT];
extern ElementHeader *FaceElementList[];  // the gauge header's element list
extern GaugeHeader KavrinGauge;           // the gauge header the elements belong to (module/kavrin.cpp)

extern const uint32_t LineColors[COLOR_COUNT];  // ORDER ColorIndex: indexed by NavData.ColorIndex

// The face as the host installed it, pixels: the size record of the background image as
// drawn, or the design size when the host made no such image.
PixPoint *InstalledFaceSize(void);

// Sets the text colour of all 11 lines to LineColors[NavData.ColorIndex] and asks the host to
// draw the whole face again.
void ApplyLineColor(void);

// Asks the host to draw the face again with the current line texts.
void RequestRedraw(void);

#endif
