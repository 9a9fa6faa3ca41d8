// Interface pieces: the black cover, dialog panels, the speech bubble, buttons, dots, the
// plot selector, the damage sign, the progress wipe, tutorial arrows and particle shapes.
#include <cmath>

#include "ArtContent.h"
#include "ArtDraw.h"
#include "ArtPictograms.h"

namespace art {

// Builds the panel in layers, each painted over the last: shadow, a Rim-coloured outline, the
// frame gradient, a highlight line, then the inner panel 12 pixels in with its rim, gradient,
// weave, inner shade and sheen. The inner area must come after the frame, or the frame gradient
// would cover it.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r) {
  auto outer = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, r); };
  SoftShadow(cr, outer, 5, 7, 9, 0.5);
  outer(cr);
  SetColor(cr, ui::Rim);
  cairo_fill(cr);
  // Inset by 2 with the radius reduced by 2, so a 2-pixel band of Rim stays visible as the outer
  // edge and the corners stay concentric.
  RoundedRect(cr, x + 2, y + 2, w - 4, h - 4, r - 2);
  FillVertical(cr, y, ui::FrameLight, y + h, ui::FrameDark);
  // A bright line along the frame's top and a thin dark groove inside it.
  RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, r - 3);
  SetColor(cr, Hex(0xffe6b0), 0.55);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const double b = 12;
  // Keeps the inner corner radius at least 4. With r = 26 it is 14, and a small r cannot drive it
  // to zero or below.
  auto inner = [&](cairo_t* c) { RoundedRect(c, x + b, y + b, w - 2 * b, h - 2 * b, std::max(4.0, r - b)); };
  inner(cr);
  SetColor(cr, ui::Rim, 0.85);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  inner(cr);
  FillVertical(cr, y + b, ui::PanelTop, y + h - b, ui::PanelBottom);
  // Faint diagonal weave for texture.
  cairo_save(cr);
  inner(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1);
  SetColor(cr, Hex(0xffffff), 0.035);
  for (double d = -h; d < w; d += 7) {
    cairo_move_to(cr, x + d, y + h);
    cairo_line_to(cr, x + d + h, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Applied after the weave so the shading darkens it too.
  InnerShade(cr, inner, 12, 0.55, Hex(0x0a1c22));
  // Sheen near the top of the panel.
  cairo_save(cr);
  inner(cr);
  cairo_clip(cr);
  // The sheen reaches at most 90 pixels, or 40% of the height. The Talk panel (h = 207) gets 82.8;
  // the dialogs, all taller than 225, get 90.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + b, 0, y + b + std::min(90.0, h * 0.4));
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.1);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

namespace {

// The panel starts at (3, 3) and is 12 pixels narrower and 13 shorter than the picture. That
// leaves 3 pixels at top and left and 9 and 10 at right and bottom. For 660 × 300 the panel is 648
// × 287.
Sheet Dialog(const std::string& name, int w, int h) {
  return SinglePicture(name, Paint(w, h, [&](cairo_t* cr) { DrawPanel(cr, 3, 3, w - 12, h - 13, 26); }));
}

Sheet Talk() {
  return SinglePicture("Talk", Paint(620, 220, [](cairo_t* cr) {
    // Same margins as Dialog: 620 − 12 = 608 and 220 − 13 = 207.
    DrawPanel(cr, 3, 3, 608, 207, 30);
    // The advisor's portrait window on the left.
    auto well = [](cairo_t* c) { RoundedRect(c, 19, 19, 116, 156, 18); };
    SoftShadow(cr, well, 1, 2, 4, 0.6);
    well(cr);
    SetColor(cr, ui::Rim);
    cairo_set_line_width(cr, 5);
    // The stroke is kept as the path so the gradient fills the same shape. The fill then covers
    // the stroke's inner half, leaving about 2.5 pixels of rim outside the well.
    cairo_stroke_preserve(cr);
    // The gradient runs from the well's top (19) to its bottom (19 + 156 = 175).
    FillVertical(cr, 19, Hex(0xbfe6f5), 175, Hex(0x8cc98a));
    well(cr);
    SetColor(cr, ui::FrameLight);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_save(cr);
    well(cr);
    // Everything drawn until the restore is clipped to the well, so the cloud ellipses and the
    // hill cannot spill onto the panel.
    cairo_clip(cr);
    SetColor(cr, Hex(0xffffff), 0.4);
    Ellipse(cr, 50, 60, 22, 9);
    Ellipse(cr, 105, 45, 16, 6);
    cairo_fill(cr);
    SetColor(cr, Hex(0x6fb45c));
    // Centred at y = 182, below the well's bottom edge at 175, so only the top of this ellipse
    // shows as a hill.
    Ellipse(cr, 77, 182, 90, 32);
    cairo_fill(cr);
    cairo_restore(cr);
    InnerShade(cr, well, 6, 0.35);
  }));
}

}  // namespace

// Draws a dark base in the full shape, then the lighter gradient in a slightly shrunken copy, so a
// dark edge shows all round. Gloss and inner shading come after that. A disabled button is blended
// with the grey 0x8d9396 and gets weaker highlights and shadow.
void ButtonBody(cairo_t* cr, double w, double h, Rgb c, bool enabled, bool round) {
  const double inset = 3;
  auto shape = [&](cairo_t* k) {
    // Both shapes span inset .. w − inset − 2 across, leaving 2 pixels more on the right and
    // bottom than on the left and top.
    if (round) Ellipse(k, w / 2 - 1, h / 2 - 1, (w - 2 * inset) / 2 - 1, (h - 2 * inset) / 2 - 1);
    else RoundedRect(k, inset, inset, w - 2 * inset - 2, h - 2 * inset - 2, (h - 2 * inset) * 0.42);
  };
  SoftShadow(cr, shape, 1.5, 2.5, 3, enabled ? 0.45 : 0.3);
  if (!enabled) c = Mix(Hex(0x8d9396), c, 0.15);
  shape(cr);
  SetColor(cr, Darken(c, 0.55));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 1.5, 1.5);
  // Shifting by 1.5 and scaling by (w − 3)/w shrinks the shape by about 1.5 pixels on each side.
  // With w = 300 the left edge moves from 3 to 4.47 and the right edge from 295 to 293.55. The
  // gradient from 0 to h is given in this scaled space.
  cairo_scale(cr, (w - 3) / w, (h - 3) / h);
  shape(cr);
  FillVertical(cr, 0, Lighten(c, enabled ? 0.35 : 0.15), h, Darken(c, enabled ? 0.18 : 0.1));
  cairo_restore(cr);
  // Gloss on the upper half.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  // Gloss fades from its top alpha at the inset to nothing at 55% of the height. The shape clip
  // keeps it inside the button.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, inset, 0, h * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, enabled ? 0.45 : 0.2);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
  if (round) Ellipse(cr, w / 2, h * 0.3, w * 0.36, h * 0.24);
  else RoundedRect(cr, inset + h * 0.18, inset + 2, w - 2 * inset - h * 0.36 - 2, h * 0.42, h * 0.2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  InnerShade(cr, shape, 4, enabled ? 0.25 : 0.15, Darken(c, 0.6));
}

namespace {

Surface Button(int w, int h, Rgb c, bool enabled, bool round = false) {
  return Paint(w, h, [&](cairo_t* cr) { ButtonBody(cr, w, h, c, enabled, round); });
}

// A light stroke first, then a dark fill over the same shape that hides the stroke's inner half,
// then an inner shade and a thin Rim line on top.
Surface InputField(int w, int h) {
  return Paint(w, h, [&](cairo_t* cr) {
    auto shape = [&](cairo_t* k) { RoundedRect(k, 3, 3, w - 6, h - 7, (h - 8) * 0.42); };
    shape(cr);
    SetColor(cr, Hex(0xf7d9a0), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shape(cr);
    FillVertical(cr, 3, Hex(0x10262d), h, Hex(0x1f4650));
    InnerShade(cr, shape, 6, 0.8);
    shape(cr);
    SetColor(cr, ui::Rim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  });
}

Sheet Buttons() {
  // The frame index is the position in this vector. From the fourth frame on they come in
  // disabled/enabled pairs of one size and colour, so reordering changes which index holds which
  // button.
  std::vector<Surface> f;
  f.push_back(InputField(300, 60));
  f.push_back(Button(300, 60, ui::Orange, true));
  f.push_back(Button(300, 60, ui::Green, false));
  f.push_back(Button(300, 60, ui::Green, true));
  f.push_back(Button(200, 60, ui::Orange, false));
  f.push_back(Button(200, 60, ui::Orange, true));
  f.push_back(Button(200, 40, ui::Teal, false));
  f.push_back(Button(200, 40, ui::Teal, true));
  f.push_back(Button(60, 60, ui::Orange, false, true));
  f.push_back(Button(60, 60, ui::Orange, true, true));
  f.push_back(Button(200, 60, ui::Green, false));
  f.push_back(Button(200, 60, ui::Green, true));
  return PackFrames("Buttons", std::move(f));
}

Sheet Dots() {
  std::vector<Surface> f;
  f.push_back(Paint(48, 48, [](cairo_t* cr) {
    auto well = [](cairo_t* c) { Ellipse(c, 24, 24, 13, 13); };
    well(cr);
    SetColor(cr, Hex(0xf7d9a0), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    well(cr);
    SetColor(cr, Hex(0x0f242a));
    cairo_fill(cr);
    InnerShade(cr, well, 4, 0.9);
  }));
  f.push_back(Paint(48, 48, [](cairo_t* cr) {
    // The golden glow uses radius 15 and is drawn before the radius-13 gem, so it shows only as a
    // halo round it.
    SoftShadow(cr, [](cairo_t* c) { Ellipse(c, 24, 24, 15, 15); }, 0, 0, 6, 0.9, Hex(0xffd84a));
    auto gem = [](cairo_t* c) { Ellipse(c, 24, 24, 13, 13); };
    gem(cr);
    SetColor(cr, Hex(0x7a4a10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    gem(cr);
    FillRadial(cr, 20, 19, 16, Hex(0xfff6c0), Hex(0xf0a020));
    Ellipse(cr, 20, 18, 5, 3);
    SetColor(cr, Hex(0xffffff), 0.8);
    cairo_fill(cr);
  }));
  return PackFrames("Dot", std::move(f));
}

Sheet Selector() {
  return SinglePicture("Selector", Paint(252, 126, [](cairo_t* cr) {
    // A 2:1 diamond from x = 8 to 244 and y = 4 to 122 inside the 252 × 126 picture.
    auto diamond = [](cairo_t* c) { Polygon(c, {{8, 63}, {126, 4}, {244, 63}, {126, 122}}); };
    SoftShadow(cr, [&](cairo_t* c) {
      diamond(c);
      cairo_set_line_width(c, 7);
      cairo_stroke(c);
    }, 0, 0, 5, 0.9, Hex(0xffe066));
    // Only the outline: it is drawn over the plot, whose picture must show through.
    diamond(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x7a4a10), 0.8);
    cairo_set_line_width(cr, 5.5);
    cairo_stroke_preserve(cr);
    SetColor(cr, Hex(0xffe36b));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Bright corner brackets.
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 2);
    const double pts[4][2] = {{8, 63}, {126, 4}, {244, 63}, {126, 122}};
    // For each corner, two short strokes run 12% of the way toward each neighbouring corner. At
    // (8, 63), with previous corner (126, 122), the first stroke starts at (22.16, 70.08).
    for (int i = 0; i < 4; ++i) {
      const double* a = pts[i];
      const double* prev = pts[(i + 3) % 4];
      const double* next = pts[(i + 1) % 4];
      cairo_move_to(cr, a[0] + (prev[0] - a[0]) * 0.12, a[1] + (prev[1] - a[1]) * 0.12);
      cairo_line_to(cr, a[0], a[1]);
      cairo_line_to(cr, a[0] + (next[0] - a[0]) * 0.12, a[1] + (next[1] - a[1]) * 0.12);
      cairo_stroke(cr);
    }
  }));
}

Sheet Damage() {
  return SinglePicture("Damage", Paint(40, 40, [](cairo_t* cr) {
    auto tri = [](cairo_t* c) {
      cairo_move_to(c, 20, 3);
      cairo_line_to(c, 37, 34);
      cairo_line_to(c, 3, 34);
      cairo_close_path(c);
    };
    SoftShadow(cr, tri, 1, 2, 2, 0.6);
    tri(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, Hex(0x4a1208));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    FillVertical(cr, 3, Hex(0xffb347), 34, Hex(0xe0401e));
    UseFont(cr, Font::SansBold, 22);
    TextPath(cr, "!", 20, 31, 0.5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }));
}

Sheet Progress() {
  std::vector<Surface> f;
  for (int k = 0; k < 64; ++k)
    f.push_back(Paint(60, 60, [k](cairo_t* cr) {
      // 64 frames from full to empty. k = 0 gives a full disc, k = 21 two thirds, and k = 63 gives
      // 0, which returns before drawing and leaves the frame transparent.
      const double fraction = 1.0 - k / 63.0;
      if (fraction <= 0) return;
      // Filled from twelve o'clock counter-clockwise; the game mirrors it into a clock sweep.
      cairo_move_to(cr, 30, 30);
      cairo_arc_negative(cr, 30, 30, 27, -M_PI / 2, -M_PI / 2 - fraction * 2 * M_PI);
      cairo_close_path(cr);
      // At full coverage the wedge path is thrown away and a plain disc is drawn instead.
      if (fraction >= 1) {
        cairo_new_path(cr);
        Ellipse(cr, 30, 30, 27, 27);
      }
      SetColor(cr, Hex(0xffffff));
      cairo_fill(cr);
    }));
  return PackFrames("Progress", std::move(f));
}

Sheet Arrows() {
  std::vector<Surface> f;
  // Standing off the top-left, top-right, bottom-right, bottom-left; pointing at the target.
  const double angles[4] = {M_PI / 4, 3 * M_PI / 4, -3 * M_PI / 4, -M_PI / 4};
  for (double a : angles)
    f.push_back(Paint(64, 64, [a](cairo_t* cr) {
      auto arrow = [a](cairo_t* c) {
        // The rotation lives only inside save/restore, so the path keeps its rotation. Stroke,
        // fill and highlight then work in unrotated space, and the 8..56 gradient runs top to
        // bottom in every direction.
        cairo_save(c);
        cairo_translate(c, 32, 32);
        cairo_rotate(c, a);
        Polygon(c, {{-24, -7}, {4, -7}, {4, -17}, {26, 0}, {4, 17}, {4, 7}, {-24, 7}});
        cairo_restore(c);
      };
      SoftShadow(cr, arrow, 2, 3, 3, 0.5);
      arrow(cr);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      SetColor(cr, Hex(0x6a2a08));
      cairo_set_line_width(cr, 4);
      cairo_stroke_preserve(cr);
      FillVertical(cr, 8, Hex(0xffe45c), 56, Hex(0xf07818));
      cairo_save(cr);
      arrow(cr);
      cairo_clip(cr);
      SetColor(cr, Hex(0xffffff), 0.35);
      Ellipse(cr, 26, 22, 16, 6);
      cairo_fill(cr);
      cairo_restore(cr);
    }));
  return PackFrames("Arrows", std::move(f));
}

// Radial alpha falloff: opaque at the centre, 0.8 at fraction core of the radius, transparent at
// the edge. For SoftDot(32, 0.3) the 0.8 stop lies 4.8 pixels out.
Surface SoftDot(int size, double core) {
  return Paint(size, size, [size, core](cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_radial(size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, core, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
  });
}

Sheet Particles() {
  std::vector<Surface> f;
  f.push_back(SoftDot(32, 0.3));
  f.push_back(Paint(24, 96, [](cairo_t* cr) {  // spark: head at the top, tail below
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, 94);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_move_to(cr, 12, 2);
    // Two curves from the head at (12, 2) to the tail tip at (12, 94) form a teardrop. The
    // gradient from 4 to 94 fades it toward the tail.
    cairo_curve_to(cr, 22, 8, 16, 40, 12, 94);
    cairo_curve_to(cr, 8, 40, 2, 8, 12, 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColor(cr, Hex(0xffffff));
    Ellipse(cr, 12, 9, 4.5, 6);
    cairo_fill(cr);
  }));
  f.push_back(SoftDot(64, 0.1));
  f.push_back(Paint(64, 64, [](cairo_t* cr) {  // ring
    SoftShadow(cr, [](cairo_t* c) {
      Ellipse(c, 32, 32, 25, 25);
      cairo_set_line_width(c, 5);
      cairo_stroke(c);
    }, 0, 0, 3, 0.8, Hex(0xffffff));
    Ellipse(cr, 32, 32, 25, 25);
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  }));
  f.push_back(Paint(32, 32, [](cairo_t* cr) {  // twinkle
    Star(cr, 16, 16, 15, 3, 4);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }));
  f.push_back(Paint(64, 64, [](cairo_t* cr) {  // dust puff
    // The blobs are painted into a separate surface so Blur softens only them before they are
    // composited. Each blob is filled on its own at 0.55 alpha, so overlaps grow denser: two
    // layers give about 0.80.
    Surface puff = Paint(64, 64, [](cairo_t* c) {
      const double blobs[5][3] = {{32, 36, 16}, {22, 30, 11}, {42, 28, 12}, {30, 22, 10}, {40, 40, 11}};
      for (auto& b : blobs) {
        Ellipse(c, b[0], b[1], b[2], b[2]);
        SetColor(c, Hex(0xffffff), 0.55);
        cairo_fill(c);
      }
    });
    Blur(puff.get(), 5);
    cairo_set_source_surface(cr, puff.get(), 0, 0);
    cairo_paint(cr);
  }));
  f.push_back(Paint(32, 32, [](cairo_t* cr) {  // confetti leaf
    Ellipse(cr, 16, 16, 12, 6);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }));
  f.push_back(Paint(48, 48, [](cairo_t* cr) {  // star
    SoftShadow(cr, [](cairo_t* c) { Star(c, 24, 25, 20, 9, 5); }, 0, 0, 4, 0.8, Hex(0xffffff));
    Star(cr, 24, 25, 18, 8, 5);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
  }));
  return PackFrames("Particles", std::move(f));
}

// The focus frame's pieces: a corner, a bar across and a bar down. The stroke runs 6 pixels in
// from the outer edge in every piece, so the pieces meet without a seam; a dark rim round the
// gold keeps it clear on light and dark pictures alike.
void FocusStroke(cairo_t* cr, double Width = 1) {
  // Three strokes of the same preserved path: a 12-wide dark rim, a 7-wide gold band and a 2-wide
  // light core, all scaled by Width. Butt caps make open ends stop exactly at the picture edge,
  // where the neighbouring piece continues.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Hex(0x2a1404));
  cairo_set_line_width(cr, 12 * Width);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xffc81e));
  cairo_set_line_width(cr, 7 * Width);
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xfff6c8));
  cairo_set_line_width(cr, 2 * Width);
  cairo_stroke(cr);
}

Sheet FocusFrame() {
  std::vector<Surface> f;
  f.push_back(Paint(28, 28, [](cairo_t* cr) {
    // The corner runs up from the bottom edge at x = 7, turns through a radius-10 quarter arc
    // centred at (17, 17), and leaves along y = 7 to the right edge. That matches the bars' lines
    // at y = 7 and x = 7.
    cairo_move_to(cr, 7, 28);
    cairo_line_to(cr, 7, 17);
    cairo_arc(cr, 17, 17, 10, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, 28, 7);
    FocusStroke(cr);
  }));
  f.push_back(Paint(16, 28, [](cairo_t* cr) {
    cairo_move_to(cr, 0, 7);
    cairo_line_to(cr, 16, 7);
    FocusStroke(cr);
  }));
  f.push_back(Paint(28, 16, [](cairo_t* cr) {
    cairo_move_to(cr, 7, 0);
    cairo_line_to(cr, 7, 16);
    FocusStroke(cr);
  }));
  return PackFrames("Focus", std::move(f));
}

// The focus frame of a plot: the same stroke along a 2:1 diamond of half sizes 150 x 75,
// centred. The game draws it at about two thirds of this size round the map's plots, so the
// stroke is drawn wider here to show as wide as the box frame's.
Sheet FocusDiamond() {
  return SinglePicture("FocusDiamond", Paint(320, 170, [](cairo_t* cr) {
    // Centred at (160, 85). With Width 4/3 the three strokes are 16, about 9.3 and about 2.7
    // pixels wide.
    Polygon(cr, {{10, 85}, {160, 10}, {310, 85}, {160, 160}});
    FocusStroke(cr, 4.0 / 3.0);
  }));
}

}  // namespace

void SavePanels(Output& out) {
  // An 8 × 8 opaque black picture.
  out.SaveTexture(SinglePicture("Blank", Paint(8, 8, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  })));
  out.SaveTexture(Dialog("Dialog66", 660, 300));
  out.SaveTexture(Dialog("Dialog68", 680, 620));
  out.SaveTexture(Dialog("Dialog100", 1000, 620));
  out.SaveTexture(Talk());
  out.SaveTexture(Buttons());
  out.SaveTexture(Dots());
  out.SaveTexture(Selector());
  out.SaveTexture(FocusFrame());
  out.SaveTexture(FocusDiamond());
  out.SaveTexture(Damage());
  out.SaveTexture(Progress());
  out.SaveTexture(Arrows());
  out.SaveTexture(Particles());
}

}  // namespace art
