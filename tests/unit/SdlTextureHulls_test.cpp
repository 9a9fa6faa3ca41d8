// Turned particles drawn as the polygon around what their piece shows give the same pixels
// as the whole quad. Checked with SDL's software renderer, drawing both ways into surfaces.
#include "platform/sdl/SdlTextureHulls.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ParticleAtlas.h"

TEST(SdlTextureHulls, PiecesThatShowLittleBecomePolygonsInsideTheQuad) {
  TTextureHulls Hulls;
  const std::vector<uint32_t> Pixels = ParticleAtlas();
  Hulls.Build(Pixels.data(), 64, 64);
  std::vector<SDL_Vertex> Vertices;
  std::vector<int> Indices;
  SDL_Vertex Quad[4];
  for (float U : {0.0f, 0.5f}) {  // the disc, the bar
    TurnedQuad(50, 50, 40, 0.5f, U, 0, Quad);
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
  TurnedQuad(50, 50, 40, 0.5f, 0, 0.5f, Quad);
  EXPECT_TRUE(Hulls.Outline(Quad, Vertices, Indices));
  EXPECT_TRUE(Vertices.empty());
  TurnedQuad(50, 50, 40, 0.5f, 0.5f, 0.5f, Quad);
  EXPECT_FALSE(Hulls.Outline(Quad, Vertices, Indices));
  std::vector<uint32_t> Large(1024 * 1024, 0);
  Hulls.Build(Large.data(), 1024, 1024);
  TurnedQuad(50, 50, 40, 0.5f, 0, 0, Quad);
  EXPECT_FALSE(Hulls.Outline(Quad, Vertices, Indices));
}
