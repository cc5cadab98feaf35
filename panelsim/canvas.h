// canvas.h - what panelsim's pictures draw with: an RGB canvas, the panel font, PNG bytes.
//
// The panel's picture (picture.h) and the track's (track_picture.h) fill rectangles, blend
// FreeType glyphs in a colour and encode the canvas as a PNG. The font is DejaVu Sans Mono
// (PANELSIM_FONT names another file) with FreeType's TrueType interpreter pinned, so that the
// same drawing gives the same pixels whatever FREETYPE_PROPERTIES says. Linux only, like the
// pictures.
#ifndef PANELSIM_CANVAS_H
#define PANELSIM_CANVAS_H

#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdint.h>

#include <string>
#include <vector>

struct Rgb {
    uint8_t r, g, b;
};

struct CanvasRect {
    int x, y, width, height;
};

struct Canvas {
    int width, height;
    std::vector<uint8_t> rgb;  // row after row, three bytes a pixel

    uint8_t *At(int x, int y) { return &rgb[((size_t)y * width + x) * 3]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// A canvas of `width` x `height` pixels, all of `color`. False (nothing made) for an empty size.
bool CanvasStart(Canvas *canvas, int width, int height, Rgb color);

// Fills `rect`; what lies outside the canvas is left out.
void CanvasFill(Canvas *canvas, CanvasRect rect, Rgb color);

// Renders `codepoint` with `font` and blends it in `color`, its origin at (pen, baseline), only
// within `clip` and the canvas. False when the font cannot render it (nothing drawn); after a
// true, font->glyph holds its metrics (its advance).
bool CanvasGlyph(Canvas *canvas, FT_Face font, uint32_t codepoint, int pen, int baseline, CanvasRect clip,
                 Rgb color);

// The canvas as PNG bytes (no chunk that changes between runs). False when it cannot be encoded.
bool CanvasPng(const Canvas &canvas, std::string *png);

// The panel font opened, its size not set yet. False with a message.
struct PanelFont {
    const char *path;  // the font file
    FT_Library library;
    FT_Face face;
};
bool PanelFontOpen(PanelFont *font, std::string *error);
void PanelFontClose(PanelFont *font);

#endif
