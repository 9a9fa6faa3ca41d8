// A coarse map of what a texture shows, and the splitting of a quad along it. Without a GPU
// the cost of a frame is the pixels filled, and the large pictures (screen frames, dialog
// panels, maps) are mostly empty or mostly opaque. A quad split along the map leaves out its
// empty cells and draws its opaque cells without blending, which gives the same pixels for
// less work: an empty cell adds nothing under blending, and an opaque one replaces what is
// below when the quad's own alpha is full.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

enum TCellClass : uint8_t { ccEmpty, ccMixed, ccOpaque };

class TTextureCells {
 public:
  static constexpr int Size = 32;  // texels on a side

  // Classifies the cells of Width x Height A8R8G8B8 pixels. A cell counts every texel a
  // linear filter may read for a point inside it: one texel beyond each side.
  void Build(const uint32_t* Pixels, int Width, int Height);
  // The same in bands of rows, top first: Begin, AddRows for every row, Finish.
  void Begin(int Width, int Height);
  void AddRows(const uint32_t* Pixels, int FirstRow, int Count);
  void Finish();
  TCellClass At(int Column, int Row) const { return TCellClass(Classes[Row * Columns + Column]); }
  bool Empty() const { return Classes.empty(); }

  int Width = 0, Height = 0;
  int Columns = 0, Rows = 0;

 private:
  static constexpr uint8_t kShows = 1, kSeeThrough = 2;
  std::vector<uint8_t> Classes;
  std::vector<uint8_t> RowNotes;  // per texel row and cell column, while being built
};

// The pieces of one quad: triangles to draw without blending and triangles to blend. The
// vectors keep their capacity from quad to quad.
struct TQuadPieces {
  std::vector<SDL_Vertex> OpaqueVertices, MixedVertices;
  std::vector<int> OpaqueIndices, MixedIndices;
  void Clear();
};

// Splits a quad (corners top-left, top-right, bottom-left, bottom-right, texture coordinates
// in 0..1) whose edges run along the screen's axes and whose texture coordinates follow them.
// Empty cells are left out; opaque cells go to the opaque pieces only when OpaqueAllowed (the
// quad's colour has full alpha), else with the mixed ones. Pieces wholly outside Clip (when
// given, in the corners' coordinates) are left out too: drawing is cut there anyway. Returns
// false, leaving Pieces empty, for a quad it cannot split: turned, sheared, or showing a
// slanted part of the texture.
bool SplitQuad(const TTextureCells& Cells, const SDL_Vertex Corners[4], bool OpaqueAllowed,
               TQuadPieces& Pieces, const SDL_FRect* Clip = nullptr);
