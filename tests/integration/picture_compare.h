// Comparing a screenshot with a committed expected picture: both at half size, each pixel the
// average of a 2 x 2 block, so that a control that moves or a text that is missing or spills
// out of its box changes enough pixels to fail, while the small differences of blending and
// filtering do not.
#pragma once

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/EngineRenderer.h"

namespace PictureCompare {

// A channel further off than this marks a pixel as different.
constexpr int kChannelTolerance = 48;

inline TImagePixels Halve(const TImagePixels& Full) {
  TImagePixels Half;
  Half.Width = Full.Width / 2;
  Half.Height = Full.Height / 2;
  Half.Pixels.resize(size_t(Half.Width) * Half.Height);
  for (int y = 0; y < Half.Height; ++y)
    for (int x = 0; x < Half.Width; ++x) {
      uint32_t Sum[3] = {};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const uint32_t P = Full.Pixels[size_t(2 * y + dy) * Full.Width + 2 * x + dx];
          for (int c = 0; c < 3; ++c) Sum[c] += (P >> (16 - 8 * c)) & 0xFF;
        }
      Half.Pixels[size_t(y) * Half.Width + x] =
          (Sum[0] / 4) << 16 | (Sum[1] / 4) << 8 | (Sum[2] / 4);
    }
  return Half;
}

// The part of Image at X, Y of Width x Height pixels.
inline TImagePixels Crop(const TImagePixels& Image, int X, int Y, int Width, int Height) {
  TImagePixels Part;
  Part.Width = Width;
  Part.Height = Height;
  for (int y = Y; y < Y + Height; ++y)
    Part.Pixels.insert(Part.Pixels.end(), Image.Pixels.begin() + size_t(y) * Image.Width + X,
                       Image.Pixels.begin() + size_t(y) * Image.Width + X + Width);
  return Part;
}

inline bool WritePng(const std::string& Path, const TImagePixels& Image) {
  std::FILE* File = std::fopen(Path.c_str(), "wb");
  if (!File) return false;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  std::vector<png_byte> Row(size_t(Image.Width) * 3);
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    std::fclose(File);
    return false;
  }
  png_init_io(Png, File);
  png_set_IHDR(Png, Info, Image.Width, Image.Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(Png, Info);
  for (int y = 0; y < Image.Height; ++y) {
    for (int x = 0; x < Image.Width; ++x)
      for (int c = 0; c < 3; ++c)
        Row[size_t(x) * 3 + c] =
            png_byte(Image.Pixels[size_t(y) * Image.Width + x] >> (16 - 8 * c));
    png_write_row(Png, Row.data());
  }
  png_write_end(Png, nullptr);
  png_destroy_write_struct(&Png, &Info);
  return std::fclose(File) == 0;
}

// The share of pixels that differ, and a picture of where (white) for review.
inline double DifferentShare(const TImagePixels& Got, const TImagePixels& Want,
                             TImagePixels& Marks) {
  Marks = Got;
  size_t Different = 0;
  for (size_t i = 0; i < Got.Pixels.size(); ++i) {
    bool Off = false;
    for (int c = 0; c < 3; ++c) {
      const int A = (Got.Pixels[i] >> (8 * c)) & 0xFF, B = (Want.Pixels[i] >> (8 * c)) & 0xFF;
      Off = Off || std::abs(A - B) > kChannelTolerance;
    }
    Different += Off;
    Marks.Pixels[i] = Off ? 0xFFFFFF : (Got.Pixels[i] >> 2) & 0x3F3F3F;
  }
  return double(Different) / double(Got.Pixels.size());
}

}  // namespace PictureCompare
