// track_picture.cpp - the track picture: the flown track against the plan from above, and the
// cross-track error over time below it, as a PNG.
//
// The map is drawn north up on a flat projection around its centre (a degree of longitude
// counted cos(latitude) of a degree of latitude), the same scale both ways, with a grid line
// every `step` NM. Plan legs are grey, the track blue where the unit was coupled and orange
// where it was not, waypoints white squares with their identifiers. The graph below shares the
// track's clock; its dashed red lines are +-1 NM, a grey one marks each waypoint passed. Labels use the panel
// picture's font (DejaVu Sans Mono, PANELSIM_FONT names another).
#include "panelsim/track_picture.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <math.h>
#include <png.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "panelsim/cp1252.h"
#include "panelsim/nav_library.h"
#include "panelsim/regular_file.h"
#include "panelsim/track.h"

namespace {

const char DefaultFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const int Width = 900, MapHeight = 700, GraphHeight = 240, Margin = 40;
const int FontPixels = 13;
const double Pi = 3.14159265358979323846;

struct Rgb {
    uint8_t r, g, b;
};
const Rgb Background = {24, 28, 36}, Grid = {52, 58, 70}, Leg = {150, 150, 150}, Coupled = {80, 160, 255},
          Uncoupled = {255, 160, 60}, Label = {235, 235, 235}, Limit = {200, 70, 70};

struct TrackImage {
    std::vector<uint8_t> rgb = std::vector<uint8_t>((size_t)Width * (MapHeight + GraphHeight) * 3);
    FT_Face font = nullptr;

    void Dot(int x, int y, Rgb color)
    {
        if (x < 0 || y < 0 || x >= Width || y >= MapHeight + GraphHeight) return;
        uint8_t *at = &rgb[((size_t)y * Width + x) * 3];
        at[0] = color.r;
        at[1] = color.g;
        at[2] = color.b;
    }

    void Fill(int x, int y, int w, int h, Rgb color)
    {
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) Dot(i, j, color);
    }

    // A line `width` pixels wide; every `dash` pixels a gap as long (0 = solid).
    void Line(double x0, double y0, double x1, double y1, Rgb color, int width = 1, int dash = 0)
    {
        double length = hypot(x1 - x0, y1 - y0);
        int steps = (int)ceil(length) + 1;
        for (int s = 0; s <= steps; s++) {
            if (dash > 0 && (s / dash) % 2 == 1) continue;
            double t = steps > 0 ? (double)s / steps : 0;
            int x = (int)lround(x0 + (x1 - x0) * t), y = (int)lround(y0 + (y1 - y0) * t);
            Fill(x - width / 2, y - width / 2, width, width, color);
        }
    }

    void Text(int x, int baseline, const std::string &text, Rgb color)
    {
        if (font == nullptr) return;
        for (char c : text) {
            if (FT_Load_Char(font, Cp1252ToCodepoint((uint8_t)c), FT_LOAD_RENDER) != 0) continue;
            const FT_Bitmap &glyph = font->glyph->bitmap;
            int left = x + font->glyph->bitmap_left, top = baseline - font->glyph->bitmap_top;
            for (unsigned gy = 0; gy < glyph.rows; gy++) {
                for (unsigned gx = 0; gx < glyph.width; gx++) {
                    int px = left + (int)gx, py = top + (int)gy;
                    if (px < 0 || py < 0 || px >= Width || py >= MapHeight + GraphHeight) continue;
                    unsigned coverage = glyph.buffer[gy * glyph.pitch + gx];
                    uint8_t *out = &rgb[((size_t)py * Width + px) * 3];
                    const uint8_t in[3] = {color.r, color.g, color.b};
                    for (int k = 0; k < 3; k++)
                        out[k] = (uint8_t)((out[k] * (255 - coverage) + in[k] * coverage + 127) / 255);
                }
            }
            x += (int)(font->glyph->advance.x >> 6);
        }
    }
};

// The map's projection: NM east and north of a centre, then pixels.
struct MapView {
    double lat0, lon0, cosLat;  // the centre
    double scale;               // pixels per NM
    double cx, cy;              // the centre's pixel

