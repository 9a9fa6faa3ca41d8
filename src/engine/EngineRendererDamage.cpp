/*
 * Works out which parts of the back buffer changed between two frames. Collect swaps the previous
 * frame's sprite list aside, lists this frame's drawn sprites with a hash key and pixel bounds,
 * and only when the screen mapping is unchanged marks the TileSize-pixel tiles under every sprite
 * that appeared, vanished or changed. MakeRects then turns the marked tiles into rectangles
 * clipped to the mapping's clip and stores them in DamageRects, which stays empty when the frames
 * cannot be compared. WholeFill and DamagedFill sum sprite pixel areas over the whole frame and
 * over the damage only.
 */
#include "engine/EngineRendererDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/EngineClasses.h"
#include "engine/EngineRenderer.h"

namespace {

// Folds Value into the running hash with shifts and a multiply, so the order of values and every
// bit of each value change the result; keys can still collide, which Compare settles with
// SamePicture.
uint64_t Mix(uint64_t Hash, uint64_t Value) {
  Hash ^= Value + 0x9E3779B97F4A7C15ull + (Hash << 6) + (Hash >> 2);
  return Hash * 0xFF51AFD7ED558CCDull;
}

// Hashes the sixteen matrix floats by their bit patterns; memcpy reads them as words without
// breaking aliasing rules.
uint64_t MixMatrix(uint64_t Hash, const TMatrix& M) {
  uint32_t Words[16];
  std::memcpy(Words, M.M, sizeof(Words));
  for (uint32_t W : Words) Hash = Mix(Hash, W);
  return Hash;
}

// Folds in the same fields SamePicture compares, so two entries with equal fields share a key.
// Bounds is left out because it follows from World and the mapping, and Collect compares only
// frames with the same mapping.
uint64_t KeyOf(const TDrawnSprite& D) {
  uint64_t Hash = Mix(reinterpret_cast<uintptr_t>(D.Sprite), D.Placement);
  Hash = Mix(Hash, reinterpret_cast<uintptr_t>(D.Texture));
  Hash = Mix(Hash, D.TextureRevision);
  // Segment goes in the high 32 bits and VertexBuffer in the low 32, so both enter one Mix.
  Hash = Mix(Hash, uint64_t(uint32_t(D.Segment)) << 32 | uint32_t(D.VertexBuffer));
  Hash = Mix(Hash, D.Color);
  return MixMatrix(MixMatrix(Hash, D.World), D.SegmentTransform);
}

TScissorRect Intersection(const TScissorRect& A, const TScissorRect& B) {
  TScissorRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                 std::min(A.Bottom, B.Bottom)};
  // Rectangles that only touch or do not meet, for example one whose Right equals the other's
  // Left, give the default rectangle instead of an inverted one.
  if (R.Right <= R.Left || R.Bottom <= R.Top) return TScissorRect{};
  return R;
}

// The back-buffer pixels the unit quad covers through World, one pixel wider on every side
// for rounding; the whole clip when the matrix gives no usable numbers.
TScissorRect BoundsOf(const TMatrix& World, const TScreenMapping& Map) {
  // Starting from infinities lets the first corner set all four edges.
  float Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
  // The four corners of the unit quad centred on the origin.
  for (float X : {-0.5f, 0.5f})
    for (float Y : {-0.5f, 0.5f}) {
      // Row-vector convention: x scales row 0, y scales row 1, and row 3 adds the translation.
      const float Wx = X * World.M[0][0] + Y * World.M[1][0] + World.M[3][0];
      const float Wy = X * World.M[0][1] + Y * World.M[1][1] + World.M[3][1];
      // Logical x is centred and y points up, while pixels start at the top-left. For example,
      // with a logical width of 1280 on a 1920-pixel screen, Wx = 0 lands at pixel 960 and Wx =
      // 640 at 1920; a positive Wy moves the pixel row upwards.
      const float Px = (Wx / Map.LogicalWidth + 0.5f) * float(Map.ScreenWidth);
      const float Py = (0.5f - Wy / Map.LogicalHeight) * float(Map.ScreenHeight);
      Left = std::min(Left, Px), Right = std::max(Right, Px);
      Top = std::min(Top, Py), Bottom = std::max(Bottom, Py);
    }
  // Infinite or NaN sums, such as a zero logical size would give, and spans over a million pixels
  // that could overflow the int32 conversion make the sprite count as covering the whole clip.
  if (!std::isfinite(Left + Top + Right + Bottom) || Right - Left > 1e6f || Bottom - Top > 1e6f)
    return Map.Clip;
  const TScissorRect Covered{int32_t(std::floor(Left)) - 1, int32_t(std::floor(Top)) - 1,
                             int32_t(std::ceil(Right)) + 1, int32_t(std::ceil(Bottom)) + 1};
  return Intersection(Covered, Map.Clip);
}

