// picture.h - a PNG picture of the panel, as the simulator would draw it.
//
// The CDU's face bitmap at its installed size, each of its string elements drawn centred in
// its text box at its element position (scaled with the face), in its text colour on its
// background colour, highlighted columns in the highlight colour, with a monospaced font
// (DejaVu Sans Mono through FreeType; PANELSIM_FONT names another file); the switch gauge
// stands to its right with the icon image it shows now. A killed CDU leaves its place empty.
#ifndef PANELSIM_PICTURE_H
#define PANELSIM_PICTURE_H

#include <string>

// Where the switch gauge sits in the picture, left of its face.
enum { PICTURE_GAP = 16 };

// Writes the picture to `path`. Returns false with a message.
bool PanelPicture(const std::string &path, std::string *error);

#endif