    double X(double lon) const { return cx + (lon - lon0) * 60 * cosLat * scale; }
    double Y(double lat) const { return cy - (lat - lat0) * 60 * scale; }
};

struct Place {
    double lat, lon;
    std::string ident;
};

std::vector<Place> PlanPlaces(void)
{
    std::vector<Place> places;
    int count = LibraryPlanCount();
    for (int i = 0; i < count; i++) {
        const WptRecord *wpt = LibraryPlanWpt(i);
        if (wpt == nullptr) continue;
        places.push_back(Place{wpt->Lat * 180 / Pi, -wpt->Lon * 180 / Pi,  // + West there
                               Cp1252ToUtf8(wpt->Ident, strnlen(wpt->Ident, sizeof wpt->Ident))});
    }
    return places;
}

MapView FitMap(const std::vector<TrackPoint> &track, const std::vector<Place> &plan)
{
    double south = 90, north = -90, west = 180, east = -180;
    auto include = [&](double lat, double lon) {
        south = fmin(south, lat);
        north = fmax(north, lat);
        west = fmin(west, lon);
        east = fmax(east, lon);
    };
    for (const TrackPoint &p : track) include(p.lat, p.lon);
    for (const Place &p : plan) include(p.lat, p.lon);
    MapView view;
    view.lat0 = (south + north) / 2;
    view.lon0 = (west + east) / 2;
    view.cosLat = cos(view.lat0 * Pi / 180);
    double widthNm = fmax((east - west) * 60 * view.cosLat, 1), heightNm = fmax((north - south) * 60, 1);
    view.scale = fmin((Width - 2 * Margin) / widthNm, (MapHeight - 2 * Margin) / heightNm);
    view.cx = Width / 2.0;
    view.cy = MapHeight / 2.0;
    return view;
}

// A round grid step near a seventh of the map's width.
double GridStep(const MapView &view)
{
    double target = (Width - 2 * Margin) / view.scale / 7;
    for (double step : {0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0})
        if (step >= target) return step;
    return 1000;
}

void DrawMap(TrackImage *image, const std::vector<TrackPoint> &track, const std::vector<Place> &plan)
{
    MapView view = FitMap(track, plan);
    double step = GridStep(view);
    double stepPixels = step * view.scale;
    for (double x = fmod(view.cx, stepPixels); x < Width; x += stepPixels)
        image->Line(x, 0, x, MapHeight - 1, Grid);
    for (double y = fmod(view.cy, stepPixels); y < MapHeight; y += stepPixels)
        image->Line(0, y, Width - 1, y, Grid);
    char text[64];
    snprintf(text, sizeof text, "TRACK  (GRID %g NM, NORTH UP)", step);
    image->Text(8, 18, text, Label);
    for (size_t i = 1; i < plan.size(); i++)
        image->Line(view.X(plan[i - 1].lon), view.Y(plan[i - 1].lat), view.X(plan[i].lon),
                    view.Y(plan[i].lat), Leg, 2);
    for (size_t i = 1; i < track.size(); i++)
        image->Line(view.X(track[i - 1].lon), view.Y(track[i - 1].lat), view.X(track[i].lon),
                    view.Y(track[i].lat), track[i].coupled ? Coupled : Uncoupled, 2);
    for (const Place &p : plan) {
        int x = (int)lround(view.X(p.lon)), y = (int)lround(view.Y(p.lat));
        image->Fill(x - 4, y - 4, 9, 9, Label);
        image->Text(x + 8, y - 6, p.ident, Label);
    }
    if (!track.empty()) {
        image->Fill((int)lround(view.X(track[0].lon)) - 3, (int)lround(view.Y(track[0].lat)) - 3, 7, 7,
                    Uncoupled);
        image->Text((int)lround(view.X(track[0].lon)) + 8, (int)lround(view.Y(track[0].lat)) + 14, "START",
                    Uncoupled);
    }
}

