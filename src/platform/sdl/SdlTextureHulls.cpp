/*
 * Remembers which texels of a small texture show anything and, for a quad that draws a whole-texel
 * rectangle of it, builds a convex polygon around those texels so the quad can be drawn as a
 * triangle fan over fewer pixels. Build fills the per-texel flags. Outline checks the quad, asks
 * Piece for the polygon of its texel rectangle, which is made once and kept in Pieces, and maps
 * that polygon back to screen positions and texture coordinates. Clear drops both the flags and
 * every cached polygon, so polygons never outlive the texture they came from.
 */
#include "platform/sdl/SdlTextureHulls.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Keeps the part of a convex polygon where A x + B y <= C.
void Cut(std::vector<SDL_FPoint>& Polygon, float A, float B, float C) {
  // One step of clipping a polygon by a half-plane: each vertex inside (F <= 0) is kept, and where
  // an edge crosses the line the crossing point is added, so a convex polygon stays convex and in
  // order.
  std::vector<SDL_FPoint> Kept;
  const size_t N = Polygon.size();
  for (size_t I = 0; I < N; ++I) {
    const SDL_FPoint P = Polygon[I], Q = Polygon[(I + 1) % N];
    const float Fp = A * P.x + B * P.y - C, Fq = A * Q.x + B * Q.y - C;
    if (Fp <= 0) Kept.push_back(P);
    // Fp != Fq keeps the division finite. T strictly inside 0..1 keeps a vertex lying on the line
    // from being added twice, since that vertex is kept by its own F <= 0 test.
    if ((Fp < 0) != (Fq < 0) && Fp != Fq) {
      const float T = Fp / (Fp - Fq);
      if (T > 0 && T < 1) Kept.push_back(SDL_FPoint{P.x + T * (Q.x - P.x), P.y + T * (Q.y - P.y)});
    }
  }
  Polygon.swap(Kept);
}

// Shoelace formula; the absolute value makes the result independent of the winding.
float Area(const std::vector<SDL_FPoint>& Polygon) {
  float Twice = 0;
  for (size_t I = 0; I < Polygon.size(); ++I) {
    const SDL_FPoint P = Polygon[I], Q = Polygon[(I + 1) % Polygon.size()];
    Twice += P.x * Q.y - Q.x * P.y;
  }
  return std::fabs(Twice) / 2;
}

}  // namespace

void TTextureHulls::Build(const uint32_t* Pixels, int NewWidth, int NewHeight) {
  Clear();
  // Empty or too large pictures leave Shows empty, which makes Outline return false for every
  // quad.
  if (NewWidth <= 0 || NewHeight <= 0 || NewWidth * NewHeight > MostTexels) return;
  Width = NewWidth, Height = NewHeight;
  Shows.resize(size_t(Width) * size_t(Height));
  for (size_t I = 0; I < Shows.size(); ++I) Shows[I] = (Pixels[I] >> 24) != 0;
}

void TTextureHulls::Clear() {
  Width = Height = 0;
  // Swapping with a fresh vector gives the memory back, which clear alone would not. The cached
  // polygons belong to the old texture and are dropped too.
  std::vector<uint8_t>().swap(Shows);
  Pieces.clear();
}

