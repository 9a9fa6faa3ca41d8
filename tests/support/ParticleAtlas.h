// A small particle atlas and turned quads over it, shared by the tests of the particle
// polygons: with SDL's software renderer and in a window's accelerated one.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

// A 64 x 64 atlas: a soft disc in the top-left 32 x 32 piece, a thin bar in the top-right
// one, an empty piece below and one beside it that shows nearly all (but two columns).
inline std::vector<uint32_t> ParticleAtlas() {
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
inline void TurnedQuad(float Cx, float Cy, float Size, float Angle, float U, float V,
                       SDL_Vertex Out[4]) {
  const float C = std::cos(Angle) * Size / 2, S = std::sin(Angle) * Size / 2;
  const SDL_Color Tint{255, 240, 220, 200};
  const float Du = 32.0f / 64, Dv = 32.0f / 64;
  Out[0] = {{Cx - C + S, Cy - S - C}, Tint, {U, V}};
  Out[1] = {{Cx + C + S, Cy + S - C}, Tint, {U + Du, V}};
  Out[2] = {{Cx - C - S, Cy - S + C}, Tint, {U, V + Dv}};
  Out[3] = {{Cx + C - S, Cy + S + C}, Tint, {U + Du, V + Dv}};
}
