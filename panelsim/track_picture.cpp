// track_picture.cpp - the track picture: the flown track against the plan from above, and the
// cross-track error over time below it, as a PNG.
//
// The map is drawn north up on a flat projection around its centre (a degree of longitude
// counted cos(latitude) of a degree of latitude), the same scale both ways, with a grid line
// every `step` NM. Plan legs are grey, the track blue where the unit was coupled and orange
// where it was not, waypoints white squares with their identifiers. The graph below shares the
// track's clock; its dashed red lines are +-1 NM, a grey one marks each waypoint passed. Labels
// use the panel font of the canvas (canvas.h: DejaVu Sans Mono, PANELSIM_FONT names another).
#include "panelsim/track_picture.h"

#include <math.h>

#include <vector>

#include "panelsim/canvas.h"
#include "panelsim/cp1252.h"
#include "panelsim/nav_library.h"
#include "panelsim/regular_file.h"
#include "panelsim/track.h"

namespace {

const int Width = 900, MapHeight = 700, GraphHeight = 240, Margin = 40;
const int FontPixels = 13;
const double Pi = 3.14159265358979323846;

const Rgb Background = {24, 28, 36}, Grid = {52, 58, 70}, Leg = {150, 150, 150}, Coupled = {80, 160, 255},
          Uncoupled = {255, 160, 60}, Label = {235, 235, 235}, Limit = {200, 70, 70};

// The picture's canvas with the lines and labels of the map and the graph.
struct TrackImage {
    Canvas canvas;
    FT_Face font = nullptr;

    void Fill(int x, int y, int w, int h, Rgb color) { CanvasFill(&canvas, CanvasRect{x, y, w, h}, color); }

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
        CanvasRect whole = {0, 0, canvas.width, canvas.height};
        for (char c : text)
            if (CanvasGlyph(&canvas, font, Cp1252ToCodepoint((uint8_t)c), x, baseline, whole, color))
                x += (int)(font->glyph->advance.x >> 6);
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
                               Cp1252FieldToUtf8(wpt->Ident, sizeof wpt->Ident)});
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

void DrawGraph(TrackImage *image, const std::vector<TrackPoint> &track)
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
    // A waypoint passed (the active one's identifier changed): a dashed line with its identifier.
    for (size_t i = 1; i < track.size(); i++) {
        const std::string &passed = track[i - 1].to;
        if (passed.empty() || passed == track[i].to) continue;
        image->Line(x(track[i].seconds), top + 26, x(track[i].seconds), top + height - 20, Leg, 1, 3);
        image->Text((int)x(track[i].seconds) + 4, top + 38, passed, Leg);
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
    CanvasStart(&image.canvas, Width, MapHeight + GraphHeight, Background);
    PanelFont font;
    if (!PanelFontOpen(&font, error)) return false;
    if (FT_Set_Pixel_Sizes(font.face, 0, FontPixels) != 0) {
        PanelFontClose(&font);
        *error = std::string("cannot load the font ") + font.path + " (install fonts-dejavu-core)";
        return false;
    }
    image.font = font.face;
    DrawMap(&image, track, plan);
    DrawGraph(&image, track);
    PanelFontClose(&font);

    std::string bytes;
    if (!CanvasPng(image.canvas, &bytes)) {
        *error = "cannot make the track picture";
        return false;
    }
    return WriteRegularFile(path, bytes, error);
}
