#include "ArtFonts.h"

#include <cmath>

#include "ArtDraw.h"
#include "ArtPictograms.h"
#include "platform/Utf8Text.h"

namespace art {

namespace {

constexpr double kFontSize = 21.0, kBaseline = 24.0, kMargin = 2.0;

std::string Utf8(uint32_t cp) {
  std::string s;
  AppendUtf8(s, cp);
  return s;
}

// The letters beyond ASCII, as ranges of code points: Latin-1 and Latin Extended-A (Polish,
// Turkish and the other Latin alphabets), Greek, Cyrillic, the punctuation of Windows-1252
// that older tables used, the currency signs of the languages, and the replacement character
// a text shows where the font lacks one.
const std::pair<uint32_t, uint32_t> kLetterRanges[] = {
    {0x00A0, 0x017F}, {0x0192, 0x0192}, {0x02C6, 0x02C7}, {0x02D8, 0x02DD}, {0x0384, 0x038A},
    {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03CE}, {0x0400, 0x045F}, {0x0490, 0x0491},
    {0x2013, 0x2014}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022}, {0x2026, 0x2026},
    {0x2030, 0x2030}, {0x2039, 0x203A}, {0x20AC, 0x20AC}, {0x20BA, 0x20BA}, {0x20BD, 0x20BD},
    {0x2116, 0x2116}, {0x2122, 0x2122}, {0xFFFD, 0xFFFD},
};

struct IconGlyph {
  int code;
  Pict pict;
  double size;   // picture size in pixels
  double width;  // advance
  double top;    // picture top within the line
};

// Icons at codes 1..31. The marks 5..7 are small badges low in the line, meant to sit on
// the lower right of the icon before them (code 8 steps back under it).
const IconGlyph kIcons[] = {
    {1, Pict::Coin, 26, 27, 3},          {2, Pict::Bricks, 26, 27, 3},
    {3, Pict::Worker, 26, 27, 3},       {4, Pict::Certificate, 26, 27, 3},
    {5, Pict::Check, 16, 18, 14},        {6, Pict::Cross, 16, 18, 14},
    {7, Pict::Missing, 16, 18, 14},      {9, Pict::Smile, 24, 26, 4},
    {10, Pict::Frown, 24, 26, 4},        {11, Pict::House, 26, 27, 3},
    {12, Pict::Block, 26, 27, 3},        {14, Pict::Envelope, 26, 27, 3},
    {15, Pict::Basket, 26, 27, 3},       {16, Pict::Cutlery, 26, 27, 3},
    {17, Pict::Tree, 26, 27, 3},         {18, Pict::Slide, 26, 27, 3},
    {19, Pict::Fountain, 26, 27, 3},     {20, Pict::People, 26, 27, 3},
    {21, Pict::Clock, 26, 27, 3},        {22, Pict::GoldMedal, 26, 27, 3},
    {23, Pict::SilverMedal, 26, 27, 3},  {24, Pict::Hourglass, 26, 27, 3},
    {25, Pict::Flag, 26, 27, 3},         {26, Pict::Trophy, 26, 27, 3},
    {27, Pict::Star, 26, 27, 3},         {28, Pict::MarkRight, 20, 20, 6},
    {29, Pict::MarkLeft, 20, 20, 6},     {30, Pict::Ring, 22, 24, 5},
    {31, Pict::RingCheck, 22, 24, 5},
};

Surface Blank(double advance) {
  return NewSurface(std::max(4, static_cast<int>(std::lround(advance + 2 * kMargin))), kLineHeight);
}

Surface Letter(const std::string& utf8) {
  Surface probe = NewSurface(4, 4);
  Context pc = NewContext(probe);
  UseFont(pc.get(), Font::SansBold, kFontSize);
  const double advance = std::round(TextWidth(pc.get(), utf8));
  Surface glyph = Blank(advance);
  Context cr = NewContext(glyph);
  UseFont(cr.get(), Font::SansBold, kFontSize);
  auto path = [&](cairo_t* c) {
    cairo_move_to(c, kMargin, kBaseline);
    cairo_text_path(c, utf8.c_str());
  };
  SoftShadow(cr.get(), [&](cairo_t* c) {
    path(c);
    cairo_set_line_width(c, 3.2);
    cairo_stroke_preserve(c);
  }, 0.8, 1.2, 1.2, 0.45);
  path(cr.get());
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr.get(), 3.0);
  cairo_set_source_rgba(cr.get(), 0.12, 0.09, 0.13, 0.9);
  cairo_stroke_preserve(cr.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_fill(cr.get());
  return glyph;
}

Surface Icon(const IconGlyph& g) {
  Surface glyph = Blank(g.width);
  Context cr = NewContext(glyph);
  const double x = kMargin + (g.width - g.size) / 2;
  DrawPictogram(cr.get(), g.pict, x, g.top, g.size);
  return glyph;
}

// One glyph per code of DefaultFontCharacters, in its order.
std::vector<Surface> DefaultGlyphs() {
  Surface probe = NewSurface(4, 4);
  Context pc = NewContext(probe);
  UseFont(pc.get(), Font::SansBold, kFontSize);
  const double space = std::round(TextWidth(pc.get(), " "));
  std::vector<Surface> glyphs;
  for (uint32_t code : DefaultFontCharacters()) {
    if (code == 0) glyphs.push_back(Blank(12));
    else if (code == 8) glyphs.push_back(Blank(10));  // steps the pen back by 10 pixels
    else if (code == 13) glyphs.push_back(Blank(0));
    else if (code == 32 || code == 0xA0) glyphs.push_back(Blank(space));
    else if (code >= 32) glyphs.push_back(Letter(Utf8(code)));
    else glyphs.push_back(Surface());
  }
  for (const IconGlyph& g : kIcons) glyphs[g.code] = Icon(g);
  for (auto& g : glyphs)
    if (!g) g = Blank(space);
  return glyphs;
}

// Upgrade badges for plots: a light disc with a coloured ring and the picture.
Surface UpgradeBadge(Pict pict, Rgb ring) {
  Surface glyph = Blank(28);
  Context cr = NewContext(glyph);
  const double cx = kMargin + 14, cy = kLineHeight / 2.0, r = 12.5;
  SoftShadow(cr.get(), [&](cairo_t* c) { Ellipse(c, cx, cy, r, r); }, 0.8, 1.4, 1.5, 0.5);
  Ellipse(cr.get(), cx, cy, r, r);
  FillRadial(cr.get(), cx - 4, cy - 5, r * 1.4, Hex(0xffffff), Hex(0xe9e2d0), true);
  SetColor(cr.get(), ring);
  cairo_set_line_width(cr.get(), 2.4);
  cairo_stroke(cr.get());
  DrawPictogram(cr.get(), pict, cx - 10.5, cy - 10.5, 21, PictStyle::Colour, 0.9);
  return glyph;
}

std::vector<Surface> IconGlyphs() {
  struct Upgrade {
    Pict pict;
    uint32_t ring;
  };
  const Upgrade upgrades[14] = {
      {Pict::Inspected, 0x3f8fd8}, {Pict::Stars1, 0xe0a020}, {Pict::Stars2, 0xe0a020},
      {Pict::Stars3, 0xe0a020},    {Pict::Flower, 0x47b04b}, {Pict::Shield, 0x3f6fd0},
      {Pict::Antenna, 0x5a8fc0},   {Pict::Extinguisher, 0xe5493a}, {Pict::Bank, 0xb08a40},
      {Pict::Bread, 0xc98a4b},     {Pict::Cup, 0x8a5a3a},   {Pict::Palm, 0x2f9a5f},
      {Pict::Ball, 0x4a4a58},      {Pict::FerrisWheel, 0xd04a8a},
  };
  std::vector<Surface> glyphs(256);
  for (int code = 0; code < 256; ++code) glyphs[code] = Blank(code == 32 ? 8 : 0);
  glyphs[0] = Blank(28);
  for (int i = 0; i < 14; ++i) glyphs[16 + i] = UpgradeBadge(upgrades[i].pict, Hex(upgrades[i].ring));
  return glyphs;
}

}  // namespace

std::vector<uint32_t> DefaultFontCharacters() {
  std::vector<uint32_t> codes;
  for (uint32_t code = 0; code < 127; ++code) codes.push_back(code);
  for (const auto& [first, last] : kLetterRanges)
    for (uint32_t code = first; code <= last; ++code) codes.push_back(code);
  return codes;
}

void SaveFonts(Output& out) {
  Sheet font = PackFrames("DefaultFont", DefaultGlyphs());
  font.characters = DefaultFontCharacters();
  out.SaveTexture(font);
  out.SaveTexture(PackFrames("IconsFont", IconGlyphs()));
}

}  // namespace art
