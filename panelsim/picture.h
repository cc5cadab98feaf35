// picture.h - a PNG picture of the panel, as the simulator would draw it.
//
// The CDU's face bitmap at its installed size, each of its string elements drawn centred in
// its text box at its element position (scaled with the face), in its text colour on its
// background colour, highlighted columns in the highlight colour, with a monospaced font
// (DejaVu Sans Mono through FreeType; PANELSIM_FONT names another file); the switch gauge
// stands to its right with the icon image it shows now. A killed CDU leaves its place empty.
// The gauges alone, in memory, are what the web panel serves. Called on the simulator thread.
#ifndef PANELSIM_PICTURE_H
#define PANELSIM_PICTURE_H

#include <string>

#include "panelsim/host/panel_host.h"

// Where the switch gauge sits in the picture, left of its face.
enum { PICTURE_GAP = 16 };

// Writes the picture to `path`, only as a regular file (regular_file.h). Returns false with a
// message.
bool PanelPicture(const std::string &path, std::string *error);

// The size of a gauge's face as installed (the image drawn for its background), 0 x 0 when
// it has none.
panelhost::PanelSize GaugeFaceSize(const GaugeHeader *gauge);

// Where a CDU line is drawn on the installed face: its element position and text box, scaled
// with the face.
struct PictureBox {
    int x, y, width, height;
};
PictureBox CduLineBox(const StringElement *line);

// One gauge alone as PNG bytes, for a browser: the CDU's face bitmap at its installed size
// (without its lines, which the browser draws as text), and the switch gauge with the icon
// image it shows now. Return false when the gauge is not installed.
bool CduFacePng(std::string *png);
bool SwitchPng(std::string *png);

#endif
