// draw_faces.cpp - paints the face bitmaps of the kavrin CDU and the velmora switch.
//
// Usage: draw_faces OUTDIR
// Writes kavrin_face.bmp (382 x 420), velmora_back.bmp (47 x 60), velmora_down.bmp and
// velmora_up.bmp (22 x 33) into OUTDIR as uncompressed 8-bit BMPs with a grey-ramp palette
// (palette index N is the grey N, N, N), so a pixel value is simply its brightness.
// The keys are painted from shell/keypad_layout.h; all drawing uses integer arithmetic so
// every run writes the same bytes. The committed files in resources/ come from this program.
#include "shell/keypad_layout.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- a picture: one grey level (= palette index) per pixel, row 0 at the top ----------------

struct Image {
    int width, height;
    std::vector<uint8_t> pixels;
    Image(int w, int h, uint8_t fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    void set(int x, int y, uint8_t grey)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[size_t(y) * width + x] = grey;
    }
    uint8_t get(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Fills the rectangle with corners (x0, y0) and (x1, y1), both inclusive.
    void fill(int x0, int y0, int x1, int y1, uint8_t grey)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, grey);
    }
};

void put16(std::vector<uint8_t> &out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t> &out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// BITMAPFILEHEADER, BITMAPINFOHEADER, 256 palette entries (blue, green, red, 0), then the rows
// bottom-up, each padded to a multiple of 4 bytes.
bool writeBmp(const Image &img, const std::string &path)
{
    const uint32_t stride = (uint32_t(img.width) + 3) & ~3u;
    const uint32_t dataOffset = 14 + 40 + 256 * 4;
    const uint32_t dataSize = stride * uint32_t(img.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, dataOffset + dataSize);  // file size
    put32(out, 0);                      // reserved
    put32(out, dataOffset);
    put32(out, 40);  // header size
    put32(out, uint32_t(img.width));
    put32(out, uint32_t(img.height));  // positive: bottom-up rows
    put16(out, 1);                     // planes
    put16(out, 8);                     // bits per pixel
    put32(out, 0);                     // no compression
    put32(out, dataSize);
    put32(out, 2835);  // 72 dots per inch, in pixels per metre
    put32(out, 2835);
    put32(out, 256);  // colours used
    put32(out, 0);    // all colours important
    for (int i = 0; i < 256; ++i) {
        out.push_back(uint8_t(i));
        out.push_back(uint8_t(i));
        out.push_back(uint8_t(i));
        out.push_back(0);
    }
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) out.push_back(img.get(x, y));
        for (uint32_t pad = uint32_t(img.width); pad < stride; ++pad) out.push_back(0);
    }
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// ---- two tiny bitmap fonts: '#' is a lit pixel, glyphs are 3 to 5 columns wide -------------
//
// Legends are painted in the 7-row font; a legend line too wide for its key cap is painted in
// the 5-row font instead, which has just the letters such legends need.

struct Glyph {
    char ch;
    const char *rows[7];  // the 5-row font leaves the last two empty
};

struct Font {
    const Glyph *glyphs;
    int count;
    int height;
};

const Glyph LargeGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"####", "#   ", "#   ", "### ", "#   ", "#   ", "####"}},
    {'F', {"####", "#   ", "#   ", "### ", "#   ", "#   ", "#   "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"###", " # ", " # ", " # ", " # ", " # ", "###"}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#   ", "#   ", "#   ", "#   ", "#   ", "#   ", "####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", " # # ", " # # ", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {" # ", "## ", " # ", " # ", " # ", " # ", "###"}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'/', {"  #", "  #", " # ", " # ", " # ", "#  ", "#  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"   ", "   ", "   ", "###", "   ", "   ", "   "}},
};

const Glyph SmallGlyphs[] = {
    {'D', {"## ", "# #", "# #", "# #", "## "}},      {'F', {"###", "#  ", "## ", "#  ", "#  "}},
    {'I', {"###", " # ", " # ", " # ", "###"}},      {'M', {"#   #", "## ##", "# # #", "#   #", "#   #"}},
    {'N', {"#  #", "## #", "# ##", "#  #", "#  #"}}, {'O', {"###", "# #", "# #", "# #", "###"}},
    {'/', {"  #", "  #", " # ", "#  ", "#  "}},
};

const Font LargeFont = {LargeGlyphs, int(sizeof LargeGlyphs / sizeof LargeGlyphs[0]), 7};
const Font SmallFont = {SmallGlyphs, int(sizeof SmallGlyphs / sizeof SmallGlyphs[0]), 5};

enum { GLYPH_GAP = 1, LINE_GAP = 2, UNKNOWN_WIDTH = 3 };

