// picture.cpp - draws the panel, or one gauge's face, into an RGB canvas and encodes it as a PNG.
//
// The same panel gives the same pixels every time, whatever the environment: the canvas
// (canvas.h) pins the TrueType hinting and writes no chunk that changes between runs. Only the
// font file (PANELSIM_FONT) and the FreeType, libpng and zlib of the machine make a difference.
#include "panelsim/picture.h"

#include <string.h>

#include "panelsim/canvas.h"
#include "panelsim/cp1252.h"
#include "panelsim/host/panel_host.h"
#include "panelsim/panel.h"
#include "panelsim/regular_file.h"

namespace {

const Rgb PanelGrey = {48, 48, 48};  // the panel around and between the gauges

Rgb ColorWord(uint32_t word)
{
    // Windows colour words are 0x00BBGGRR
    return Rgb{(uint8_t)(word & 0xFF), (uint8_t)(word >> 8 & 0xFF), (uint8_t)(word >> 16 & 0xFF)};
}

// Draws a bitmap resource stretched over `rect` (nearest pixel).
void DrawBitmap(Canvas *canvas, const void *resources, int32_t id, CanvasRect rect)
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
void DrawText(Canvas *canvas, FT_Face font, const StringElement *element, CanvasRect box)
{
    Rgb normal = ColorWord(element->fg_color), highlight = ColorWord(element->hilite_color);
    CanvasFill(canvas, box, ColorWord(element->bg_color));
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
        if (codepoint == ' ') continue;
        bool lit = (int)column >= element->sel_str && (int)column <= element->sel_end;
        CanvasGlyph(canvas, font, codepoint, pen, baseline, box, lit ? highlight : normal);
    }
}

// The gauge's background as installed: the size of its drawn image.
panelhost::PanelSize InstalledSize(const GaugeHeader *gauge)
{
    // Checks down to the element type before the cast below. Callers take 0 x 0 to mean that there
    // is no face to draw.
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
    // Without a bitmap or an installed size both scales stay 1. A 191-pixel bitmap shown 382 wide
    // gives sx = 2.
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
    DrawBitmap(canvas, resources, face->resource_id, CanvasRect{0, 0, size.width, size.height});
    for (ElementHeader **child = face->next_element; child != nullptr && *child != nullptr; child++) {
        if ((*child)->element_type != ELEMENT_TYPE_STRING) continue;
        const StringElement *line = reinterpret_cast<const StringElement *>(*child);
        PictureBox box = CduLineBox(line);
        DrawText(canvas, font, line, CanvasRect{box.x, box.y, box.width, box.height});
    }
}

void DrawSwitch(Canvas *canvas, int left)
{
    const GaugeHeader *gauge = PanelSwitch();
    const void *resources = PanelSwitchResources();
    panelhost::PanelSize size = InstalledSize(gauge);
    if (!PanelSwitchInstalled() || size.width <= 0) return;
    const ElementHeader *face = gauge->elements_list[0];
    DrawBitmap(canvas, resources, face->resource_id, CanvasRect{left, 0, size.width, size.height});
    double sx, sy;
    FaceScale(gauge, resources, &sx, &sy);
    for (ElementHeader **child = face->next_element; child != nullptr && *child != nullptr; child++) {
        if ((*child)->element_type != ELEMENT_TYPE_ICON) continue;
        const IconElement *icon = reinterpret_cast<const IconElement *>(*child);
        int32_t id = icon->header.resource_id + ICON_IMAGE_ID_STEP * panelhost::IconImage(icon);
        panelhost::Bitmap bitmap;
        if (!panelhost::FindBitmap(resources, id, &bitmap)) continue;
        DrawBitmap(canvas, resources, id,
                   CanvasRect{left + (int)(icon->header.position.x * sx), (int)(icon->header.position.y * sy),
                              (int)(bitmap.width * sx), (int)(bitmap.height * sy)});
    }
}

// Sets the font's pixel size: as tall as the text box allows, with 25 advances within its
// width. Returns the size.
int FontPixels(FT_Face font, double sx, double sy)
{
    // At scale 1 this starts at 14 pixels (14.25 cut), and the loop goes down until 25 advances
    // fit in 260, that is, an advance of at most 10.
    int pixels = (int)(15 * sy * 0.95);
    while (pixels > 6) {
        if (FT_Set_Pixel_Sizes(font, 0, (FT_UInt)pixels) == 0 &&
            FT_Load_Char(font, 'M', FT_LOAD_DEFAULT) == 0 &&
            (font->glyph->advance.x >> 6) * 25 <= (long)(260 * sx))
            return pixels;
        pixels--;
    }
    // Reached when no size above 6 fits; the size is then set without a width test, and long lines
    // are clipped by DrawText.
    FT_Set_Pixel_Sizes(font, 0, (FT_UInt)pixels);
    return pixels;
}

}  // namespace

panelhost::PanelSize GaugeFaceSize(const GaugeHeader *gauge)
{
    return InstalledSize(gauge);
}

// Needs a CDU to exist, since FaceScale reads its face. Fractions are cut: position 31 at scale
// 1.5 gives 46.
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
    if (!PanelCduInstalled() || !CanvasStart(&canvas, size.width, size.height, PanelGrey)) return false;
    DrawBitmap(&canvas, PanelCduResources(), cdu->elements_list[0]->resource_id,
               CanvasRect{0, 0, size.width, size.height});
    return CanvasPng(canvas, png);
}

bool SwitchPng(std::string *png)
{
    panelhost::PanelSize size = InstalledSize(PanelSwitch());
    Canvas canvas;
    if (!PanelSwitchInstalled() || !CanvasStart(&canvas, size.width, size.height, PanelGrey)) return false;
    DrawSwitch(&canvas, 0);
    return CanvasPng(canvas, png);
}

bool PanelPicture(const std::string &path, std::string *error)
{
    PanelFrame();
    panelhost::PanelSize cdu = InstalledSize(PanelCdu());
    panelhost::PanelSize coordSwitch = InstalledSize(PanelSwitch());
    Canvas canvas;
    if (!CanvasStart(&canvas, cdu.width + PICTURE_GAP + coordSwitch.width,
                     cdu.height > coordSwitch.height ? cdu.height : coordSwitch.height, PanelGrey)) {
        *error = "there is no panel to draw";
        return false;
    }

    PanelFont font;
    if (!PanelFontOpen(&font, error)) return false;
    double sx = 1, sy = 1;
    if (PanelCdu() != nullptr) FaceScale(PanelCdu(), PanelCduResources(), &sx, &sy);
    FontPixels(font.face, sx, sy);
    DrawCdu(&canvas, font.face);
    DrawSwitch(&canvas, cdu.width + PICTURE_GAP);
    PanelFontClose(&font);

    std::string png;
    if (!CanvasPng(canvas, &png)) {
        *error = "cannot encode the picture for " + path;
        return false;
    }
    return WriteRegularFile(path, png, error);
}
