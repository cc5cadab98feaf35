// elements.cpp - the element records of the kavrin face and the line colour.
#include "shell/elements.h"

#include "shell/host.h"
#include "shell/navbind.h"

namespace {

enum : uint32_t {
    FACE_IMAGE_FLAGS = IMAGE_USE_TRANSPARENCY | IMAGE_USE_BRIGHT,  // 5, the face and its lines
    LINE_DRAW_TEXT_FLAGS = 0x25,                                   // DT_CENTER | DT_VCENTER | DT_SINGLELINE
    LINE_TEXT_COLOR = 0x008000,                                    // until ApplyLineColor
    LINE_BACK_COLOR = 0x000000,
    LINE_HILITE_COLOR = 0x00FFFF,  // yellow (line 1 turns red at install)
};

FailureRecord LineFailures[] = {
    {FAIL_SYSTEM_ELECTRICAL, FAIL_ACTION_NO_DRAW, nullptr},  // blank the line on failure 1
    {FAIL_NONE, FAIL_ACTION_NONE, nullptr},
};

ElementHeader *LineChildren[] = {
    &LineElements[0].header, &LineElements[1].header, &LineElements[2].header,  &LineElements[3].header,
    &LineElements[4].header, &LineElements[5].header, &LineElements[6].header,  &LineElements[7].header,
    &LineElements[8].header, &LineElements[9].header, &LineElements[10].header, nullptr,
};

// Line n (1..11): a 25-character string element in a 260 x 15 box at 57, 32 + 15 (n - 1).
constexpr StringElement Line(int n)
{
    StringElement line{};
    line.header.element_type = ELEMENT_TYPE_STRING;
    line.header.resource_id = -1;
    line.header.position = PixPoint{57, 32 + 15 * (n - 1)};
    line.header.gauge_header = &KavrinGauge;
    line.header.failure_systems = LineFailures;
    line.header.image_flags = FACE_IMAGE_FLAGS;
    line.img_size = PixPoint{260, 15};
    line.fg_color = LINE_TEXT_COLOR;
    line.bg_color = LINE_BACK_COLOR;
    line.hilite_color = LINE_HILITE_COLOR;
    const char font[] = "Courier New";
    for (unsigned i = 0; i < sizeof font; i++) line.font_name[i] = font[i];
    line.font_weight = 400;
    line.font_charset = 1;  // DEFAULT_CHARSET
    line.draw_text_flags = LINE_DRAW_TEXT_FLAGS;
    line.max_string_length = LINE_LENGTH;
    line.sel_str = -1;
    line.sel_end = -1;
    return line;
}

constexpr StaticImageElement Face(void)
{
    StaticImageElement face{};
    face.header.element_type = ELEMENT_TYPE_STATIC_IMAGE;
    face.header.resource_id = FACE_BITMAP;
    face.header.gauge_header = &KavrinGauge;
    face.header.next_element = LineChildren;
    face.header.image_flags = FACE_IMAGE_FLAGS;
    return face;
}

}  // namespace

StringElement LineElements[LINE_COUNT] = {
    Line(1), Line(2), Line(3), Line(4), Line(5), Line(6), Line(7), Line(8), Line(9), Line(10), Line(11),
};

StaticImageElement FaceElement = Face();

ElementHeader *FaceElementList[] = {&FaceElement.header, nullptr};

const uint32_t LineColors[COLOR_COUNT] = {
    0x008000,  // 0 green
    0x00FF00,  // 1 bright green
    0x808000,  // 2 teal
    0xFFFF00,  // 3 cyan
    0x000080,  // 4 dark red
    0x0000FF,  // 5 red
    0x808080,  // 6 grey
    0xFFFFFF,  // 7 white
    0x008080,  // 8 olive
};

PixPoint *InstalledFaceSize(void)
{
    static PixPoint designSize = {FACE_WIDTH, FACE_HEIGHT};
    Image *drawn = FaceElement.image_data.final;
    return drawn != nullptr ? &drawn->dim : &designSize;
}

void ApplyLineColor(void)
{
    int index = Nav != nullptr ? Nav->ColorIndex : 0;
    if (index < 0 || index >= COLOR_COUNT) index = 0;  // only the POWER OFF page writes it, 0..8
    for (StringElement &line : LineElements) line.fg_color = LineColors[index];
    FaceElement.header.image_flags &= ~IMAGE_ON_SCREEN;
}

void RequestRedraw(void)
{
    Host()->element_list_erase(&FaceElement.header);
}
