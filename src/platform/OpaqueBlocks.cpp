/*
 * Marks each 8×8 block of texels opaque unless one of its pixels has alpha below 255. Covers then
 * answers a rectangle from the blocks it touches.
 */
#include "platform/OpaqueBlocks.h"

#include <algorithm>

void TOpaqueBlocks::Build(const uint32_t* Pixels, int NewWidth, int NewHeight) {
  Width = NewWidth, Height = NewHeight;
  // Rounded up, so a width of 20 gives 3 columns, the last one covering only 4 texels.
  Columns = (Width + Size - 1) / Size, Rows = (Height + Size - 1) / Size;
  Opaque.assign(size_t(Columns) * size_t(Rows), 1);
  for (int Y = 0; Y < Height; ++Y) {
    const uint32_t* Row = Pixels + size_t(Y) * size_t(Width);
    uint8_t* Blocks = Opaque.data() + size_t(Y / Size) * size_t(Columns);
    for (int X = 0; X < Width; ++X)
      if (Row[X] >> 24 != 255) Blocks[X / Size] = 0;
  }
}

void TOpaqueBlocks::Clear() {
  Width = Height = Columns = Rows = 0;
  // Swapping with an empty vector releases the memory, not only the contents.
  std::vector<uint8_t>().swap(Opaque);
}

bool TOpaqueBlocks::Covers(int X0, int Y0, int X1, int Y1) const {
  if (Opaque.empty() || X0 < 0 || Y0 < 0 || X1 > Width || Y1 > Height || X1 <= X0 || Y1 <= Y0)
    return false;
  // Every block the rectangle touches must be opaque, even one it only grazes, so the answer can
  // be false for a covered rectangle but never true for an uncovered one.
  for (int R = Y0 / Size; R <= (Y1 - 1) / Size; ++R) {
    const uint8_t* Row = Opaque.data() + size_t(R) * size_t(Columns);
    if (!std::all_of(Row + X0 / Size, Row + (X1 - 1) / Size + 1, [](uint8_t B) { return B; }))
      return false;
  }
  return true;
}