// The texels a linear filter reads for a point of the piece reach one beyond it. A texel
// (I, J) is read by points within [I - 0.5, I + 1.5] x [J - 0.5, J + 1.5]; the polygon is
// the piece's rectangle cut to the box and the diagonals around those squares.
const TTextureHulls::TPiece& TTextureHulls::Piece(int X0, int Y0, int X1, int Y1) {
  // Linear search of the cache. The returned reference stays valid only until the next piece is
  // added or Clear runs, since push_back may move the vector.
  for (const TPiece& P : Pieces)
    if (P.X0 == X0 && P.Y0 == Y0 && P.X1 == X1 && P.Y1 == Y1) return P;
  // Bounds of the showing texels along x, y, x + y and x − y give an octagon around them.
  int MinX = INT_MAX, MaxX = INT_MIN, MinY = INT_MAX, MaxY = INT_MIN;
  int MinSum = INT_MAX, MaxSum = INT_MIN, MinDiff = INT_MAX, MaxDiff = INT_MIN;
  // Texels one beyond the rectangle count, clipped to the texture, because the filter reads them
  // at the rectangle's edge.
  for (int J = std::max(0, Y0 - 1); J < std::min(Height, Y1 + 1); ++J)
    for (int I = std::max(0, X0 - 1); I < std::min(Width, X1 + 1); ++I) {
      if (!Shows[size_t(J) * size_t(Width) + size_t(I)]) continue;
      MinX = std::min(MinX, I), MaxX = std::max(MaxX, I);
      MinY = std::min(MinY, J), MaxY = std::max(MaxY, J);
      MinSum = std::min(MinSum, I + J), MaxSum = std::max(MaxSum, I + J);
      MinDiff = std::min(MinDiff, I - J), MaxDiff = std::max(MaxDiff, I - J);
    }
  TPiece P{X0, Y0, X1, Y1, {}, true};
  if (MinX != INT_MAX) {
    constexpr float Margin = 0.05f;  // for rounding: a little more is drawn, never less
    const float L = float(X0), T = float(Y0), R = float(X1), B = float(Y1);
    P.Polygon = {{L, T}, {R, T}, {R, B}, {L, B}};
    Cut(P.Polygon, -1, 0, -(float(MinX) - 0.5f - Margin));
    Cut(P.Polygon, 1, 0, float(MaxX) + 1.5f + Margin);
    Cut(P.Polygon, 0, -1, -(float(MinY) - 0.5f - Margin));
    Cut(P.Polygon, 0, 1, float(MaxY) + 1.5f + Margin);
    // Texel (I, J) is read from points whose x + y lies in I + J − 1 .. I + J + 3 and whose x − y
    // lies in I − J − 2 .. I − J + 2, which gives these offsets. For one showing texel at (5, 5),
    // the sum cuts keep x + y between about 8.95 and 13.05.
    Cut(P.Polygon, -1, -1, -(float(MinSum) - 1 - Margin));
    Cut(P.Polygon, 1, 1, float(MaxSum) + 3 + Margin);
    Cut(P.Polygon, -1, 1, -(float(MinDiff) - 2 - Margin));
    Cut(P.Polygon, 1, -1, float(MaxDiff) + 2 + Margin);
    // Worth holds only when the polygon saves more than 15% of the rectangle's area. When nothing
    // shows, MinX stays INT_MAX, the polygon stays empty and Worth stays true, so Outline returns
    // true with nothing to draw.
    P.Worth = P.Polygon.size() >= 3 && Area(P.Polygon) < 0.85f * (R - L) * (B - T);
  }
  Pieces.push_back(std::move(P));
  return Pieces.back();
}

bool TTextureHulls::Outline(const SDL_Vertex C[4], std::vector<SDL_Vertex>& Vertices,
                            std::vector<int>& Indices) {
  Vertices.clear();
  Indices.clear();
  // The top edge must keep v and the left edge must keep u, so the texture axes run along the
  // quad's edges.
  if (Shows.empty() || C[1].tex_coord.y != C[0].tex_coord.y ||
      C[2].tex_coord.x != C[0].tex_coord.x)
    return false;
  const float U0 = C[0].tex_coord.x * Width, U1 = C[1].tex_coord.x * Width;
  const float V0 = C[0].tex_coord.y * Height, V1 = C[2].tex_coord.y * Height;
  const int X0 = int(std::lround(std::min(U0, U1))), X1 = int(std::lround(std::max(U0, U1)));
  const int Y0 = int(std::lround(std::min(V0, V1))), Y1 = int(std::lround(std::max(V0, V1)));
  // Whole texels only, so that the piece is one of a few and its polygon is made once.
  if (X1 <= X0 || Y1 <= Y0 || std::fabs(std::min(U0, U1) - float(X0)) > 1e-3f ||
      std::fabs(std::max(U0, U1) - float(X1)) > 1e-3f ||
      std::fabs(std::min(V0, V1) - float(Y0)) > 1e-3f ||
      std::fabs(std::max(V0, V1) - float(Y1)) > 1e-3f)
    return false;
  // The quad may be mirrored (U1 < U0). The rectangle uses min and max, while the mapping below
  // keeps the signed span.
  const TPiece& P = Piece(X0, Y0, X1, Y1);
  if (!P.Worth) return false;
  for (const SDL_FPoint& Texel : P.Polygon) {
    // A and B are the texel's fractions along the top and left edges. The position is corner 0
    // plus those fractions of the two edge vectors, so corner 3 and the colours of corners 1 to 3
    // are not read.
    const float A = (Texel.x - U0) / (U1 - U0), B = (Texel.y - V0) / (V1 - V0);
    SDL_Vertex V;
    V.position = {C[0].position.x + A * (C[1].position.x - C[0].position.x) +
                      B * (C[2].position.x - C[0].position.x),
                  C[0].position.y + A * (C[1].position.y - C[0].position.y) +
                      B * (C[2].position.y - C[0].position.y)};
    V.color = C[0].color;
    V.tex_coord = {Texel.x / float(Width), Texel.y / float(Height)};
    Vertices.push_back(V);
  }
  // The polygon is convex, so a fan from vertex 0 covers it: n vertices give n − 2 triangles, and
  // none for an empty polygon.
  for (int I = 1; I + 1 < int(Vertices.size()); ++I)
    for (int K : {0, I, I + 1}) Indices.push_back(K);
  return true;
}
