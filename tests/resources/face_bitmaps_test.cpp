// face_bitmaps_test.cpp - the face bitmaps in resources/ and the program that paints them.
//
// Runs draw_faces into a scratch directory and checks that it writes the committed files byte
// for byte, then reads the committed files: 8-bit paletted BMPs of the right sizes, a black
// screen behind the 11 text lines, every key of shell/keypad_layout.h painted on its own
// rectangle, and the switch lever pointing down in velmora_down and up in velmora_up.
#include "shell/keypad_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t le16(const std::vector<uint8_t> &b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}
uint32_t le32(const std::vector<uint8_t> &b, size_t at)
{
    return le16(b, at) | (le16(b, at + 2) << 16);
}

// A committed 8-bit BMP, read through its palette. Row 0 is the top row.
struct Picture {
    std::vector<uint8_t> bytes;
    int width = 0, height = 0;

    explicit Picture(const char *name) : bytes(readFile(fs::path(COMMITTED_RESOURCES_DIR) / name))
    {
        if (bytes.size() >= 54) {
            width = int(le32(bytes, 18));
            height = int(le32(bytes, 22));
        }
    }
    // The colour of pixel (x, y) as 0xRRGGBB.
    uint32_t rgb(int x, int y) const
    {
        const size_t stride = (size_t(width) + 3) & ~size_t(3);
        const uint8_t index = bytes[le32(bytes, 10) + size_t(height - 1 - y) * stride + x];
        const size_t entry = 54 + 4 * size_t(index);
        return (bytes[entry + 2] << 16) | (bytes[entry + 1] << 8) | bytes[entry];
    }
    int brightness(int x, int y) const
    {
        const uint32_t c = rgb(x, y);
        return int((c >> 16) + ((c >> 8) & 0xFF) + (c & 0xFF));
    }
};

struct PictureSize {
    const char *name;
    int width, height;
};

const PictureSize Pictures[] = {
    {"kavrin_face.bmp", 382, 420},
    {"velmora_back.bmp", 47, 60},
    {"velmora_down.bmp", 22, 33},
    {"velmora_up.bmp", 22, 33},
};

TEST(FaceBitmaps, ProgramWritesTheCommittedFilesByteForByte)
{
    const fs::path out = fs::temp_directory_path() / ("draw_faces_test_" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string command = std::string("\"") + DRAW_FACES_PROGRAM + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const PictureSize &p : Pictures) {
        SCOPED_TRACE(p.name);
        const std::vector<uint8_t> drawn = readFile(out / p.name);
        const std::vector<uint8_t> committed = readFile(fs::path(COMMITTED_RESOURCES_DIR) / p.name);
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(drawn.size(), committed.size());
        size_t firstDifference = 0;
        while (firstDifference < drawn.size() && drawn[firstDifference] == committed[firstDifference])
            ++firstDifference;
        EXPECT_EQ(firstDifference, drawn.size()) << "first differing byte; rerun draw_faces into resources/";
    }
    fs::remove_all(out);
}

TEST(FaceBitmaps, AreUncompressed8BitPalettedBmpsOfTheirSizes)
{
    for (const PictureSize &p : Pictures) {
        SCOPED_TRACE(p.name);
        const Picture pic(p.name);
        const std::vector<uint8_t> &b = pic.bytes;
        ASSERT_GE(b.size(), 54u + 1024u);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(le32(b, 2), b.size());      // file size
        EXPECT_EQ(le32(b, 10), 54u + 1024u);  // pixels follow the 256-entry palette
        EXPECT_EQ(le32(b, 14), 40u);          // BITMAPINFOHEADER
        EXPECT_EQ(pic.width, p.width);
        EXPECT_EQ(pic.height, p.height);  // positive: bottom-up rows
        EXPECT_EQ(le16(b, 26), 1u);       // planes
        EXPECT_EQ(le16(b, 28), 8u);       // bits per pixel
        EXPECT_EQ(le32(b, 30), 0u);       // no compression
        const uint32_t used = le32(b, 46);
        EXPECT_TRUE(used == 0 || used == 256) << used;
        const uint32_t stride = (uint32_t(p.width) + 3) & ~3u;
        EXPECT_EQ(b.size(), 54u + 1024u + stride * uint32_t(p.height));  // rows padded to 4 bytes
    }
}

TEST(FaceBitmaps, ScreenIsBlackBehindEveryTextLine)
{
    const Picture face("kavrin_face.bmp");
    ASSERT_EQ(face.width, 382);
    for (int line = 1; line <= 11; ++line) {
        const int top = 32 + 15 * (line - 1);
        int lit = 0;
        for (int y = top; y < top + 15; ++y)
            for (int x = 57; x < 57 + 260; ++x) lit += face.rgb(x, y) != 0;
        EXPECT_EQ(lit, 0) << "line " << line;
    }
}

TEST(FaceBitmaps, EveryKeyIsPaintedOnItsRectangle)
{
    const Picture face("kavrin_face.bmp");
    ASSERT_EQ(face.width, 382);
    for (int code = 0; code < KEY_COUNT; ++code) {
        const KeyLayout &key = KeyTable[code];
        SCOPED_TRACE(key.name);
        const KeypadAreaLayout &area = KeypadAreaTable[key.area];
        const uint32_t frame = face.rgb(area.x - 1, area.y - 1);  // the frame next to the area
        const int cx = key.x + KEY_WIDTH / 2, cy = key.y + KEY_HEIGHT / 2;
        const uint32_t centre = face.rgb(cx, cy);
        EXPECT_NE(centre, frame);
        // The pixels just outside the rectangle are not the key's centre colour...
        EXPECT_NE(face.rgb(key.x - 1, cy), centre);
        EXPECT_NE(face.rgb(key.x + KEY_WIDTH, cy), centre);
        EXPECT_NE(face.rgb(cx, key.y - 1), centre);
        EXPECT_NE(face.rgb(cx, key.y + KEY_HEIGHT), centre);
        // ...and the key covers its rectangle but for a 2-pixel edge: no frame shows inside.
        int frameInside = 0;
        for (int y = key.y + 2; y < key.y + KEY_HEIGHT - 2; ++y)
            for (int x = key.x + 2; x < key.x + KEY_WIDTH - 2; ++x) frameInside += face.rgb(x, y) == frame;
        EXPECT_EQ(frameInside, 0);
    }
}

TEST(FaceBitmaps, SwitchBackIsBlackAndTheLeverPointsItsWay)
{
    const Picture back("velmora_back.bmp");
    ASSERT_EQ(back.width, 47);
    int lit = 0;
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x) lit += back.rgb(x, y) != 0;
    EXPECT_EQ(lit, 0);

    // The lever's end is the bright part: in the top third when up, the bottom third when down.
    struct Case {
        const char *name;
        bool up;
    } cases[] = {{"velmora_down.bmp", false}, {"velmora_up.bmp", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Picture pic(c.name);
        ASSERT_EQ(pic.width, 22);
        ASSERT_EQ(pic.height, 33);
        long top = 0, bottom = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < pic.width; ++x) {
                top += pic.brightness(x, y);
                bottom += pic.brightness(x, pic.height - 1 - y);
            }
        EXPECT_GT(c.up ? top : bottom, 2 * (c.up ? bottom : top));
    }
}

}  // namespace
