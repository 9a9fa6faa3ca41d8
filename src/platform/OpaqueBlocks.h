// Where a picture is fully opaque, in blocks of texels. Drawn at full alpha over such a
// place, a picture hides whatever lies below it, so a change below needs no redrawing there.
#pragma once

#include <cstdint>
#include <vector>

class TOpaqueBlocks {
 public:
  static constexpr int Size = 8;  // texels on a side

  // Width x Height A8R8G8B8 pixels, rows top first.
  void Build(const uint32_t* Pixels, int Width, int Height);
  void Clear();
  // Whether every texel of [X0, X1) x [Y0, Y1) has full alpha; false for any part outside
  // the picture or when nothing was built.
  bool Covers(int X0, int Y0, int X1, int Y1) const;

 private:
  int Width = 0, Height = 0, Columns = 0, Rows = 0;
  std::vector<uint8_t> Opaque;  // one a block
};
