// Whether the texts of the loaded language table fit the boxes of the screens that show them.
// The bitmap font has no word wrap: a line wider than its box, or a block taller than it, is
// squeezed to fit, and a text squeezed by more than a few percent is a fault of the table.
// The boxes and font sizes listed here are those of the screens; every text is laid out with
// the glyph widths of the font exactly as the text layout does it.
#pragma once

#include <map>
#include <string>
#include <vector>

class TTexture;

struct TFontMetrics {
  std::map<char32_t, float> Width;  // the glyph of each character the font has
  float LineHeight = 0;
  // A character the font lacks is drawn with its replacement glyph.
  float WidthOf(char32_t Code) const;
};

// The glyph widths and line height of a loaded font texture.
TFontMetrics FontMetricsOf(const TTexture& Font);

struct TTextPlacement {
  std::string Where;
  std::string Text;
  float BoxWidth, BoxHeight, Size;
  int Id = 0;  // the text id shown, 0 for a text the game composes from several
};

struct TTextMisfit {
  TTextPlacement Placement;
  float Squeeze;  // how far the layout shrinks it: below LeastTextSqueeze
};

// The least squeeze a text may get before it counts as not fitting.
constexpr float LeastTextSqueeze = 0.95f;

// Every box of the screens with the text of Strings it shows. Changes the register's difficulty
// and deadline while it composes the mission panels, and puts them back.
std::vector<TTextPlacement> TextPlacements();
// 1 when the text fits its box, else the smaller of the width ratio of its widest line and the
// height ratio of the block.
float TextSqueeze(const TFontMetrics& Font, const TTextPlacement& Placement);
// The texts of Strings that do not fit.
std::vector<TTextMisfit> FindTextMisfits(const TFontMetrics& Font);
