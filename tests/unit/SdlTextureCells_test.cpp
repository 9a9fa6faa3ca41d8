#include "platform/sdl/SdlTextureCells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kOpaque = 0xFF336699, kHalf = 0x80336699, kClear = 0x00336699;

// A 64 x 64 texture of four 32 x 32 cells filled with the given pixels, row by row.
std::vector<uint32_t> Quarters(uint32_t TopLeft, uint32_t TopRight, uint32_t BottomLeft,
                               uint32_t BottomRight) {
  std::vector<uint32_t> Pixels(64 * 64);
  for (int Y = 0; Y < 64; ++Y)
    for (int X = 0; X < 64; ++X)
      Pixels[Y * 64 + X] =
          Y < 32 ? (X < 32 ? TopLeft : TopRight) : (X < 32 ? BottomLeft : BottomRight);
  return Pixels;
}

// Corners top-left, top-right, bottom-left, bottom-right of a screen rectangle showing the
// texture from (U0, V0) to (U1, V1).
void Rectangle(float X, float Y, float W, float H, float U0, float V0, float U1, float V1,
               SDL_Vertex Out[4]) {
  const SDL_Color White{255, 255, 255, 255};
  Out[0] = {{X, Y}, White, {U0, V0}};
  Out[1] = {{X + W, Y}, White, {U1, V0}};
  Out[2] = {{X, Y + H}, White, {U0, V1}};
  Out[3] = {{X + W, Y + H}, White, {U1, V1}};
}

float AreaOf(const std::vector<SDL_Vertex>& V) {
  float Sum = 0;
  for (size_t I = 0; I + 3 < V.size(); I += 4)
    Sum += std::fabs((V[I + 1].position.x - V[I].position.x) *
                     (V[I + 2].position.y - V[I].position.y));
  return Sum;
}

TEST(SdlTextureCells, CellsCountTheTexelsALinearFilterReachesBeyondTheirEdge) {
  struct TCase {
    const char* What;
    int X, Y;  // one texel changed to half alpha in an otherwise clear texture
    TCellClass TopLeft, TopRight;
  };
  const TCase Cases[] = {
      {"inside the left cell", 10, 10, ccMixed, ccEmpty},
      {"first texel of the right cell", 32, 10, ccMixed, ccMixed},
      {"last texel of the left cell", 31, 10, ccMixed, ccMixed},
      {"second texel of the right cell", 33, 10, ccEmpty, ccMixed},
  };
  for (const TCase& C : Cases) {
    std::vector<uint32_t> Pixels = Quarters(kClear, kClear, kClear, kClear);
    Pixels[C.Y * 64 + C.X] = kHalf;
    TTextureCells Cells;
    Cells.Build(Pixels.data(), 64, 64);
    EXPECT_EQ(Cells.At(0, 0), C.TopLeft) << C.What;
    EXPECT_EQ(Cells.At(1, 0), C.TopRight) << C.What;
    EXPECT_EQ(Cells.At(0, 1), ccEmpty) << C.What;
  }
  // An opaque cell stays opaque only while its neighbours' edge texels are opaque too, the
  // corner texel of the diagonal neighbour included.
  std::vector<uint32_t> Pixels(64 * 96, kOpaque);
  Pixels[64 * 64 + 32] = kClear;  // the top-left texel of the cell at column 1, row 2
  TTextureCells Cells;
  Cells.Build(Pixels.data(), 64, 96);
  EXPECT_EQ(Cells.At(0, 0), ccOpaque);
  EXPECT_EQ(Cells.At(1, 0), ccOpaque);
  EXPECT_EQ(Cells.At(0, 1), ccMixed);
  EXPECT_EQ(Cells.At(1, 1), ccMixed);
  EXPECT_EQ(Cells.At(0, 2), ccMixed);
  EXPECT_EQ(Cells.At(1, 2), ccMixed);
}

// A picture that goes to the device a band of rows at a time gets the cells it gets whole,
// also where a band ends inside a cell or right beside a cell's edge.
TEST(SdlTextureCells, CellsMadeInBandsOfRowsAreTheCellsMadeWhole) {
  std::vector<uint32_t> Pixels = Quarters(kOpaque, kClear, kHalf, kOpaque);
  Pixels.resize(64 * 100, kOpaque);
  for (const int Changed : {31, 32, 33, 64, 95}) Pixels[size_t(Changed) * 64 + 40] = kHalf;
  TTextureCells Whole;
  Whole.Build(Pixels.data(), 64, 100);
  for (const int Band : {1, 7, 32, 33, 100}) {
    TTextureCells Banded;
    Banded.Begin(64, 100);
    for (int Row = 0; Row < 100; Row += Band)
      Banded.AddRows(Pixels.data() + size_t(Row) * 64, Row, std::min(Band, 100 - Row));
    Banded.Finish();
    ASSERT_EQ(Banded.Rows, Whole.Rows);
    for (int Row = 0; Row < Whole.Rows; ++Row)
      for (int Column = 0; Column < Whole.Columns; ++Column)
        EXPECT_EQ(Banded.At(Column, Row), Whole.At(Column, Row))
            << "bands of " << Band << ", cell " << Column << ", " << Row;
  }
}