const Glyph *findGlyph(const Font &font, char ch)
{
    for (int i = 0; i < font.count; ++i)
        if (font.glyphs[i].ch == ch) return &font.glyphs[i];
    return nullptr;
}

int glyphWidth(const Glyph *g)
{
    return g ? int(std::strlen(g->rows[0])) : UNKNOWN_WIDTH;
}

int textWidth(const Font &font, const std::string &text)
{
    int width = 0;
    for (char ch : text) width += glyphWidth(findGlyph(font, ch)) + GLYPH_GAP;
    return text.empty() ? 0 : width - GLYPH_GAP;
}

// Draws one line of text with its top-left corner at (x, y); unknown characters leave a gap.
void drawText(Image &img, const Font &font, int x, int y, const std::string &text, uint8_t grey)
{
    for (char ch : text) {
        const Glyph *g = findGlyph(font, ch);
        const int w = glyphWidth(g);
        for (int row = 0; g && row < font.height; ++row)
            for (int col = 0; col < w; ++col)
                if (g->rows[row][col] == '#') img.set(x + col, y + row, grey);
        x += w + GLYPH_GAP;
    }
}

// ---- the CDU face --------------------------------------------------------------------------

enum : uint8_t {
    BEZEL = 62,           // the frame
    BEZEL_LIGHT = 104,    // lit edges of the frame
    BEZEL_DARK = 30,      // shaded edges of the frame
    SCREEN = 0,           // the display glass
    KEY_RIM = 12,         // the dark outline round each key
    KEY_BODY = 44,        // the key cap
    KEY_LIGHT = 92,       // the top edge of the cap
    KEY_SIDE_LIGHT = 60,  // its left edge
    KEY_SHADE = 28,       // its bottom and right edges
    LABEL = 238,          // key legends
};

// The display glass: the text lines are 260 x 15 pixels at x = 57, y = 32 + 15 * (n - 1) for
// n = 1..11, so they cover x 57..316, y 32..196; the glass leaves a few pixels round them.
const int SCREEN_LEFT = 51, SCREEN_TOP = 26, SCREEN_RIGHT = 322, SCREEN_BOTTOM = 202;

// Splits a label into painted lines at its spaces: "ON/OFF DIM" becomes "ON/OFF" over "DIM".
std::vector<std::string> labelLines(const std::string &label)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= label.size()) {
        size_t space = label.find(' ', start);
        if (space == std::string::npos) space = label.size();
        lines.push_back(label.substr(start, space - start));
        start = space + 1;
    }
    return lines;
}

// One key on its KEY_WIDTH x KEY_HEIGHT rectangle at (x, y). The cap sits one pixel inside the
// rectangle, so neighbouring keys whose rectangles touch or overlap by a pixel stay apart.
void drawKey(Image &img, const KeyLayout &key)
{
    const int x0 = key.x + 1, y0 = key.y + 1;
    const int x1 = key.x + KEY_WIDTH - 2, y1 = key.y + KEY_HEIGHT - 2;
    // Dark outline with clipped corners.
    img.fill(x0 + 1, y0, x1 - 1, y1, KEY_RIM);
    img.fill(x0, y0 + 1, x1, y1 - 1, KEY_RIM);
    // The cap: lit top edge, lighter left side, shaded bottom and right.
    img.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, KEY_BODY);
    img.fill(x0 + 1, y0 + 1, x0 + 1, y1 - 1, KEY_SIDE_LIGHT);
    img.fill(x1 - 1, y0 + 1, x1 - 1, y1 - 1, KEY_SHADE);
    img.fill(x0 + 2, y0 + 1, x1 - 2, y0 + 1, KEY_LIGHT);
    img.fill(x0 + 2, y1 - 2, x1 - 2, y1 - 1, KEY_SHADE);

    // The legend, centred on the cap.
    const int capWidth = x1 - x0 + 1, capHeight = y1 - y0 + 1;
    const std::string label = key.label;
    if (label.empty()) {
        // Line-select key: a short bar.
        img.fill(x0 + 10, y0 + 12, x0 + 21, y0 + 13, LABEL);
        return;
    }
    // The room inside the rim, less a pixel each side so a legend never touches it.
    const int room = capWidth - 4;
    const std::vector<std::string> lines = labelLines(label);
    const Font *font = &LargeFont;
    for (const std::string &line : lines)
        if (textWidth(LargeFont, line) > room) font = &SmallFont;
    const int blockHeight = int(lines.size()) * (font->height + LINE_GAP) - LINE_GAP;
    int y = y0 + (capHeight - blockHeight) / 2;
    for (const std::string &line : lines) {
        drawText(img, *font, x0 + (capWidth - textWidth(*font, line)) / 2, y, line, LABEL);
        y += font->height + LINE_GAP;
    }
}

