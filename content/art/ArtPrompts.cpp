// Button prompts: the face buttons, Start, Back and shoulders of each controller family, the
// d-pad, and key caps naming the keys, in the segment order of the game's prompt table; and
// the on-screen keyboard's keys and panel.
#include <cmath>
#include <string>

#include "ArtContent.h"
#include "ArtDraw.h"
#include "engine/gui/EngineGuiPrompts.h"

namespace art {

namespace {

// Each prompt frame is kPad pixels square, and the shapes inside it are drawn around the point
// (31, 31). Key caps are wider, at kKeyWidth.
constexpr int kPad = 64;
constexpr int kKeyWidth = 104;
constexpr Rgb kBodyTop = Hex(0x3a3f48), kBodyBottom = Hex(0x16191e), kBodyRim = Hex(0x0b0c0f);

// A dark glossy button body of the given shape, lit from the top left like the rest.
void Body(cairo_t* cr, const PathFn& shape) {
  // The shadow goes first so every later layer covers it. The rim is stroked 4 wide with the path
  // kept, and then the same path is filled, so the fill hides the inner half of the rim and about
  // 2 pixels of it stay visible outside.
  SoftShadow(cr, shape, 1.5, 2.5, 3, 0.5);
  shape(cr);
  SetColor(cr, kBodyRim);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  // The gradient runs from y 4 to y 60 and fills the path still kept from the rim stroke.
  FillVertical(cr, 4, kBodyTop, kPad - 4, kBodyBottom);
  // The clip keeps the highlight ellipse inside the body. Save and restore stop the clip from
  // reaching anything drawn later.
  cairo_save(cr);
  shape(cr);
  cairo_clip(cr);
  SetColor(cr, Hex(0xffffff), 0.16);
  Ellipse(cr, kPad * 0.42, kPad * 0.28, kPad * 0.3, kPad * 0.14);
  cairo_fill(cr);
  cairo_restore(cr);
  shape(cr);
  SetColor(cr, Hex(0xffffff), 0.22);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void Disc(cairo_t* cr) {
  Body(cr, [](cairo_t* c) { Ellipse(c, 31, 31, 26, 26); });
}

// Placing the baseline at 31 + 0.36 × size puts the capitals near the middle; at size 30 the
// baseline is at 41.8. The darker outline is stroked before the fill, so only its outer half
// shows.
void Letter(cairo_t* cr, const std::string& text, Rgb colour, double size = 30) {
  UseFont(cr, Font::SansBold, size);
  TextPath(cr, text, 31, 31 + size * 0.36, 0.5);
  SetColor(cr, Darken(colour, 0.7));
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  SetColor(cr, colour);
  cairo_fill(cr);
}

// A symbol stroked twice: a dark rim, then its colour.
void Symbol(cairo_t* cr, const PathFn& path, Rgb colour) {
  // The 7.5 wide dark stroke is covered by the 4 wide coloured one, which leaves 1.75 pixels of
  // rim on each side. Caps and joins stay round for every prompt drawn afterwards on this context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path(cr);
  SetColor(cr, Darken(colour, 0.75));
  cairo_set_line_width(cr, 7.5);
  cairo_stroke(cr);
  path(cr);
  SetColor(cr, colour);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// Position runs 0 to 3 as south, east, west, north, which matches the dot layout in NeutralFace.
// The tables are indexed directly, so position must stay in that range.
Surface XboxFace(int position) {
  static const char* const kLetters[4] = {"A", "B", "X", "Y"};
  static const Rgb kColours[4] = {Hex(0x6fd148), Hex(0xf0523e), Hex(0x3f95f0), Hex(0xf6cf2a)};
  return Paint(kPad, kPad, [&](cairo_t* cr) {
    Disc(cr);
    Letter(cr, kLetters[position], kColours[position]);
  });
}

Surface PlayStationFace(int position) {
  return Paint(kPad, kPad, [&](cairo_t* cr) {
    Disc(cr);
    // The default case takes position 3 and any other value, and draws the triangle.
    switch (position) {
      case 0:  // cross
        Symbol(cr, [](cairo_t* c) {
          cairo_move_to(c, 21, 21); cairo_line_to(c, 41, 41);
          cairo_move_to(c, 41, 21); cairo_line_to(c, 21, 41);
        }, Hex(0x8fb8ff));
        break;
      case 1:  // circle
        Symbol(cr, [](cairo_t* c) { Ellipse(c, 31, 31, 11, 11); }, Hex(0xff6f6f));
        break;
      case 2:  // square
        Symbol(cr, [](cairo_t* c) { cairo_rectangle(c, 21, 21, 20, 20); }, Hex(0xf59ad6));
        break;
      default:  // triangle
        Symbol(cr, [](cairo_t* c) { Polygon(c, {{31, 19}, {43, 40}, {19, 40}}); }, Hex(0x4fd8a4));
        break;
    }
  });
}

// Nintendo pads print A on the east button and B on the south one.
Surface NintendoFace(int position) {
  static const char* const kLetters[4] = {"B", "A", "Y", "X"};
  return Paint(kPad, kPad, [&](cairo_t* cr) {
    Disc(cr);
    Letter(cr, kLetters[position], Hex(0xf2f2f2));
  });
}

// An unknown pad: four dots in a diamond, the one to press lit.
Surface NeutralFace(int position) {
  // The spots follow the same order as the positions: south (31, 43), east (43, 31), west (19,
  // 31), north (31, 19).
  static const double kSpots[4][2] = {{31, 43}, {43, 31}, {19, 31}, {31, 19}};
  return Paint(kPad, kPad, [&](cairo_t* cr) {
    Disc(cr);
    for (int i = 0; i < 4; ++i) {
      // The dot to press gets radius 7 and the others 4.5.
      Ellipse(cr, kSpots[i][0], kSpots[i][1], i == position ? 7 : 4.5, i == position ? 7 : 4.5);
      if (i == position) {
        SetColor(cr, Hex(0xffe36b));
        cairo_fill_preserve(cr);
        SetColor(cr, Hex(0x6a4a08));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      } else {
        SetColor(cr, Hex(0x9aa3ad), 0.8);
        cairo_fill(cr);
      }
    }
  });
}

void Pill(cairo_t* cr) {
  Body(cr, [](cairo_t* c) { RoundedRect(c, 6, 17, 50, 28, 14); });
}

// Nintendo pads get a disc with a minus for Back, or a plus for Start. Every other family gets a
// pill. On that pill, Unknown shows triangles, any Start shows three bars, Xbox Back shows two
// overlapping squares, and any remaining Back shows the share sign.
Surface Menu(bool start, TPadFamily family) {
  return Paint(kPad, kPad, [=](cairo_t* cr) {
    const Rgb ink = Hex(0xf2f2f2);
    if (family == TPadFamily::Nintendo) {
      Disc(cr);
      Symbol(cr, [start](cairo_t* c) {
        cairo_move_to(c, 21, 31); cairo_line_to(c, 41, 31);
        if (start) { cairo_move_to(c, 31, 21); cairo_line_to(c, 31, 41); }
      }, ink);
      return;
    }
    Pill(cr);
    if (family == TPadFamily::Unknown) {
      // Play forward for Start, back for Back.
      Symbol(cr, [start](cairo_t* c) {
        if (start) Polygon(c, {{26, 25}, {38, 31}, {26, 37}});
        else Polygon(c, {{36, 25}, {24, 31}, {36, 37}});
      }, ink);
    } else if (start) {
      Symbol(cr, [](cairo_t* c) {
        for (double y : {25.0, 31.0, 37.0}) { cairo_move_to(c, 23, y); cairo_line_to(c, 39, y); }
      }, ink);
    } else if (family == TPadFamily::Xbox) {
      Symbol(cr, [](cairo_t* c) {
        RoundedRect(c, 22, 23, 12, 10, 2);
        RoundedRect(c, 28, 29, 12, 10, 2);
      }, ink);
    } else {
      // Share: three dots joined.
      Symbol(cr, [](cairo_t* c) {
        cairo_move_to(c, 37, 24); cairo_line_to(c, 25, 31); cairo_line_to(c, 37, 38);
      }, ink);
      // The dots are filled after the lines are stroked, so they sit on top of the line ends.
      for (auto [x, y] : {std::pair{37.0, 24.0}, {25.0, 31.0}, {37.0, 38.0}}) {
        Ellipse(cr, x, y, 3.5, 3.5);
        SetColor(cr, ink);
        cairo_fill(cr);
      }
    }
  });
}

Surface Shoulder(bool right, TPadFamily family) {
  std::string label;
  switch (family) {
    case TPadFamily::Xbox: label = right ? "RB" : "LB"; break;
    case TPadFamily::PlayStation: label = right ? "R1" : "L1"; break;
    default: label = right ? "R" : "L"; break;
  }
  return Paint(kPad, kPad, [&](cairo_t* cr) {
    // A bumper, rounded on its outer top corner.
    Body(cr, [right](cairo_t* c) {
      // On the right shoulder, translating by 62 and scaling by -1 maps x to 62 - x. The outline
      // still spans x 6 to 56, but its rounded corner moves to the right. The path stays built in
      // device space after the restore, so Body can fill it unmirrored.
      cairo_save(c);
      if (right) {
        cairo_translate(c, kPad - 2, 0);
        cairo_scale(c, -1, 1);
      }
      cairo_move_to(c, 6, 48);
      cairo_line_to(c, 6, 30);
      cairo_curve_to(c, 6, 18, 16, 13, 30, 13);
      cairo_line_to(c, 54, 13);
      cairo_line_to(c, 56, 48);
      cairo_close_path(c);
      cairo_restore(c);
    });
    // Two-letter labels such as RB or L1 use size 19 so they fit, and single letters use size 23.
    UseFont(cr, Font::SansBold, label.size() > 1 ? 19 : 23);
    TextPath(cr, label, 31, 39, 0.5);
    SetColor(cr, Hex(0xf2f2f2));
    cairo_fill(cr);
  });
}

Surface DPad() {
  return Paint(kPad, kPad, [](cairo_t* cr) {
    auto cross = [](cairo_t* c) {
      // The cross has twelve corners. Its arms are 16 pixels wide (23 to 39) and reach from 6 to
      // 56.
      Polygon(c, {{23, 6}, {39, 6}, {39, 23}, {56, 23}, {56, 39}, {39, 39}, {39, 56}, {23, 56},
                  {23, 39}, {6, 39}, {6, 23}, {23, 23}});
    };
    Body(cr, cross);
    // All four arrow triangles go into one path and are filled together by the single fill below.
    SetColor(cr, Hex(0xd8dde3));
    Polygon(cr, {{31, 10}, {36, 17}, {26, 17}});
    Polygon(cr, {{31, 52}, {36, 45}, {26, 45}});
    Polygon(cr, {{10, 31}, {17, 26}, {17, 36}});
    Polygon(cr, {{52, 31}, {45, 26}, {45, 36}});
    cairo_fill(cr);
  });
}

// A light key cap with the key's name, like the ones on a keyboard.
Surface KeyCap(const std::string& name) {
  return Paint(kKeyWidth, kPad, [&](cairo_t* cr) {
    // The cap spans x 4 to 98 and y 6 to 56 inside the 104 by 64 frame. A lighter inset face is
    // filled over it afterwards.
    auto cap = [](cairo_t* c) { RoundedRect(c, 4, 6, kKeyWidth - 10, kPad - 14, 9); };
    SoftShadow(cr, cap, 1.5, 3, 3, 0.55);
    cap(cr);
    SetColor(cr, Hex(0x4a4036));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    FillVertical(cr, 6, Hex(0xfbf6ea), kPad - 8, Hex(0xc9bea6));
    RoundedRect(cr, 10, 9, kKeyWidth - 22, kPad - 26, 7);
    FillVertical(cr, 9, Hex(0xfffdf6), kPad - 17, Hex(0xe5dcc8));
    // Names longer than three characters, such as Enter or Pause, drop to size 21.
    UseFont(cr, Font::SansBold, name.size() > 3 ? 21 : 24);
    TextPath(cr, name, (kKeyWidth - 2) / 2.0, 35, 0.5);
    SetColor(cr, Hex(0x2b2620));
    cairo_fill(cr);
  });
}

// Unknown, and any family not listed, falls back to the neutral dots.
Surface Face(TPadFamily family, int position) {
  switch (family) {
    case TPadFamily::Xbox: return XboxFace(position);
    case TPadFamily::PlayStation: return PlayStationFace(position);
    case TPadFamily::Nintendo: return NintendoFace(position);
    default: return NeutralFace(position);
  }
}

// The on-screen keyboard's caps: teal like the game's other small buttons, one, three and
// four columns wide, each with its disabled twin first; then the lit (orange) Shift cap.
Sheet KeyCaps() {
  // This gives eight frames in all. For each width, 54, 170 and 228, the disabled cap comes before
  // the enabled one, and the orange Shift pair at width 170 comes last.
  const int widths[3] = {54, 170, 228};
  std::vector<Surface> frames;
  for (int w : widths)
    for (bool enabled : {false, true})
      frames.push_back(Paint(w, 50, [=](cairo_t* cr) { ButtonBody(cr, w, 50, ui::Teal, enabled, false); }));
  for (bool enabled : {false, true})
    frames.push_back(Paint(170, 50, [=](cairo_t* cr) { ButtonBody(cr, 170, 50, ui::Orange, enabled, false); }));
  return PackFrames("Keys", std::move(frames));
}

}  // namespace

// Each family adds eight frames in this order: four faces, Start, Back, left shoulder, right
// shoulder. Family f therefore starts at frame 8f. The d-pad follows all the families, and then
// one key cap per kKeys entry. Reordering these pushes changes the segment order of the Prompts
// table.
void SavePrompts(Output& out) {
  std::vector<Surface> frames;
  for (int f = 0; f < kPromptFamilies; ++f) {
    // Families are cast from 0 to kPromptFamilies - 1, so their enum values must be those
    // integers.
    const auto family = static_cast<TPadFamily>(f);
    for (int position = 0; position < 4; ++position) frames.push_back(Face(family, position));
    frames.push_back(Menu(true, family));
    frames.push_back(Menu(false, family));
    frames.push_back(Shoulder(false, family));
    frames.push_back(Shoulder(true, family));
  }
  frames.push_back(DPad());
  static const char* const kKeys[pkCount] = {"Esc", "Enter", "F1", "Pause"};
  for (const char* key : kKeys) frames.push_back(KeyCap(key));
  // Prompts and Keys are written with their own segment tables. KeyboardPanel is a single picture,
  // so it gets no table.
  out.SaveTexture(PackFrames("Prompts", std::move(frames)));
  out.SaveTexture(KeyCaps());
  out.SaveTexture(SinglePicture("KeyboardPanel", Paint(800, 332, [](cairo_t* cr) {
    DrawPanel(cr, 3, 3, 788, 319, 24);
  })));
}

}  // namespace art
