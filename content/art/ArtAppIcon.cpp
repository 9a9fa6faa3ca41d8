// The program's icon: the little house that roofs the "o" of the logo, grown into a whole
// house mark. Drawn afresh at every size, with fewer details the smaller it gets, and with
// its edges on whole pixels at the small sizes so it stays crisp in a panel at 16 px.
#include <algorithm>
#include <cmath>

#include "ArtContent.h"
#include "ArtDraw.h"

namespace art {

namespace {

// The logo's colours: brown rim, red roof, golden letters.
constexpr Rgb Rim = Hex(0x4a2410), RoofTop = Hex(0xff7a5a), RoofBottom = Hex(0xc8402a);
constexpr Rgb WallTop = Hex(0xfff07a), WallBottom = Hex(0xf28a1c), Door = Hex(0x7a3a1a);

// Positions on a 32-unit grid; small icons round them to whole pixels.
struct Grid {
  double scale;
  bool snap;
  double operator()(double units) const {
    const double v = units * scale;
    return snap ? std::round(v) : v;
  }
};

void RoofPath(cairo_t* cr, const Grid& g, double thickness) {
  // A chevron like the logo's: eaves beyond the walls, a band of Thickness units.
  cairo_move_to(cr, g(1.5), g(16));
  cairo_line_to(cr, g(16), g(2.5));
  cairo_line_to(cr, g(30.5), g(16));
  cairo_line_to(cr, g(30.5 - thickness * 0.9), g(16 + thickness * 0.45));
  cairo_line_to(cr, g(16), g(2.5 + thickness));
  cairo_line_to(cr, g(1.5 + thickness * 0.9), g(16 + thickness * 0.45));
  cairo_close_path(cr);
}

void WallPath(cairo_t* cr, const Grid& g) {
  // The gable fills the roof's inner corner, so wall and roof read as one shape.
  cairo_move_to(cr, g(6), g(14));
  cairo_line_to(cr, g(16), g(6));
  cairo_line_to(cr, g(26), g(14));
  cairo_line_to(cr, g(26), g(29.5));
  cairo_line_to(cr, g(6), g(29.5));
  cairo_close_path(cr);
}

void ChimneyPath(cairo_t* cr, const Grid& g) {
  cairo_rectangle(cr, g(21), g(4), g(25) - g(21), g(11) - g(4));
}

void DoorPath(cairo_t* cr, const Grid& g, bool arched) {
  const double x0 = g(13), x1 = g(19), top = g(arched ? 21 : 20), bottom = g(29.5);
  if (!arched) {
    cairo_rectangle(cr, x0, top, x1 - x0, bottom - top);
    return;
  }
  const double r = (x1 - x0) / 2;
  cairo_move_to(cr, x0, bottom);
  cairo_line_to(cr, x0, top);
  cairo_arc(cr, x0 + r, top, r, M_PI, 2 * M_PI);
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
}

// The round window of the gable, the logo's "o".
void WindowPath(cairo_t* cr, const Grid& g) {
  Ellipse(cr, g(16), g(14.5), g(2.6), g(2.6));
}

void Outlined(cairo_t* cr, const PathFn& path, double rim) {
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, rim * 2);
  SetColor(cr, Rim);
  cairo_stroke(cr);
}

}  // namespace

Surface DrawAppIcon(int size) {
  return Paint(size, size, [size](cairo_t* cr) {
    const bool small = size < 32;
    const Grid g{size / 32.0, small};
    // Thicker rim and roof band at small sizes, where a thin line would vanish.
    const double rim = std::max(1.0, size / (small ? 16.0 : 28.0));
    const double roofBand = small ? 6.5 : 5.0;
    auto roof = [&](cairo_t* c) { RoofPath(c, g, roofBand); };
    auto wall = [&](cairo_t* c) { WallPath(c, g); };
    auto chimney = [&](cairo_t* c) { ChimneyPath(c, g); };
    auto whole = [&](cairo_t* c) { chimney(c), wall(c), roof(c); };

    if (size >= 48) SoftShadow(cr, whole, size / 64.0, size / 40.0, size / 48.0, 0.45);
    for (const PathFn& part : {PathFn(chimney), PathFn(wall), PathFn(roof)})
      Outlined(cr, part, rim);
    chimney(cr);
    FillVertical(cr, g(4), RoofTop, g(11), RoofBottom);
    wall(cr);
    FillVertical(cr, g(6), WallTop, g(29.5), WallBottom);
    if (size >= 64) {
      // The logo's white inner line and shine along the top of the wall.
      cairo_save(cr);
      wall(cr);
      cairo_clip(cr);
      wall(cr);
      SetColor(cr, Hex(0xffffff), 0.8);
      cairo_set_line_width(cr, rim * 1.2);
      cairo_stroke(cr);
      cairo_rectangle(cr, 0, 0, size, g(18));
      SetColor(cr, Hex(0xffffff), 0.22);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    if (size >= 24) {
      WindowPath(cr, g);
      SetColor(cr, Rim);
      cairo_set_line_width(cr, rim);
      cairo_stroke_preserve(cr);
      FillRadial(cr, g(15), g(13.5), g(3), Hex(0xbfe8ff), Hex(0x5aa8d8));
    }
    DoorPath(cr, g, !small);
    SetColor(cr, Door);
    cairo_fill(cr);
    roof(cr);
    FillVertical(cr, g(2.5), RoofTop, g(16 + roofBand), RoofBottom);
    if (size >= 64) {
      Star(cr, g(28), g(5), g(2.6), g(0.9), 4);
      SetColor(cr, Hex(0xffffff), 0.9);
      cairo_fill(cr);
    }
  });
}

void SaveAppIcons(Output& out, const std::string& iconFolder) {
  // The window's own icon travels with the data; the desktop's set goes to its own folder.
  Surface window = DrawAppIcon(kWindowIconSize);
  WritePng(out.Folder("Branding") + "Icon.png", window);
  out.AddToGallery(SinglePicture("Branding/Icon", std::move(window)));
  if (iconFolder.empty()) return;
  MakeFolders(iconFolder);
  for (int size : kAppIconSizes)
    WritePng(iconFolder + "/" + std::to_string(size) + ".png", DrawAppIcon(size));
}

}  // namespace art