TEST(SdlTextureCells, PiecesCoverTheQuadButItsEmptyCells) {
  // 64 x 128: opaque above, clear below; the two middle cell rows see both.
  std::vector<uint32_t> Pixels(64 * 128, kClear);
  std::fill(Pixels.begin(), Pixels.begin() + 64 * 64, kOpaque);
  TTextureCells Cells;
  Cells.Build(Pixels.data(), 64, 128);
  ASSERT_EQ(Cells.At(0, 0), ccOpaque);
  ASSERT_EQ(Cells.At(0, 1), ccMixed);
  ASSERT_EQ(Cells.At(0, 2), ccMixed);
  ASSERT_EQ(Cells.At(0, 3), ccEmpty);
  struct TCase {
    const char* What;
    float U0, U1;
    bool OpaqueAllowed;
    float Opaque, Mixed;  // areas on screen, the quad being 128 x 256
  };
  const TCase Cases[] = {
      {"as it is", 0, 1, true, 128 * 64, 128 * 128},
      {"mirrored", 1, 0, true, 128 * 64, 128 * 128},
      {"faded", 0, 1, false, 0, 128 * 192},
  };
  for (const TCase& C : Cases) {
    SDL_Vertex Quad[4];
    Rectangle(10, 20, 128, 256, C.U0, 0, C.U1, 1, Quad);
    TQuadPieces Pieces;
    ASSERT_TRUE(SplitQuad(Cells, Quad, C.OpaqueAllowed, Pieces)) << C.What;
    EXPECT_FLOAT_EQ(AreaOf(Pieces.OpaqueVertices), C.Opaque) << C.What;
    EXPECT_FLOAT_EQ(AreaOf(Pieces.MixedVertices), C.Mixed) << C.What;
    EXPECT_EQ(Pieces.OpaqueIndices.size() * 4, Pieces.OpaqueVertices.size() * 6) << C.What;
    for (const SDL_Vertex& V : Pieces.OpaqueVertices) EXPECT_LE(V.position.y, 20 + 64) << C.What;
    for (const SDL_Vertex& V : Pieces.MixedVertices) EXPECT_LE(V.position.y, 20 + 192) << C.What;
  }
}

TEST(SdlTextureCells, OuterPiecesEndWhereTheQuadEnds) {
  const std::vector<uint32_t> Pixels = Quarters(kHalf, kHalf, kHalf, kHalf);
  TTextureCells Cells;
  Cells.Build(Pixels.data(), 64, 64);
  SDL_Vertex Quad[4];
  Rectangle(0.25f, 0.5f, 150.3f, 96.7f, -0.5f, 0.1f, 1.5f, 0.9f, Quad);
  TQuadPieces Pieces;
  ASSERT_TRUE(SplitQuad(Cells, Quad, true, Pieces));
  float Left = 1e9f, Right = -1e9f, Top = 1e9f, Bottom = -1e9f;
  for (const SDL_Vertex& V : Pieces.MixedVertices) {
    Left = std::min(Left, V.position.x), Right = std::max(Right, V.position.x);
    Top = std::min(Top, V.position.y), Bottom = std::max(Bottom, V.position.y);
  }
  EXPECT_EQ(Left, Quad[0].position.x);
  EXPECT_EQ(Right, Quad[3].position.x);
  EXPECT_EQ(Top, Quad[0].position.y);
  EXPECT_EQ(Bottom, Quad[3].position.y);
  EXPECT_NEAR(AreaOf(Pieces.MixedVertices), 150.3f * 96.7f, 0.01f);
}

TEST(SdlTextureCells, TurnedQuadsAreLeftWhole) {
  const std::vector<uint32_t> Pixels = Quarters(kOpaque, kClear, kClear, kClear);
  TTextureCells Cells;
  Cells.Build(Pixels.data(), 64, 64);
  SDL_Vertex Quad[4];
  Rectangle(0, 0, 64, 64, 0, 0, 1, 1, Quad);
  Quad[1].position.y += 5;  // turned a little
  Quad[3].position.y += 5;
  TQuadPieces Pieces;
  EXPECT_FALSE(SplitQuad(Cells, Quad, true, Pieces));
  EXPECT_TRUE(Pieces.MixedVertices.empty() && Pieces.OpaqueVertices.empty());
}

}  // namespace