// When any of these differ, the previous frame's Bounds are in another pixel space and cannot be
// compared with this frame's.
bool SameMapping(const TScreenMapping& A, const TScreenMapping& B) {
  return A.LogicalWidth == B.LogicalWidth && A.LogicalHeight == B.LogicalHeight &&
         A.ScreenWidth == B.ScreenWidth && A.ScreenHeight == B.ScreenHeight && A.Clip == B.Clip;
}

}  // namespace

// The exact field-by-field test Compare uses among entries whose keys are equal.
bool TDrawnSprite::SamePicture(const TDrawnSprite& O) const {
  return Sprite == O.Sprite && Placement == O.Placement && Texture == O.Texture &&
         TextureRevision == O.TextureRevision && Segment == O.Segment &&
         VertexBuffer == O.VertexBuffer && Color == O.Color && World == O.World &&
         SegmentTransform == O.SegmentTransform;
}

// The comparisons are strict, so rectangles that share only an edge do not overlap.
bool Overlap(const TScissorRect& A, const TScissorRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

namespace {

// Empty or inverted rectangles count as zero; the product is taken in double so large screens
// cannot overflow it.
double Area(const TScissorRect& R) {
  return R.Right > R.Left && R.Bottom > R.Top ? double(R.Right - R.Left) * (R.Bottom - R.Top) : 0;
}

}  // namespace

double TFrameDamage::WholeFill() const {
  double Fill = 0;
  // Overdraw counts each time: two sprites on the same pixels add both areas.
  for (const TDrawnSprite& D : Current) Fill += Area(D.Bounds);
  return Fill;
}

// MakeRects and RowSpans both give rectangles that do not overlap one another, so each sprite
// pixel under the damage is counted once per sprite.
double TFrameDamage::DamagedFill() const {
  double Fill = 0;
  for (const TScissorRect& R : DamageRects)
    for (const TDrawnSprite& D : Current)
      if (Overlap(D.Bounds, R)) Fill += Area(Intersection(D.Bounds, R));
  return Fill;
}

void TFrameDamage::Collect(TContainer& Sprites, const TScreenMapping& Mapping) {
  // The swap must come first so Previous holds the last frame. Comparable is decided before
  // LastMapping is overwritten.
  std::swap(Previous, Current);
  // The first frame after construction is never comparable.
  Comparable = HasPrevious && SameMapping(Mapping, LastMapping);
  List(Sprites, Mapping);
  LastMapping = Mapping;
  HasPrevious = true;
  // Cleared before the early return, so a frame that cannot be compared leaves no rectangles.
  DamageRects.clear();
  if (!Comparable) return;
  // Rounds up so partial tiles at the right and bottom edges get their own column and row; for
  // example, with 64-pixel tiles a 1000-pixel width gives 16 columns.
  Columns = (Mapping.ScreenWidth + TileSize - 1) / TileSize;
  Rows = (Mapping.ScreenHeight + TileSize - 1) / TileSize;
  // The zero floor keeps a negative screen size from making a negative count.
  Tiles.assign(size_t(std::max(0, Columns * Rows)), 0);
  Compare();
  MakeRects();
}

// The sprites the renderer draws this frame, in its order, with the same tests it applies.
void TFrameDamage::List(TContainer& Sprites, const TScreenMapping& Mapping) {
  Current.clear();
  for (TContainerItem* Node = Sprites.Head->Next; !Sprites.IsEnd(Node); Node = Node->Next) {
    TSprite& S = *static_cast<TSprite*>(Node);
    // Skips hidden sprites, sprites without a device texture, and sprites whose Color has 0 or 1
    // in its top byte.
    if (!S.Visible || !S.Texture || !S.Texture->DeviceTexture || (S.Color & 0xFE000000u) == 0)
      continue;
    // Brings the matrix up to date here so World and Bounds describe this frame; this writes to
    // the sprite, which is why Sprites is not const.
    if (!S.MatrixValid) S.UpdateMatrix();
    TDrawnSprite D;
    D.Sprite = &S;
    D.Placement = S.Placement;
    D.Texture = S.Texture;
    D.TextureRevision = S.Texture->Revision;
    const auto& Segments = S.Texture->Segments;
    D.Segment = EnsureRange(S.Segment, 0, int32_t(Segments.size()) - 1);
    // Without segments, SegmentTransform keeps its default value.
    if (!Segments.empty()) D.SegmentTransform = Segments[D.Segment].Transform;
    // Only the low two bits of VertexBuffer are kept.
    D.VertexBuffer = S.VertexBuffer & 3;
    D.Color = S.Color;
    D.World = S.Matrix;
    D.Bounds = BoundsOf(S.Matrix, Mapping);
    // The key is computed last because it reads every field set above.
    D.Key = KeyOf(D);
    Current.push_back(D);
  }
}

// Entries of either frame without an equal in the other mark the tiles under them.
void TFrameDamage::Compare() {
  // The sorted vectors hold pointers into Previous and Current, so neither may change size while
  // Compare runs.
  auto Sorted = [](const std::vector<TDrawnSprite>& From, std::vector<const TDrawnSprite*>& To) {
    To.clear();
    for (const TDrawnSprite& D : From) To.push_back(&D);
    std::sort(To.begin(), To.end(),
              [](const TDrawnSprite* A, const TDrawnSprite* B) { return A->Key < B->Key; });
  };
  Sorted(Previous, SortedPrevious);
  Sorted(Current, SortedCurrent);
  size_t I = 0, J = 0;
  const size_t M = SortedPrevious.size(), N = SortedCurrent.size();
  // A merge walk over both key orders. A key found only in Previous is a sprite that vanished or
  // changed, so its old place is marked; a key found only in Current is a new or changed sprite,
  // so its new place is marked.
  while (I < M || J < N) {
    if (J == N || (I < M && SortedPrevious[I]->Key < SortedCurrent[J]->Key)) {
      MarkTiles(SortedPrevious[I++]->Bounds);
    } else if (I == M || SortedCurrent[J]->Key < SortedPrevious[I]->Key) {
      MarkTiles(SortedCurrent[J++]->Bounds);
    } else {
      // Equal keys: almost always one entry each; a collision is settled by the full test.
      size_t I2 = I, J2 = J;
      while (I2 < M && SortedPrevious[I2]->Key == SortedPrevious[I]->Key) ++I2;
      while (J2 < N && SortedCurrent[J2]->Key == SortedCurrent[J]->Key) ++J2;
      // Within a run of equal keys, each current entry takes at most one unmatched previous entry
      // that SamePicture accepts. For example, three identical sparks before and two now leave one
      // previous spark whose bounds get marked.
      std::vector<bool> Matched(I2 - I, false);
      for (size_t B = J; B < J2; ++B) {
        bool Found = false;
        for (size_t A = I; A < I2 && !Found; ++A)
          if (!Matched[A - I] && SortedPrevious[A]->SamePicture(*SortedCurrent[B]))
            Matched[A - I] = Found = true;
        if (!Found) MarkTiles(SortedCurrent[B]->Bounds);
      }
      for (size_t A = I; A < I2; ++A)
        if (!Matched[A - I]) MarkTiles(SortedPrevious[A]->Bounds);
      I = I2, J = J2;
    }
  }
}

// Fewer, larger rectangles for damage scattered in many places (sparks all over the screen):
// each row's marked tiles from the first to the last, joined with the row above while that
// covers little more than the two did apart. Every rectangle costs a pass over the sprites.
std::vector<TScissorRect> TFrameDamage::RowSpans() const {
  std::vector<TScissorRect> Spans;
  // This Area works in tile units and integers, unlike the file-level one.
  auto Area = [](const TScissorRect& R) { return (R.Right - R.Left) * (R.Bottom - R.Top); };
  for (int32_t R = 0; R < Rows; ++R) {
    const auto Row = Tiles.begin() + R * Columns;
    const auto First = std::find(Row, Row + Columns, 1);
    if (First == Row + Columns) continue;
    // Searches backwards from the row's end to First; Last.base() points one past the last marked
    // tile, which gives the exclusive Right.
    const auto Last = std::find(std::make_reverse_iterator(Row + Columns),
                                std::make_reverse_iterator(First), 1);
    const TScissorRect Span{int32_t(First - Row), R, int32_t(Last.base() - Row), R + 1};
    // Only a span that ends at the row just above can be joined, so an unmarked row in between
    // starts a new span.
    if (!Spans.empty() && Spans.back().Bottom == R) {
      TScissorRect& Back = Spans.back();
      const TScissorRect Joined{std::min(Back.Left, Span.Left), Back.Top,
                                std::max(Back.Right, Span.Right), R + 1};
      // Joins while the joined area is at most 1.5 times the two areas apart. Columns 0..4 above
      // and 2..6 here give 6 × 2 = 12, and 24 ≤ (4 + 4) × 3, so they are joined. Columns 0..2 and
      // 8..10 give 20, and 40 > 12, so a new span starts.
      if (Area(Joined) * 2 <= (Area(Back) + Area(Span)) * 3) {
        Back = Joined;
        continue;
      }
    }
    Spans.push_back(Span);
  }
  return Spans;
}

void TFrameDamage::MarkTiles(const TScissorRect& B) {
  if (B.Right <= B.Left || B.Bottom <= B.Top) return;
  // Columns run from the tile holding Left to the first tile past Right, clamped to the grid; rows
  // are worked out the same way.
  const int32_t C0 = std::max(0, B.Left / TileSize), C1 = std::min(Columns, (B.Right + TileSize - 1) / TileSize);
  const int32_t R0 = std::max(0, B.Top / TileSize), R1 = std::min(Rows, (B.Bottom + TileSize - 1) / TileSize);
  for (int32_t R = R0; R < R1; ++R)
    std::fill(Tiles.begin() + R * Columns + C0, Tiles.begin() + R * Columns + std::max(C0, C1), 1);
}

// Runs of marked tiles in each row; a run that spans the same columns as one in the row above
// lengthens that rectangle instead of starting one.
void TFrameDamage::MakeRects() {
  struct TOpen {
    int32_t First, Last;  // columns, last exclusive
    size_t Rect;
  };
  std::vector<TOpen> Above, Here;
  std::vector<TScissorRect> Tiled;
  for (int32_t R = 0; R < Rows; ++R) {
    Here.clear();
    for (int32_t C = 0; C < Columns;) {
      if (!Tiles[R * Columns + C]) {
        ++C;
        continue;
      }
      const int32_t First = C;
      while (C < Columns && Tiles[R * Columns + C]) ++C;
      // Only a run with exactly the same columns continues a rectangle; a run that overlaps one
      // above only in part starts a new rectangle, so rectangles never overlap.
      auto Same = std::find_if(Above.begin(), Above.end(),
                               [&](const TOpen& O) { return O.First == First && O.Last == C; });
      if (Same != Above.end()) {
        Tiled[Same->Rect].Bottom = R + 1;
        // Carried into Here so the next row can lengthen the same rectangle again.
        Here.push_back(*Same);
      } else {
        Tiled.push_back(TScissorRect{First, R, C, R + 1});
        Here.push_back(TOpen{First, C, Tiled.size() - 1});
      }
    }
    // After the swap, Above holds the runs of the row just finished.
    std::swap(Above, Here);
  }
  // Past MostRects rectangles, the coarser RowSpans result replaces the tiled one.
  if (Tiled.size() > MostRects) Tiled = RowSpans();
  for (const TScissorRect& T : Tiled) {
    // Converts tile units to pixels; the last column and row can reach past the screen, and the
    // intersection trims them to the clip.
    const TScissorRect Pixels{T.Left * TileSize, T.Top * TileSize, T.Right * TileSize,
                              T.Bottom * TileSize};
    const TScissorRect Cut = Intersection(Pixels, LastMapping.Clip);
    // Rectangles that lie wholly outside the clip are dropped.
    if (Cut.Right > Cut.Left) DamageRects.push_back(Cut);
  }
}