void DrawGraph(TrackImage *image, const std::vector<TrackPoint> &track, const std::vector<Place> &plan)
{
    int top = MapHeight, left = Margin + 24, right = Width - Margin, height = GraphHeight;
    image->Fill(0, top, Width, 2, Grid);
    image->Text(8, top + 18, "CROSS-TRACK ERROR, NM (+ RIGHT OF THE LEG), AGAINST THE CLOCK", Label);
    double largest = 1.5;
    for (const TrackPoint &p : track) largest = fmax(largest, fabs(p.crossTrack) * 1.1);
    double middle = top + height / 2.0 + 10, half = height / 2.0 - 34;
    auto y = [&](double nm) { return middle - nm / largest * half; };  // right of the leg up
    image->Line(left, y(0), right, y(0), Grid);
    image->Line(left, y(1), right, y(1), Limit, 1, 4);
    image->Line(left, y(-1), right, y(-1), Limit, 1, 4);
    char text[64];
    snprintf(text, sizeof text, "%+.1f", largest);
    image->Text(4, (int)y(largest) + 4, text, Label);
    snprintf(text, sizeof text, "%+.1f", -largest);
    image->Text(4, (int)y(-largest) + 4, text, Label);
    image->Text(4, (int)y(1) + 4, "+1", Limit);
    image->Text(4, (int)y(-1) + 4, "-1", Limit);
    if (track.size() < 2) return;
    double start = track.front().seconds, span = fmax(track.back().seconds - start, 1);
    auto x = [&](double seconds) { return left + (seconds - start) / span * (right - left); };
    // A waypoint passed (the active one changed): a dashed line with its identifier.
    for (size_t i = 1; i < track.size(); i++) {
        int passed = track[i - 1].toWpt;
        if (passed < 0 || passed == track[i].toWpt || passed >= (int)plan.size()) continue;
        image->Line(x(track[i].seconds), top + 26, x(track[i].seconds), top + height - 20, Leg, 1, 3);
        image->Text((int)x(track[i].seconds) + 4, top + 38, plan[passed].ident, Leg);
    }
    for (size_t i = 1; i < track.size(); i++)
        image->Line(x(track[i - 1].seconds), y(track[i - 1].crossTrack), x(track[i].seconds),
                    y(track[i].crossTrack), track[i].coupled ? Coupled : Uncoupled, 2);
    snprintf(text, sizeof text, "%.0f S", span);
    image->Text(right - 60, top + height - 6, text, Label);
    image->Text(left, top + height - 6, "0 S", Label);
}

}  // namespace

bool TrackWritePicture(const std::string &path, std::string *error)
{
    const std::vector<TrackPoint> &track = TrackPoints();
    std::vector<Place> plan = PlanPlaces();
    if (track.empty() && plan.empty()) {
        *error = "there is no track yet (no second has run) and no plan";
        return false;
    }
    TrackImage image;
    image.Fill(0, 0, Width, MapHeight + GraphHeight, Background);
    const char *fontPath = getenv("PANELSIM_FONT");
    if (fontPath == nullptr || fontPath[0] == '\0') fontPath = DefaultFont;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath, 0, &image.font) != 0 ||
        FT_Set_Pixel_Sizes(image.font, 0, FontPixels) != 0) {
        if (library != nullptr) FT_Done_FreeType(library);
        *error = std::string("cannot load the font ") + fontPath + " (install fonts-dejavu-core)";
        return false;
    }
    DrawMap(&image, track, plan);
    DrawGraph(&image, track, plan);
    FT_Done_Face(image.font);
    FT_Done_FreeType(library);

    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = Width;
    png.height = MapHeight + GraphHeight;
    png.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    std::string bytes;
    if (png_image_write_get_memory_size(png, size, 0, image.rgb.data(), 0, nullptr) != 0) {
        bytes.resize(size);
        if (png_image_write_to_memory(&png, &bytes[0], &size, 0, image.rgb.data(), 0, nullptr) == 0)
            bytes.clear();
        bytes.resize(bytes.empty() ? 0 : size);
    }
    png_image_free(&png);
    if (bytes.empty()) {
        *error = "cannot make the track picture";
        return false;
    }
    return WriteRegularFile(path, bytes, error);
}
