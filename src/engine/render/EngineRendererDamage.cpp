#include "engine/render/EngineRendererDamage.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <iterator>

#include "engine/core/EngineClasses.h"
#include "engine/render/EngineRenderer.h"

namespace {

uint64_t Mix(uint64_t Hash, uint64_t Value) {
  Hash ^= Value + 0x9E3779B97F4A7C15ull + (Hash << 6) + (Hash >> 2);
  return Hash * 0xFF51AFD7ED558CCDull;
}

uint64_t MixMatrix(uint64_t Hash, const TMatrix& M) {
  uint32_t Words[16];
  std::memcpy(Words, M.M, sizeof(Words));
  for (uint32_t W : Words) Hash = Mix(Hash, W);
  return Hash;
}

uint64_t KeyOf(const TDrawnSprite& D) {
  uint64_t Hash = Mix(reinterpret_cast<uintptr_t>(D.Sprite), D.Placement);
  Hash = Mix(Hash, reinterpret_cast<uintptr_t>(D.Texture));
  Hash = Mix(Hash, D.TextureRevision);
  Hash = Mix(Hash, uint64_t(uint32_t(D.Segment)) << 32 | uint32_t(D.VertexBuffer));
  Hash = Mix(Hash, D.Color);
  return MixMatrix(MixMatrix(Hash, D.World), D.SegmentTransform);
}

TScissorRect Intersection(const TScissorRect& A, const TScissorRect& B) {
  TScissorRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                 std::min(A.Bottom, B.Bottom)};
  if (R.Right <= R.Left || R.Bottom <= R.Top) return TScissorRect{};
  return R;
}

// The back-buffer pixels the unit quad covers through World, one pixel wider on every side
// for rounding; the whole clip when the matrix gives no usable numbers.
TScissorRect BoundsOf(const TMatrix& World, const TScreenMapping& Map) {
  float Left = INFINITY, Top = INFINITY, Right = -INFINITY, Bottom = -INFINITY;
  for (float X : {-0.5f, 0.5f})
    for (float Y : {-0.5f, 0.5f}) {
      const float Wx = X * World.M[0][0] + Y * World.M[1][0] + World.M[3][0];
      const float Wy = X * World.M[0][1] + Y * World.M[1][1] + World.M[3][1];
      const float Px = (Wx / Map.LogicalWidth + 0.5f) * float(Map.ScreenWidth);
      const float Py = (0.5f - Wy / Map.LogicalHeight) * float(Map.ScreenHeight);
      Left = std::min(Left, Px), Right = std::max(Right, Px);
      Top = std::min(Top, Py), Bottom = std::max(Bottom, Py);
    }
  if (!std::isfinite(Left + Top + Right + Bottom) || Right - Left > 1e6f || Bottom - Top > 1e6f)
    return Map.Clip;
  const TScissorRect Covered{int32_t(std::floor(Left)) - 1, int32_t(std::floor(Top)) - 1,
                             int32_t(std::ceil(Right)) + 1, int32_t(std::ceil(Bottom)) + 1};
  return Intersection(Covered, Map.Clip);
}

double Area(const TScissorRect& R) {
  return R.Right > R.Left && R.Bottom > R.Top ? double(R.Right - R.Left) * (R.Bottom - R.Top) : 0;
}

// The unit quad's area through World in back-buffer pixels, at most its bounds' area.
double FillOf(const TMatrix& World, const TScreenMapping& Map, const TScissorRect& Bounds) {
  const double Scale = double(Map.ScreenWidth) / Map.LogicalWidth * Map.ScreenHeight /
                       Map.LogicalHeight;
  const double Quad = std::fabs(double(World.M[0][0]) * World.M[1][1] -
                                double(World.M[0][1]) * World.M[1][0]) * Scale;
  return std::isfinite(Quad) ? std::min(Quad, Area(Bounds)) : Area(Bounds);
}

// Another cut must cost clearly less than the last one.
constexpr double kSwitchMargin = 1.1;
constexpr size_t kMostCuts = 8;

bool SameMapping(const TScreenMapping& A, const TScreenMapping& B) {
  return A.LogicalWidth == B.LogicalWidth && A.LogicalHeight == B.LogicalHeight &&
         A.ScreenWidth == B.ScreenWidth && A.ScreenHeight == B.ScreenHeight && A.Clip == B.Clip;
}

}  // namespace

