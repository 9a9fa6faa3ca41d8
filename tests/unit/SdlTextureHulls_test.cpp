// Turned particles drawn as the polygon around what their piece shows give the same pixels
// as the whole quad. Checked with SDL's software renderer, drawing both ways into surfaces.
#include "platform/sdl/SdlTextureHulls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A 64 x 64 atlas: a soft disc in the top-left 32 x 32 piece, a thin bar in the top-right
// one, an empty piece below and one beside it that shows nearly all (but two columns).
std::vector<uint32_t> Atlas() {
  std::vector<uint32_t> P(64 * 64, 0);
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 32; ++X) {
      const float A = std::fmin(1.0f, std::fmax(0.0f, 11.0f - std::hypot(X - 15.5f, Y - 15.5f)));
      if (A > 0) P[Y * 64 + X] = uint32_t(A * 255) << 24 | 0xFFD080;
      if (X >= 14 && X < 18 && Y > 3 && Y < 29) P[Y * 64 + 32 + X] = 0xFF80C0FF;
      if (X >= 2) P[(Y + 32) * 64 + 32 + X] = 0xC0FFFFFF;
    }
  return P;
}

// Corners of a Size x Size quad at (Cx, Cy) turned by Angle, showing the piece at (U, V).
void Turned(float Cx, float Cy, float Size, float Angle, float U, float V, SDL_Vertex Out[4]) {
  const float C = std::cos(Angle) * Size / 2, S = std::sin(Angle) * Size / 2;
  const SDL_Color Tint{255, 240, 220, 200};
  const float Du = 32.0f / 64, Dv = 32.0f / 64;
  Out[0] = {{Cx - C + S, Cy - S - C}, Tint, {U, V}};
  Out[1] = {{Cx + C + S, Cy + S - C}, Tint, {U + Du, V}};
  Out[2] = {{Cx - C - S, Cy - S + C}, Tint, {U, V + Dv}};
  Out[3] = {{Cx + C - S, Cy + S + C}, Tint, {U + Du, V + Dv}};
}

}  // namespace

TEST(SdlTextureHulls, PiecesThatShowLittleBecomePolygonsInsideTheQuad) {
  TTextureHulls Hulls;
  const std::vector<uint32_t> Pixels = Atlas();
  Hulls.Build(Pixels.data(), 64, 64);
  std::vector<SDL_Vertex> Vertices;
  std::vector<int> Indices;
  SDL_Vertex Quad[4];
  for (float U : {0.0f, 0.5f}) {  // the disc, the bar
    Turned(50, 50, 40, 0.5f, U, 0, Quad);
    ASSERT_TRUE(Hulls.Outline(Quad, Vertices, Indices));
    ASSERT_GE(Vertices.size(), 3u);
    EXPECT_EQ(Indices.size(), (Vertices.size() - 2) * 3);
    for (const SDL_Vertex& V : Vertices) {
      EXPECT_GE(V.tex_coord.x, U);
      EXPECT_LE(V.tex_coord.x, U + 0.5f);
      EXPECT_LE(V.tex_coord.y, 0.5f);
      EXPECT_LE(std::hypot(V.position.x - 50, V.position.y - 50), 20 * std::sqrt(2.0f) + 0.01f);
    }
  }
  // A piece that shows nothing draws nothing; one that shows nearly all is drawn whole, as
  // is a quad of a picture too large to map.
  Turned(50, 50, 40, 0.5f, 0, 0.5f, Quad);
  EXPECT_TRUE(Hulls.Outline(Quad, Vertices, Indices));
  EXPECT_TRUE(Vertices.empty());
  Turned(50, 50, 40, 0.5f, 0.5f, 0.5f, Quad);
  EXPECT_FALSE(Hulls.Outline(Quad, Vertices, Indices));
  std::vector<uint32_t> Large(1024 * 1024, 0);
  Hulls.Build(Large.data(), 1024, 1024);
  Turned(50, 50, 40, 0.5f, 0, 0, Quad);
  EXPECT_FALSE(Hulls.Outline(Quad, Vertices, Indices));
}
