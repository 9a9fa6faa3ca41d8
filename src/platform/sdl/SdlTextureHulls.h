// The visible part of a small picture's pieces, as a convex polygon. Particles (work dust,
// fireworks) are drawn turned and blended, and about a third of their texels show nothing;
// a quad drawn as the polygon around the texels that show anything gives the same pixels:
// outside it the linear filter reads only empty texels, which add nothing under blending.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

class TTextureHulls {
 public:
  static constexpr int MostTexels = 128 * 512;  // larger pictures are drawn as they are

  // Width x Height A8R8G8B8 pixels; remembers which texels show anything.
  void Build(const uint32_t* Pixels, int Width, int Height);
  void Clear();
  // The polygon for a quad (corners top-left, top-right, bottom-left, bottom-right) whose
  // texture coordinates run along its edges: its vertices, with the quad's colour and their
  // own texture coordinates, and a fan of triangles. False (Vertices left empty) when the
  // quad is drawn as it is: a large picture, texture coordinates not along the edges, or a
  // polygon little smaller than the quad. True with no vertices: nothing to draw.
  bool Outline(const SDL_Vertex Corners[4], std::vector<SDL_Vertex>& Vertices,
               std::vector<int>& Indices);

 private:
  struct TPiece {
    int X0, Y0, X1, Y1;  // texels, the piece's rectangle
    std::vector<SDL_FPoint> Polygon;  // in texel coordinates; empty when nothing shows
    bool Worth;                       // clearly smaller than the rectangle
  };
  const TPiece& Piece(int X0, int Y0, int X1, int Y1);

  int Width = 0, Height = 0;
  std::vector<uint8_t> Shows;  // one a texel: alpha above zero
  std::vector<TPiece> Pieces;  // made on first use
};