bool TDrawnSprite::SamePicture(const TDrawnSprite& O) const {
  return Sprite == O.Sprite && Placement == O.Placement && Texture == O.Texture &&
         TextureRevision == O.TextureRevision && Segment == O.Segment &&
         VertexBuffer == O.VertexBuffer && Color == O.Color && World == O.World &&
         SegmentTransform == O.SegmentTransform;
}

bool Overlap(const TScissorRect& A, const TScissorRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

double TFrameDamage::FillFrom(size_t First) const {
  double Fill = 0;
  for (size_t I = First; I < Current.size(); ++I) Fill += Current[I].Fill;
  return Fill;
}

// A sprite's part within a rectangle counts with its share of the quad's pixels.
double TFrameDamage::DamagedFill() const {
  double Fill = 0;
  for (const TScissorRect& R : DamageRects)
    for (size_t I = 0; I < KeptCount; ++I) {
      const TDrawnSprite& D = Current[I];
      if (Overlap(D.Bounds, R))
        Fill += Area(Intersection(D.Bounds, R)) * D.Fill / std::max(1.0, Area(D.Bounds));
    }
  return Fill;
}

TFrameFill TFrameDamage::Fill() const {
  TFrameFill F;
  F.Whole = FillFrom(0);
  F.Damaged = DamagedFill();
  F.Over = FillFrom(KeptCount);
  F.HasOver = KeptCount < Current.size();
  return F;
}

void TFrameDamage::Collect(TContainer& Sprites, const TScreenMapping& Mapping) {
  std::swap(Previous, Current);
  LastKept.assign(Previous.begin(), Previous.begin() + std::min(KeptCount, Previous.size()));
  Comparable = HasPrevious && SameMapping(Mapping, LastMapping);
  List(Sprites, Mapping);
  LastMapping = Mapping;
  HasPrevious = true;
  KeptCount = Current.size();
  DamageRects.clear();
  if (!Comparable) return;
  Columns = (Mapping.ScreenWidth + TileSize - 1) / TileSize;
  Rows = (Mapping.ScreenHeight + TileSize - 1) / TileSize;
  MatchLastFrame();
  FindDamage(ChooseKept());
}


// The sprites the renderer draws this frame, in its order, with the same tests it applies.
void TFrameDamage::List(TContainer& Sprites, const TScreenMapping& Mapping) {
  Current.clear();
  for (TContainerItem* Node = Sprites.Head->Next; !Sprites.IsEnd(Node); Node = Node->Next) {
    TSprite& S = *static_cast<TSprite*>(Node);
    if (!S.Visible || !S.Texture || !S.Texture->DeviceTexture || (S.Color & 0xFE000000u) == 0)
      continue;
    if (!S.MatrixValid) S.UpdateMatrix();
    TDrawnSprite D;
    D.Sprite = &S;
    D.Placement = S.Placement;
    D.Texture = S.Texture;
    D.TextureRevision = S.Texture->Revision;
    const auto& Segments = S.Texture->Segments;
    D.Segment = EnsureRange(S.Segment, 0, int32_t(Segments.size()) - 1);
    if (!Segments.empty()) D.SegmentTransform = Segments[D.Segment].Transform;
    D.VertexBuffer = S.VertexBuffer & 3;
    D.Color = S.Color;
    D.World = S.Matrix;
    D.Bounds = BoundsOf(S.Matrix, Mapping);
    D.Fill = FillOf(S.Matrix, Mapping, D.Bounds);
    D.Key = KeyOf(D);
    Current.push_back(D);
  }
}

// Pairs the first ACount entries of A with equal ones among the first BCount of B: Pair(a, b)
// for each pair, Pair(a, None) and Pair(None, b) for entries without an equal.
template <class TPair>
void TFrameDamage::Match(const std::vector<TDrawnSprite>& A, size_t ACount,
                         const std::vector<TDrawnSprite>& B, size_t BCount, TPair Pair) {
  auto Sorted = [](const std::vector<TDrawnSprite>& From, size_t Count,
                   std::vector<const TDrawnSprite*>& To) {
    To.clear();
    for (size_t I = 0; I < Count; ++I) To.push_back(&From[I]);
    std::sort(To.begin(), To.end(),
              [](const TDrawnSprite* X, const TDrawnSprite* Y) { return X->Key < Y->Key; });
  };
  Sorted(A, ACount, SortedPrevious);
  Sorted(B, BCount, SortedCurrent);
  auto IndexA = [&](size_t I) { return size_t(SortedPrevious[I] - A.data()); };
  auto IndexB = [&](size_t J) { return size_t(SortedCurrent[J] - B.data()); };
  size_t I = 0, J = 0;
  const size_t M = SortedPrevious.size(), N = SortedCurrent.size();
  while (I < M || J < N) {
    if (J == N || (I < M && SortedPrevious[I]->Key < SortedCurrent[J]->Key)) {
      Pair(IndexA(I++), None);
    } else if (I == M || SortedCurrent[J]->Key < SortedPrevious[I]->Key) {
      Pair(None, IndexB(J++));
    } else {
      // Equal keys: almost always one entry each; a collision is settled by the full test.
      size_t I2 = I, J2 = J;
      while (I2 < M && SortedPrevious[I2]->Key == SortedPrevious[I]->Key) ++I2;
      while (J2 < N && SortedCurrent[J2]->Key == SortedCurrent[J]->Key) ++J2;
      std::vector<bool> Matched(I2 - I, false);
      for (size_t Y = J; Y < J2; ++Y) {
        bool Found = false;
        for (size_t X = I; X < I2 && !Found; ++X)
          if (!Matched[X - I] && SortedPrevious[X]->SamePicture(*SortedCurrent[Y])) {
            Matched[X - I] = Found = true;
            Pair(IndexA(X), IndexB(Y));
          }
        if (!Found) Pair(None, IndexB(Y));
      }
      for (size_t X = I; X < I2; ++X)
        if (!Matched[X - I]) Pair(IndexA(X), None);
      I = I2, J = J2;
    }
  }
}

// Entries kept last frame or to be kept now without an equal in the other mark the tiles
// under them, unless a later sprite kept in both hides the tile.
void TFrameDamage::FindDamage(size_t Count) {
  KeptCount = Count;
  const size_t TileCount = size_t(std::max(0, Columns * Rows));
  Tiles.assign(TileCount, 0);
  LatestCurrent.assign(TileCount, -1);
  LatestPrevious.assign(TileCount, -1);
  KeptPair.assign(Count, None);
  DamageRects.clear();
  bool Marked = false;
  Match(LastKept, LastKept.size(), Current, Count, [&](size_t A, size_t B) {
    if (A == None)
      MarkChange(Current[B].Bounds, LatestCurrent, int32_t(B));
    else if (B == None)
      MarkChange(LastKept[A].Bounds, LatestPrevious, int32_t(A));
    else
      KeptPair[B] = A;
    Marked |= A == None || B == None;
  });
  Stale.resize(TileCount, 0);
  for (size_t Tile = 0; Tile < TileCount; ++Tile)
    if (Stale[Tile]) {
      Tiles[Tile] = 1, Marked = true;
      LatestCurrent[Tile] = LatestPrevious[Tile] = INT32_MAX;  // changed below anything
      Stale[Tile] = 0;
    }
  if (Marked) ClearHiddenTiles(Count);
  MakeRects();
}

void TFrameDamage::MarkChange(const TScissorRect& B, std::vector<int32_t>& Latest, int32_t Index) {
  MarkTiles(B);
  ForTiles(B, [&](size_t Tile) { Latest[Tile] = std::max(Latest[Tile], Index); });
}

template <class TVisit>
void TFrameDamage::ForTiles(const TScissorRect& B, TVisit Visit) const {
  if (B.Right <= B.Left || B.Bottom <= B.Top) return;
  const int32_t C0 = std::max(0, B.Left / TileSize);
  const int32_t C1 = std::min(Columns, (B.Right + TileSize - 1) / TileSize);
  const int32_t R0 = std::max(0, B.Top / TileSize);
  const int32_t R1 = std::min(Rows, (B.Bottom + TileSize - 1) / TileSize);
  for (int32_t R = R0; R < R1; ++R)
    for (int32_t C = C0; C < C1; ++C) Visit(size_t(R * Columns + C));
}

// A changed tile needs no redrawing where a sprite covers it with opaque texels at full alpha,
// drawn after every change in it:
// - a sprite kept and the same in both frames: the kept frame shows that sprite there (and
//   what lies above it, unchanged) whatever changed below. When it changes or leaves, its
//   place is damage and everything under it is redrawn.
// - a sprite drawn over the kept frame's copy, above all that is kept: the kept frame is not
//   seen there while it is drawn. The tile stays stale, damaged again each frame until no
//   such sprite hides it any more.
void TFrameDamage::ClearHiddenTiles(size_t Count) {
  for (size_t K = 0; K < Current.size(); ++K) {
    const TDrawnSprite& D = Current[K];
    const bool Over = K >= Count;
    if ((!Over && KeptPair[K] == None) || (D.Color >> 24) != 0xFF || !Upright(D)) continue;
    const int32_t Now = int32_t(K), Before = Over ? INT32_MAX : int32_t(KeptPair[K]);
    ForTiles(D.Bounds, [&](size_t Tile) {
      if (!Tiles[Tile]) return;
      if (!Over && (LatestCurrent[Tile] >= Now || LatestPrevious[Tile] >= Before)) return;
      const int32_t C = int32_t(Tile) % Columns, R = int32_t(Tile) / Columns;
      const TScissorRect Pixels{C * TileSize, R * TileSize, (C + 1) * TileSize,
                                (R + 1) * TileSize};
      if (!Hides(D, Pixels)) return;
      Tiles[Tile] = 0;
      Stale[Tile] = Over;
    });
  }
}

bool TFrameDamage::Upright(const TDrawnSprite& D) {
  const TMatrix &W = D.World, &S = D.SegmentTransform;
  return W.M[0][1] == 0 && W.M[1][0] == 0 && W.M[0][0] != 0 && W.M[1][1] != 0 &&
         S.M[0][1] == 0 && S.M[1][0] == 0 && D.Texture->DeviceTexture;
}

// Whether the upright sprite's quad reaches one pixel beyond Pixels on every side and every
// texel a linear filter reads for those pixels is opaque.
bool TFrameDamage::Hides(const TDrawnSprite& D, const TScissorRect& Pixels) const {
  const TMatrix &W = D.World, &S = D.SegmentTransform;
  const TScreenMapping& Map = LastMapping;
  // Back-buffer pixels into the quad's own coordinates, -0.5 to 0.5 across it.
  auto LocalX = [&](int32_t X) {
    return ((float(X) / float(Map.ScreenWidth) - 0.5f) * Map.LogicalWidth - W.M[3][0]) / W.M[0][0];
  };
  auto LocalY = [&](int32_t Y) {
    return ((0.5f - float(Y) / float(Map.ScreenHeight)) * Map.LogicalHeight - W.M[3][1]) /
           W.M[1][1];
  };
  const float X0 = LocalX(Pixels.Left - 1), X1 = LocalX(Pixels.Right + 1);
  const float Y0 = LocalY(Pixels.Top - 1), Y1 = LocalY(Pixels.Bottom + 1);
  auto Inside = [](float A, float B) { return std::min(A, B) >= -0.5f && std::max(A, B) <= 0.5f; };
  if (!Inside(X0, X1) || !Inside(Y0, Y1)) return false;
  // The quad's texture coordinates, mirrored as its variant says, through the segment.
  const bool FlipU = D.VertexBuffer & 1, FlipV = D.VertexBuffer & 2;
  auto U = [&](float X) { return (FlipU ? 0.5f - X : X + 0.5f) * S.M[0][0] + S.M[2][0]; };
  auto V = [&](float Y) { return (FlipV ? Y + 0.5f : 0.5f - Y) * S.M[1][1] + S.M[2][1]; };
  const TDeviceTexture& T = *D.Texture->DeviceTexture;
  const float U0 = U(X0) * float(T.Width), U1 = U(X1) * float(T.Width);
  const float V0 = V(Y0) * float(T.Height), V1 = V(Y1) * float(T.Height);
  return T.OpaqueBlocks.Covers(int(std::floor(std::min(U0, U1))) - 1,
                               int(std::floor(std::min(V0, V1))) - 1,
                               int(std::ceil(std::max(U0, U1))) + 1,
                               int(std::ceil(std::max(V0, V1))) + 1);
}

// Which entries of this frame and the last are equal.
void TFrameDamage::MatchLastFrame() {
  PreviousOf.assign(Current.size(), None);
  CurrentOf.assign(Previous.size(), None);
  Match(Previous, Previous.size(), Current, Current.size(), [&](size_t A, size_t B) {
    if (A != None && B != None) PreviousOf[B] = A, CurrentOf[A] = B;
  });
}

// The damage a frame kept up to Count would have had, had the last one been kept so too:
// what changed below that point, in either frame.
double TFrameDamage::SettledDamage(size_t Count) {
  KeptCount = Count;
  Tiles.assign(size_t(std::max(0, Columns * Rows)), 0);
  DamageRects.clear();
  size_t PreviousCount = 0;
  for (size_t I = 0; I < Count; ++I) {
    if (PreviousOf[I] == None)
      MarkTiles(Current[I].Bounds);
    else
      PreviousCount = PreviousOf[I] + 1;
  }
  for (size_t P = 0; P < PreviousCount; ++P)
    if (CurrentOf[P] == None) MarkTiles(Previous[P].Bounds);
  MakeRects();
  return DamagedFill();
}

// The last frame's cut, carried over: after the last kept entry that is still drawn.
size_t TFrameDamage::LastCut() const {
  if (LastKept.size() >= Previous.size()) return Current.size();
  for (size_t P = LastKept.size(); P-- > 0;)
    if (CurrentOf[P] != None) return CurrentOf[P] + 1;
  return 0;
}

// All is kept, or the sprites up to one that changed, with those above drawn over the copy:
// whichever costs least once settled (a change of cut costs a frame with more damage). The
// places worth trying are where a stretch of unchanged sprites that fill much ends; the frame
// keeps its cut unless another costs clearly less, or it would change back and forth.
size_t TFrameDamage::ChooseKept() {
  const size_t All = Current.size();
  std::vector<std::pair<double, size_t>>& Cuts = CutPlaces;  // unchanged fill below, place
  Cuts.clear();
  double Stretch = 0;
  for (size_t I = 0; I < All; ++I) {
    if (PreviousOf[I] != None) {
      Stretch += Current[I].Fill;
    } else if (Stretch > 0) {
      Cuts.emplace_back(Stretch, I);
      Stretch = 0;
    }
  }
  std::sort(Cuts.begin(), Cuts.end(), std::greater<>());
  if (Cuts.size() > kMostCuts) Cuts.resize(kMostCuts);
  Cuts.emplace_back(0, All);
  auto Cost = [&](size_t Cut) { return SettledDamage(Cut) + FillFrom(Cut); };
  const size_t Last = LastCut();
  const double LastCost = Cost(Last);
  size_t Best = Last;
  double BestCost = LastCost;
  for (const auto& Cut : Cuts) {
    const double C = Cost(Cut.second);
    if (C < BestCost || (C == BestCost && Cut.second == All)) Best = Cut.second, BestCost = C;
  }
  // Keeping all is chosen at equal cost, so that a frame where nothing moves draws nothing.
  const bool Cheaper =
      BestCost * kSwitchMargin < LastCost || (Best == All && BestCost <= LastCost);
  return Cheaper ? Best : Last;
}

// Fewer, larger rectangles for damage scattered in many places (sparks all over the screen):
// each row's marked tiles from the first to the last, joined with the row above while that
// covers little more than the two did apart. Every rectangle costs a pass over the sprites.
std::vector<TScissorRect> TFrameDamage::RowSpans() const {
  std::vector<TScissorRect> Spans;
  auto Area = [](const TScissorRect& R) { return (R.Right - R.Left) * (R.Bottom - R.Top); };
  for (int32_t R = 0; R < Rows; ++R) {
    const auto Row = Tiles.begin() + R * Columns;
    const auto First = std::find(Row, Row + Columns, 1);
    if (First == Row + Columns) continue;
    const auto Last = std::find(std::make_reverse_iterator(Row + Columns),
                                std::make_reverse_iterator(First), 1);
    const TScissorRect Span{int32_t(First - Row), R, int32_t(Last.base() - Row), R + 1};
    if (!Spans.empty() && Spans.back().Bottom == R) {
      TScissorRect& Back = Spans.back();
      const TScissorRect Joined{std::min(Back.Left, Span.Left), Back.Top,
                                std::max(Back.Right, Span.Right), R + 1};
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
      auto Same = std::find_if(Above.begin(), Above.end(),
                               [&](const TOpen& O) { return O.First == First && O.Last == C; });
      if (Same != Above.end()) {
        Tiled[Same->Rect].Bottom = R + 1;
        Here.push_back(*Same);
      } else {
        Tiled.push_back(TScissorRect{First, R, C, R + 1});
        Here.push_back(TOpen{First, C, Tiled.size() - 1});
      }
    }
    std::swap(Above, Here);
  }
  if (Tiled.size() > MostRects) Tiled = RowSpans();
  for (const TScissorRect& T : Tiled) {
    const TScissorRect Pixels{T.Left * TileSize, T.Top * TileSize, T.Right * TileSize,
                              T.Bottom * TileSize};
    const TScissorRect Cut = Intersection(Pixels, LastMapping.Clip);
    if (Cut.Right > Cut.Left) DamageRects.push_back(Cut);
  }
}
