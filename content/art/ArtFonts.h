// The two bitmap fonts: "DefaultFont" (icon glyphs at codes 1..31, then the letters of Latin
// with Latin-1 and Latin Extended-A, Greek and Cyrillic, and the punctuation and currency
// signs the languages use) and "IconsFont" (the upgrade badges shown on plots at codes
// 16..29). Each has one segment per character, its table listing the code point of each;
// every glyph is as tall as a line (segment 0's height) and 4 pixels wider than its advance,
// the amount the text layout takes back after each glyph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ArtSheet.h"

namespace art {

constexpr int kLineHeight = 32;

void SaveFonts(Output& out);
// The code points DefaultFont holds, in ascending order.
std::vector<uint32_t> DefaultFontCharacters();

}  // namespace art