// A bevelled ring of `depth` pixels just outside the rectangle (x0, y0)..(x1, y1):
// raised = lit top-left, sunk = lit bottom-right.
void drawBevel(Image &img, int x0, int y0, int x1, int y1, int depth, bool raised)
{
    const uint8_t topLeft = raised ? BEZEL_LIGHT : BEZEL_DARK;
    const uint8_t bottomRight = raised ? BEZEL_DARK : BEZEL_LIGHT;
    for (int i = 1; i <= depth; ++i) {
        img.fill(x0 - i, y0 - i, x1 + i, y0 - i, topLeft);
        img.fill(x0 - i, y0 - i, x0 - i, y1 + i, topLeft);
        img.fill(x0 - i + 1, y1 + i, x1 + i, y1 + i, bottomRight);
        img.fill(x1 + i, y0 - i + 1, x1 + i, y1 + i, bottomRight);
    }
}

Image drawCduFace()
{
    Image img(382, 420, BEZEL);
    // Raised outer edge of the frame.
    drawBevel(img, 2, 2, img.width - 3, img.height - 3, 2, true);
    // The glass, sunk into the frame.
    img.fill(SCREEN_LEFT, SCREEN_TOP, SCREEN_RIGHT, SCREEN_BOTTOM, SCREEN);
    drawBevel(img, SCREEN_LEFT, SCREEN_TOP, SCREEN_RIGHT, SCREEN_BOTTOM, 2, false);
    for (const KeyLayout &key : KeyTable) drawKey(img, key);
    return img;
}

// ---- the auto-coordination switch ----------------------------------------------------------

// The switch pictures are drawn with 4 x 4 samples per pixel for smooth edges. Coordinates are
// in eighths of a pixel: the sample (sx, sy) of pixel (px, py) is at 8 * px + 2 * sx + 1.
enum { SUB = 8 };

bool inCircle(int x, int y, int cx, int cy, int r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

int clampGrey(int v)
{
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// The grey of the switch at one sample point: a washer and a nut round the pivot, and the
// lever, a tapered rod ending in a ball, pointing up or down from the pivot.
int switchSample(int x, int y, bool up)
{
    const int cx = 11 * SUB, cy = 16 * SUB + SUB / 2;              // the pivot
    const int tipY = up ? 4 * SUB + SUB / 2 : 28 * SUB + SUB / 2;  // centre of the ball
    const int ballR = 3 * SUB + SUB / 2;

    // The ball on the end of the lever, lit from the top left.
    if (inCircle(x, y, cx, tipY, ballR)) {
        const int dx = x - (cx - SUB), dy = y - (tipY - SUB);
        return clampGrey(250 - (dx * dx + dy * dy) / 12);
    }
    // The rod: 5 pixels wide at the pivot, 3 at the ball, shaded like a cylinder.
    const int along = up ? cy - y : y - cy;  // distance from the pivot toward the ball
    const int length = up ? cy - tipY : tipY - cy;
    if (along >= 0 && along <= length) {
        const int halfWidth = (5 * SUB / 2) - (SUB * along) / length;
        const int dx = x - cx;
        if (dx >= -halfWidth && dx <= halfWidth) {
            const int shade = (dx + halfWidth) * 100 / (2 * halfWidth + 1);  // 0 left .. 100 right
            return clampGrey(225 - shade - (shade < 20 ? 20 - shade : 0));
        }
    }
    // The nut and the washer under it, lit from the top left.
    const int dx = x - cx, dy = y - cy;
    if (inCircle(x, y, cx, cy, 5 * SUB)) return clampGrey(120 - (dx + dy) / 2);
    if (inCircle(x, y, cx, cy, 6 * SUB)) return 30;
    if (inCircle(x, y, cx, cy, 9 * SUB)) return clampGrey(96 - (dx + dy) / 3);
    return 0;  // black panel
}

Image drawSwitch(bool up)
{
    Image img(22, 33, 0);
    for (int py = 0; py < img.height; ++py) {
        for (int px = 0; px < img.width; ++px) {
            int sum = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    sum += switchSample(px * SUB + 2 * sx + 1, py * SUB + 2 * sy + 1, up);
            img.set(px, py, uint8_t(sum / 16));
        }
    }
    return img;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    struct Output {
        const char *name;
        Image image;
    } outputs[] = {
        {"kavrin_face.bmp", drawCduFace()},
        {"velmora_back.bmp", Image(47, 60, 0)},
        {"velmora_down.bmp", drawSwitch(false)},
        {"velmora_up.bmp", drawSwitch(true)},
    };
    for (const Output &out : outputs) {
        if (!writeBmp(out.image, dir + out.name)) {
            std::fprintf(stderr, "draw_faces: cannot write %s%s\n", dir.c_str(), out.name);
            return 1;
        }
    }
    return 0;
}
