// canvas.cpp - the pictures' RGB canvas, the panel font and PNG encoding (canvas.h).
#include "panelsim/canvas.h"

#include FT_DRIVER_H
#include FT_MODULE_H
#include <png.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char DefaultFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Zeroing the whole struct also clears libpng's internal pointer and flags, so each encoding pass
// must start from here.
void StartImage(const Canvas &canvas, png_image *image)
{
    memset(image, 0, sizeof *image);
    image->version = PNG_IMAGE_VERSION;
    image->width = (png_uint_32)canvas.width;
    image->height = (png_uint_32)canvas.height;
    image->format = PNG_FORMAT_RGB;
}

}  // namespace

bool CanvasStart(Canvas *canvas, int width, int height, Rgb color)
{
    if (width <= 0 || height <= 0) return false;
    canvas->width = width;
    canvas->height = height;
    // The cast comes first so that the product is computed in size_t, not int.
    canvas->rgb.assign((size_t)width * height * 3, 0);
    CanvasFill(canvas, CanvasRect{0, 0, width, height}, color);
    return true;
}

void CanvasFill(Canvas *canvas, CanvasRect rect, Rgb color)
{
    for (int y = rect.y; y < rect.y + rect.height; y++) {
        for (int x = rect.x; x < rect.x + rect.width; x++) {
            // Tested per pixel, so a rectangle partly outside still fills its visible part; a zero
            // or negative size draws nothing.
            if (!canvas->Inside(x, y)) continue;
            uint8_t *out = canvas->At(x, y);
            out[0] = color.r;
            out[1] = color.g;
            out[2] = color.b;
        }
    }
}

bool CanvasGlyph(Canvas *canvas, FT_Face font, uint32_t codepoint, int pen, int baseline, CanvasRect clip,
                 Rgb color)
{
    if (FT_Load_Char(font, codepoint, FT_LOAD_RENDER) != 0) return false;
    const FT_Bitmap &glyph = font->glyph->bitmap;
    const uint8_t in[3] = {color.r, color.g, color.b};
    // bitmap_top counts upward from the baseline while canvas rows grow downward, hence the
    // subtraction: baseline 20 and top 9 start the glyph at row 11.
    int left = pen + font->glyph->bitmap_left, top = baseline - font->glyph->bitmap_top;
    for (unsigned gy = 0; gy < glyph.rows; gy++) {
        for (unsigned gx = 0; gx < glyph.width; gx++) {
            int x = left + (int)gx, y = top + (int)gy;
            if (x < clip.x || x >= clip.x + clip.width || y < clip.y || y >= clip.y + clip.height) continue;
            if (!canvas->Inside(x, y)) continue;
            // Rows lie pitch bytes apart, which may be more than the glyph's width.
            unsigned coverage = glyph.buffer[gy * glyph.pitch + gx];
            uint8_t *out = canvas->At(x, y);
            // Adding 127 before dividing by 255 rounds to nearest. Coverage 0 keeps the old value
            // and 255 gives the new one exactly; 200 over 0 at coverage 128 gives 25727 / 255 =
            // 100.
            for (int c = 0; c < 3; c++)
                out[c] = (uint8_t)((out[c] * (255 - coverage) + in[c] * coverage + 127) / 255);
        }
    }
    return true;
}

bool CanvasPng(const Canvas &canvas, std::string *png)
{
    png_image image;
    StartImage(canvas, &image);
    png_alloc_size_t size = 0;
    // The first pass only measures the PNG. The row stride 0 tells libpng that rows are packed, as
    // the canvas stores them.
    if (png_image_write_get_memory_size(image, size, 0, canvas.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        png->clear();
        return false;
    }
    png->resize(size);
    StartImage(canvas, &image);
    bool written =
        png_image_write_to_memory(&image, &(*png)[0], &size, 0, canvas.rgb.data(), 0, nullptr) != 0;
    // The write leaves the bytes used in size; a failure leaves an empty string.
    png->resize(written ? size : 0);
    return written;
}

bool PanelFontOpen(PanelFont *font, std::string *error)
{
    const char *path = getenv("PANELSIM_FONT");
    // The path is borrowed from the environment or the constant, not copied.
    font->path = path != nullptr && path[0] != '\0' ? path : DefaultFont;
    font->library = nullptr;
    font->face = nullptr;
    if (FT_Init_FreeType(&font->library) != 0) {
        font->library = nullptr;
        *error = "cannot start FreeType";
        return false;
    }
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;  // FreeType's default, whatever the environment sets
    // Set after FT_Init_FreeType, which reads FREETYPE_PROPERTIES, so this value wins.
    FT_Property_Set(font->library, "truetype", "interpreter-version", &interpreter);
    if (FT_New_Face(font->library, font->path, 0, &font->face) != 0) {
        PanelFontClose(font);
        *error = std::string("cannot load the font ") + font->path + " (install fonts-dejavu-core)";
        return false;
    }
    return true;
}

void PanelFontClose(PanelFont *font)
{
    // The face goes first because FT_Done_FreeType also destroys the library's remaining faces.
    // The nulls set below make a repeated close do nothing.
    if (font->face != nullptr) FT_Done_Face(font->face);
    if (font->library != nullptr) FT_Done_FreeType(font->library);
    font->face = nullptr;
    font->library = nullptr;
}
