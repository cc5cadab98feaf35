// elements.cpp - the element records of the kavrin face and the line colour.
#include "shell/elements.h"

#include "shell/host.h"
#include "shell/navbind.h"

namespace {

const FailureEntry LineFailures[] = {{1, 3}, {0, 0}};  // blank the line on failure 1

ElementHeader *const LineChildren[] = {
    &LineElements[0].header, &LineElements[1].header, &LineElements[2].header,
    &LineElements[3].header, &LineElements[4].header, &LineElements[5].header,
    &LineElements[6].header, &LineElements[7].header, &LineElements[8].header,
    &LineElements[9].header, &LineElements[10].header, nullptr,
};

constexpr StringElement Line(int n)
{
    return StringElement{
        {ELEMENT_STRING, -1, {57, 32 + 15 * (n - 1)}, IMAGE_FLAGS_FACE, LineFailures, nullptr,
         {0, 0}},
        {260, 15},
        0x008000,        // text colour until ApplyLineColor
        0x000000,        // background
        0x00FFFF,        // highlight: yellow (line 1 turns red at install)
        "Courier New",
        400,
        1,
        0x25,            // centred horizontally and vertically, single line
        LINE_LENGTH,
        -1,
        -1,
        nullptr,
    };
}

}  // namespace

StringElement LineElements[LINE_COUNT] = {
    Line(1), Line(2), Line(3), Line(4), Line(5), Line(6),
    Line(7), Line(8), Line(9), Line(10), Line(11),
};

StaticImageElement FaceElement = {
    {ELEMENT_STATIC_IMAGE, FACE_BITMAP, {0, 0}, IMAGE_FLAGS_FACE, nullptr, LineChildren, {0, 0}},
};

ElementHeader *const FaceElementList[] = {&FaceElement.header, nullptr};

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

void ApplyLineColor(void)
{
    int index = Nav != nullptr ? Nav->ColorIndex : 0;
    if (index < 0 || index >= COLOR_COUNT) index = 0;  // only the POWER OFF page writes it, 0..8
    for (StringElement &line : LineElements) line.textColor = LineColors[index];
    FaceElement.header.imageFlags &= ~IMAGE_REDRAWN;
}

void RequestRedraw(void)
{
    Host()->element_list_erase(&FaceElement.header);
}
