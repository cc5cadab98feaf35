// picture.cpp - draws the panel, or one gauge's face, into an RGB canvas and encodes it as a PNG.
//
// The same panel gives the same pixels every time, whatever the environment: the TrueType
// hinting is pinned (FREETYPE_PROPERTIES could choose another interpreter), and the PNG holds
// no time or other chunk that changes between runs. Only the font file (PANELSIM_FONT) and the
// FreeType, libpng and zlib of the machine make a difference.
#include "panelsim/picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include <png.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "panelsim/cp1252.h"
#include "panelsim/host/panel_host.h"
#include "panelsim/panel.h"
#include "panelsim/regular_file.h"

namespace {

const char DefaultFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const uint8_t PanelGrey[3] = {48, 48, 48};  // the panel around and between the gauges

struct Canvas {
    int width, height;
    std::vector<uint8_t> rgb;

    uint8_t *At(int x, int y) { return &rgb[((size_t)y * width + x) * 3]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

struct Rect {
    int x, y, width, height;
};

void ColorWord(uint32_t word, uint8_t rgb[3])
{
    rgb[0] = word & 0xFF;  // Windows colour words are 0x00BBGGRR
    rgb[1] = word >> 8 & 0xFF;
    rgb[2] = word >> 16 & 0xFF;
}

void Fill(Canvas *canvas, Rect rect, const uint8_t rgb[3])
{
    for (int y = rect.y; y < rect.y + rect.height; y++)
        for (int x = rect.x; x < rect.x + rect.width; x++)
            if (canvas->Inside(x, y)) memcpy(canvas->At(x, y), rgb, 3);
}

// Draws a bitmap resource stretched over `rect` (nearest pixel).
void DrawBitmap(Canvas *canvas, const void *resources, int32_t id, Rect rect)
{
    panelhost::Bitmap bitmap;
    if (rect.width <= 0 || rect.height <= 0 || !panelhost::FindBitmap(resources, id, &bitmap)) return;
    for (int y = 0; y < rect.height; y++) {
        int sy = (int)((int64_t)y * bitmap.height / rect.height);
        int row = bitmap.topDown ? sy : bitmap.height - 1 - sy;
        for (int x = 0; x < rect.width; x++) {
            if (!canvas->Inside(rect.x + x, rect.y + y)) continue;
            int sx = (int)((int64_t)x * bitmap.width / rect.width);
            const uint8_t *entry = bitmap.palette + 4 * bitmap.pixels[(size_t)row * bitmap.stride + sx];
            uint8_t *out = canvas->At(rect.x + x, rect.y + y);
            out[0] = entry[2];
            out[1] = entry[1];
            out[2] = entry[0];
        }
    }
}

// One line of a string element: centred in its box, highlighted columns in the highlight
// colour; glyphs are clipped to the box as the host's text drawing does.
void DrawText(Canvas *canvas, FT_Face font, const StringElement *element, Rect box)
{
    uint8_t back[3], normal[3], highlight[3];
    ColorWord(element->bg_color, back);
    ColorWord(element->fg_color, normal);
    ColorWord(element->hilite_color, highlight);
    Fill(canvas, box, back);
    if (element->string == nullptr) return;
    size_t length = strnlen(element->string, (size_t)element->max_string_length + 1);
    if (length == 0) return;
    if (FT_Load_Char(font, 'M', FT_LOAD_DEFAULT) != 0) return;
    int advance = (int)(font->glyph->advance.x >> 6);
    int ascender = (int)(font->size->metrics.ascender >> 6);
    int descender = (int)(-font->size->metrics.descender >> 6);
    int pen = box.x + (box.width - advance * (int)length) / 2;
    int baseline = box.y + (box.height - (ascender + descender)) / 2 + ascender;
    for (size_t column = 0; column < length; column++, pen += advance) {
        uint32_t codepoint = Cp1252ToCodepoint((uint8_t)element->string[column]);
        if (codepoint == ' ' || FT_Load_Char(font, codepoint, FT_LOAD_RENDER) != 0) continue;
        bool lit = (int)column >= element->sel_str && (int)column <= element->sel_end;
        const uint8_t *color = lit ? highlight : normal;
        const FT_Bitmap &glyph = font->glyph->bitmap;
        int left = pen + font->glyph->bitmap_left, top = baseline - font->glyph->bitmap_top;
        for (unsigned gy = 0; gy < glyph.rows; gy++) {
            for (unsigned gx = 0; gx < glyph.width; gx++) {
                int x = left + (int)gx, y = top + (int)gy;
                if (x < box.x || x >= box.x + box.width || y < box.y || y >= box.y + box.height) continue;
                if (!canvas->Inside(x, y)) continue;
                unsigned coverage = glyph.buffer[gy * glyph.pitch + gx];
                uint8_t *out = canvas->At(x, y);
                for (int c = 0; c < 3; c++)
                    out[c] = (uint8_t)((out[c] * (255 - coverage) + color[c] * coverage + 127) / 255);
            }
        }
    }
}

// The gauge's background as installed: the size of its drawn image.
panelhost::PanelSize InstalledSize(const GaugeHeader *gauge)
{
    if (gauge == nullptr || gauge->elements_list == nullptr || gauge->elements_list[0] == nullptr ||
        gauge->elements_list[0]->element_type != ELEMENT_TYPE_STATIC_IMAGE)
        return panelhost::PanelSize{0, 0};
    const Image *drawn =
        reinterpret_cast<const StaticImageElement *>(gauge->elements_list[0])->image_data.final;
    return drawn != nullptr ? panelhost::PanelSize{drawn->dim.x, drawn->dim.y} : panelhost::PanelSize{0, 0};
}

// The scale from design units (the face bitmap's own size) to the installed face.
void FaceScale(const GaugeHeader *gauge, const void *resources, double *sx, double *sy)
{
    *sx = *sy = 1;
    panelhost::Bitmap bitmap;
    const ElementHeader *face = gauge->elements_list[0];
    panelhost::PanelSize size = InstalledSize(gauge);
    if (panelhost::FindBitmap(resources, face->resource_id, &bitmap) && size.width > 0 && size.height > 0) {
        *sx = (double)size.width / bitmap.width;
        *sy = (double)size.height / bitmap.height;
    }
}

void DrawCdu(Canvas *canvas, FT_Face font)
{
    const GaugeHeader *cdu = PanelCdu();
    const void *resources = PanelCduResources();
    panelhost::PanelSize size = InstalledSize(cdu);
    if (!PanelCduInstalled() || size.width <= 0) return;
    const ElementHeader *face = cdu->elements_list[0];
    DrawBitmap(canvas, resources, face->resource_id, Rect{0, 0, size.width, size.height});
    for (ElementHeader **child = face->next_element; child != nullptr && *child != nullptr; child++) {
        if ((*child)->element_type != ELEMENT_TYPE_STRING) continue;
        const StringElement *line = reinterpret_cast<const StringElement *>(*child);
        PictureBox box = CduLineBox(line);
        DrawText(canvas, font, line, Rect{box.x, box.y, box.width, box.height});
    }
}

void DrawSwitch(Canvas *canvas, int left)
{
    const GaugeHeader *gauge = PanelSwitch();
    const void *resources = PanelSwitchResources();
    panelhost::PanelSize size = InstalledSize(gauge);
    if (!PanelSwitchInstalled() || size.width <= 0) return;
    const ElementHeader *face = gauge->elements_list[0];
    DrawBitmap(canvas, resources, face->resource_id, Rect{left, 0, size.width, size.height});
    double sx, sy;
    FaceScale(gauge, resources, &sx, &sy);
    for (ElementHeader **child = face->next_element; child != nullptr && *child != nullptr; child++) {
        if ((*child)->element_type != ELEMENT_TYPE_ICON) continue;
        const IconElement *icon = reinterpret_cast<const IconElement *>(*child);
        int32_t id = icon->header.resource_id + ICON_IMAGE_ID_STEP * panelhost::IconImage(icon);
        panelhost::Bitmap bitmap;
        if (!panelhost::FindBitmap(resources, id, &bitmap)) continue;
        DrawBitmap(canvas, resources, id,
                   Rect{left + (int)(icon->header.position.x * sx), (int)(icon->header.position.y * sy),
                        (int)(bitmap.width * sx), (int)(bitmap.height * sy)});
    }
}

// Sets the font's pixel size: as tall as the text box allows, with 25 advances within its
// width. Returns the size.
int FontPixels(FT_Face font, double sx, double sy)
{
    int pixels = (int)(15 * sy * 0.95);
    while (pixels > 6) {
        if (FT_Set_Pixel_Sizes(font, 0, (FT_UInt)pixels) == 0 &&
            FT_Load_Char(font, 'M', FT_LOAD_DEFAULT) == 0 &&
            (font->glyph->advance.x >> 6) * 25 <= (long)(260 * sx))
            return pixels;
        pixels--;
    }
    FT_Set_Pixel_Sizes(font, 0, (FT_UInt)pixels);
    return pixels;
}

// A canvas of the panel's grey, or false when there is nothing to draw.
bool StartCanvas(Canvas *canvas, int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    canvas->width = width;
    canvas->height = height;
    canvas->rgb.assign((size_t)width * height * 3, 0);
    Fill(canvas, Rect{0, 0, width, height}, PanelGrey);
    return true;
}

void StartImage(const Canvas &canvas, png_image *image)
{
    memset(image, 0, sizeof *image);
    image->version = PNG_IMAGE_VERSION;
    image->width = (png_uint_32)canvas.width;
    image->height = (png_uint_32)canvas.height;
    image->format = PNG_FORMAT_RGB;
}

// The canvas as PNG bytes.
bool EncodePng(const Canvas &canvas, std::string *png)
{
    png_image image;
    StartImage(canvas, &image);
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, canvas.rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    png->resize(size);
    StartImage(canvas, &image);
    bool written =
        png_image_write_to_memory(&image, &(*png)[0], &size, 0, canvas.rgb.data(), 0, nullptr) != 0;
    png->resize(written ? size : 0);
    return written;
}

}  // namespace

panelhost::PanelSize GaugeFaceSize(const GaugeHeader *gauge)
{
    return InstalledSize(gauge);
}

PictureBox CduLineBox(const StringElement *line)
{
    double sx, sy;
    FaceScale(PanelCdu(), PanelCduResources(), &sx, &sy);
    return PictureBox{(int)(line->header.position.x * sx), (int)(line->header.position.y * sy),
                      (int)(line->img_size.x * sx), (int)(line->img_size.y * sy)};
}

bool CduFacePng(std::string *png)
{
    const GaugeHeader *cdu = PanelCdu();
    panelhost::PanelSize size = InstalledSize(cdu);
    Canvas canvas;
    if (!PanelCduInstalled() || !StartCanvas(&canvas, size.width, size.height)) return false;
    DrawBitmap(&canvas, PanelCduResources(), cdu->elements_list[0]->resource_id,
               Rect{0, 0, size.width, size.height});
    return EncodePng(canvas, png);
}

bool SwitchPng(std::string *png)
{
    panelhost::PanelSize size = InstalledSize(PanelSwitch());
    Canvas canvas;
    if (!PanelSwitchInstalled() || !StartCanvas(&canvas, size.width, size.height)) return false;
    DrawSwitch(&canvas, 0);
    return EncodePng(canvas, png);
}

bool PanelPicture(const std::string &path, std::string *error)
{
    PanelFrame();
    panelhost::PanelSize cdu = InstalledSize(PanelCdu());
    panelhost::PanelSize coordSwitch = InstalledSize(PanelSwitch());
    Canvas canvas;
    if (!StartCanvas(&canvas, cdu.width + PICTURE_GAP + coordSwitch.width,
                     cdu.height > coordSwitch.height ? cdu.height : coordSwitch.height)) {
        *error = "there is no panel to draw";
        return false;
    }

    const char *fontPath = getenv("PANELSIM_FONT");
    if (fontPath == nullptr || fontPath[0] == '\0') fontPath = DefaultFont;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        *error = "cannot start FreeType";
        return false;
    }
    FT_UInt interpreter = TT_INTERPRETER_VERSION_40;  // FreeType's default, whatever the environment sets
    FT_Property_Set(library, "truetype", "interpreter-version", &interpreter);
    FT_Face font;
    if (FT_New_Face(library, fontPath, 0, &font) != 0) {
        FT_Done_FreeType(library);
        *error = std::string("cannot load the font ") + fontPath + " (install fonts-dejavu-core)";
        return false;
    }
    double sx = 1, sy = 1;
    if (PanelCdu() != nullptr) FaceScale(PanelCdu(), PanelCduResources(), &sx, &sy);
    FontPixels(font, sx, sy);
    DrawCdu(&canvas, font);
    DrawSwitch(&canvas, cdu.width + PICTURE_GAP);
    FT_Done_Face(font);
    FT_Done_FreeType(library);

    std::string png;
    if (!EncodePng(canvas, &png)) {
        *error = "cannot encode the picture for " + path;
        return false;
    }
    return WriteRegularFile(path, png, error);
}
